#include "Scripts/Vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Garage/Garage.h"
#include "Scripts/Parts/Boost.h"
#include "Scripts/Vehicle/RunTitles.h"
#include "Scripts/World/Tags.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace {

constexpr float kRadPerDeg = 0.017453292519943295f;

/// Runs right after the world's step: the air rotation lends the whole car a spin for one
/// step only, so that it turns at the asked rate and stops turning as soon as the pedal goes.
class CarSpinSystem : public engine::SceneSystem {
 public:
  void Add(CarController& car) {
    cars_.erase(std::remove_if(cars_.begin(), cars_.end(), [](auto& h) { return !h; }),
                cars_.end());
    if (std::find(cars_.begin(), cars_.end(), engine::Handle<CarController>(car)) == cars_.end())
      cars_.push_back(car);
  }
  void PhysicsStep(float) override {
    for (auto& c : cars_)
      if (c) c->TakeOutSpin();
  }
  int Order() const override { return -90; }  ///< just after the world

 private:
  std::vector<engine::Handle<CarController>> cars_;
};

}  // namespace

CarController::CarController()
    : fuelEnd(run_titles::kNoFuel), flip(run_titles::kFlip), flipBack(run_titles::kBackFlip) {}

void CarController::OnCreate() {
  if (!instance) instance = this;
  startIdlePitch = idlePitch;
  maxSpeedSet = maxSpeed;
  maxFuelSet = maxFuel;
  if (!wheel.empty() && wheel[0]) wheelSet = {wheel[0]->localScale.x, wheel[0]->localScale.y};
  if (balance) balanceSet = balance->Offset() - glm::vec2(0.0f, 0.3f);
  isPushGasPedal = true;
  if (!rb) rb = object().Get<engine::Body>();
  // The weight that sets the balance must weigh and never touch.
  auto& world = scene().System<engine::World>();
  for (int layer = 0; layer < engine::kLayerCount; ++layer)
    world.SetLayerCollision(layers::kBallast, layer, false);
  // The extra wheels ride under the car's own hull and wheels and roll on the road alone: a
  // prop in the way is the car's own wheels' to climb, or it would stop the car on its belly.
  for (int layer = 0; layer < engine::kLayerCount; ++layer)
    world.SetLayerCollision(layers::kExtraWheel, layer, layer == layers::kGround);
  // A tank's road wheels, inside the track, meet the road and nothing else.
  for (int layer = 0; layer < engine::kLayerCount; ++layer)
    world.SetLayerCollision(layers::kTrackWheel, layer, layer == layers::kGround);
  scene().System<CarSpinSystem>().Add(*this);
}

void CarController::OnDestroy() {
  if (instance == this) instance.Reset();
}

void CarController::OnFrame() {
  ProbeGround();
  RotateCar();
  Skid();
}

void CarController::OnPhysicsStep(float dt) {
  ReleasePedalsAfterResult();
  if (grounded || groundedFront) isPushGasPedal = isPushBrakePedal = false;
  angleCar = std::fmod(object().localRotation, 360.0f);
  if (angleCar < 0.0f) angleCar += 360.0f;
  if (AllWheelDrive()) {
    frontWheel.motorSpeed = backWheel.motorSpeed;
    if (carID == 3) frontWheel.motorSpeed = 0.35f * backWheel.motorSpeed;
  }
  if (angleCar >= 180.0f) angleCar -= 360.0f;
  ApplyGravity();
  PushMotors();  // last step's speeds: the pedals act one step late
  RunPedals(dt);
  HoldFrontJoint();
  FollowGasWithPitch(dt);
  BurnFuel(dt);
  WarnLowFuel();
  if (isStop) {
    isGasPush = false;
    isBrakePush = true;
  }
  UpdateSkidState();
}

void CarController::OnContactBegin(const engine::Contact& contact) {
  // Only the body's own shapes count, not those of the wheels riding on it.
  if (contact.collider->AttachedBody() != rb.Get()) return;
  // The road is laid in pieces: the body is on the ground while it touches any of them.
  if (contact.otherCollider->object().tag == tags::kGround) carGround = ++groundPieces > 0;
}

void CarController::OnContactEnd(const engine::Contact& contact) {
  if (contact.collider->AttachedBody() != rb.Get()) return;
  if (contact.otherCollider->object().tag != tags::kGround) return;
  groundPieces = std::max(0, groundPieces - 1);
  carGround = groundPieces > 0;
}

// ---- Pedals

void CarController::GasButtonDown() {
  isGasPush = true;
  if (!grounded && !groundedFront) isPushGasPedal = true;
}

void CarController::GasButtonUp() {
  isGasPush = false;
  isPushGasPedal = false;
}

void CarController::BrakeButtonDown() {
  isBrakePush = true;
  if (!grounded && !groundedFront) isPushBrakePedal = true;
}

void CarController::BrakeButtonUp() {
  isBrakePush = false;
  isPushBrakePedal = false;
}

void CarController::GetBoost(bool on) { Boost::isBoost = on; }

// ---- Shared steps

PartSlot CarController::Part(int i) const {
  if (i < 0 || i >= static_cast<int>(part.size())) return {};
  return part[static_cast<size_t>(i)];
}

bool CarController::PartInstalled(int i) const { return Part(i).state == Garage::kPartInstalled; }

bool CarController::AllWheelDrive() const { return wdMod > 2 || (carID != 0 && carID != 2); }

glm::vec2 CarController::Velocity() const { return rb ? rb->Velocity() : glm::vec2{0.0f}; }

void CarController::AirRotate(float degreesPerSecond, float dt) {
  if (!rb || !rb->InWorld()) return;
  std::vector<engine::Body*> bodies;
  object().GetAllInChildren(bodies);
  for (auto& f : force)
    if (f && std::find(bodies.begin(), bodies.end(), f.Get()) == bodies.end())
      bodies.push_back(f.Get());
  double mass = 0.0;
  glm::dvec2 centre{0.0};
  for (auto* b : bodies) {
    if (!b->InWorld()) continue;
    mass += b->Mass();
    centre += b->WorldCenterOfMass() * static_cast<double>(b->Mass());
  }
  if (mass <= 0.0) return;
  centre /= mass;
  // Lend the difference between the asked rate and the body's own spin, about the common
  // centre of mass: the jointed car turns as one piece and its springs stay where they were.
  const float extra = degreesPerSecond - rb->AngularVelocity();
  lentSpin_.clear();
  for (auto* b : bodies) {
    if (!b->InWorld()) continue;
    const glm::vec2 r = glm::vec2(b->WorldCenterOfMass() - centre);
    const float w = extra * kRadPerDeg;
    b->SetAngularVelocity(b->AngularVelocity() + extra);
    b->SetVelocity(b->Velocity() + glm::vec2(-w * r.y, w * r.x));
    lentSpin_.push_back({b, extra, dt});
  }
}

void CarController::TakeOutSpin() {
  if (lentSpin_.empty()) return;
  double mass = 0.0;
  glm::dvec2 centre{0.0};
  for (auto& s : lentSpin_) {
    if (!s.body || !s.body->InWorld()) continue;
    mass += s.body->Mass();
    centre += s.body->WorldCenterOfMass() * static_cast<double>(s.body->Mass());
  }
  if (mass > 0.0) centre /= mass;
  for (auto& s : lentSpin_) {
    if (!s.body || !s.body->InWorld()) continue;
    const glm::vec2 r = glm::vec2(s.body->WorldCenterOfMass() - centre);
    // The step's damping already took its share of the lent spin: take out only the rest, or
    // the car would creep the other way after the pedal is let go.
    const float spin = s.degreesPerSecond / (1.0f + s.dt * s.body->AngularDamping());
    const float w = s.degreesPerSecond * kRadPerDeg / (1.0f + s.dt * s.body->LinearDamping());
    s.body->SetAngularVelocity(s.body->AngularVelocity() - spin);
    s.body->SetVelocity(s.body->Velocity() - glm::vec2(-w * r.y, w * r.x));
  }
  lentSpin_.clear();
}
