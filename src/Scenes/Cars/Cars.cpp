// Every car is built here from its data file, cars/carN.json: the hull and its balance weight,
// the sprung wheels with their motors, the driver, dust, the engine, the nitro and the part slots.

#include "Scenes/Cars/Cars.h"

#include <fmt/format.h>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Scenes/Cars/CarData.h"
#include "Scripts/Parts/Boost.h"
#include "Scripts/Parts/CoinBooster.h"
#include "Scripts/Parts/Magnet.h"
#include "Scripts/Parts/Turbo.h"
#include "Scripts/Vehicle/CarController.h"
#include "Scripts/Vehicle/Head.h"
#include "Scripts/Vehicle/Wheel.h"
#include "Scripts/World/Tags.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/Assets.h"
#include "platform/services/Log.h"

namespace scenes {
namespace {

using engine::Object;

constexpr double kSpawnClearance = 0.12;  // metres of air under the tyres at the start
constexpr int kDustOrder = 0, kDriverOrder = 1, kBodyOrder = 2, kWheelOrder = 3;

// The driver's pieces, drawn once for every car at 100 units to the metre: their sizes and the
// point of each picture that sits on the car's seat points.
constexpr glm::vec2 kTorsoSize{0.7f, 0.8f}, kTorsoPivot{20.0f / 70.0f, 0.9f};
constexpr glm::vec2 kHandSize{0.3f, 0.3f};
constexpr glm::vec2 kHeadSize{0.56f, 0.56f};
constexpr float kSkullRadius = 0.2f;
// Driver bodies share one frame and neck point: seated at a wheel, or leaning over a bike's bars.
constexpr const char* kSeatedBody = "art/driver/body_m0.svg";
constexpr const char* kBikeBody = "art/driver/body_moto_m0.svg";
constexpr glm::vec2 kHatSize{0.64f, 0.4f}, kHatPivot{24.0f / 64.0f, 1.0f - 26.0f / 40.0f};

engine::SpriteRenderer& Sprite(Object& o, const std::string& path, glm::vec2 size, glm::vec2 pivot,
                               int order) {
  auto& s = o.Add<engine::SpriteRenderer>(path, size, pivot);
  s.orderInLayer = order;
  return s;
}

engine::ParticleSystem& Dust(Object& car, const char* name, glm::dvec2 at, float direction,
                             uint32_t seed) {
  Object& o = car.AddChild(name);
  o.localPosition = at;
  engine::ParticleSystem::Settings s;
  s.rate = 40.0f;
  s.startLifetime = 0.0f;  // the drive step thickens it while a wheel throws earth
  s.lifetimeSpread = 0.3f;
  s.startSpeed = 2.5f;
  s.speedSpread = 0.4f;
  s.direction = direction;
  s.spread = 25.0f;
  s.startSize = 0.18f;
  s.endSize = 0.7f;
  s.startColor = engine::Color::Hex(0xb89a6a, 0.85f);
  s.endColor = engine::Color::Hex(0xd8c7a0, 0.0f);
  s.gravity = {0.0f, 0.6f};
  s.emitRadius = 0.08f;
  s.maxParticles = 120;
  s.playOnStart = false;
  auto& dust = o.Add<engine::ParticleSystem>(s);
  dust.sortingLayer = 0;
  dust.orderInLayer = kDustOrder;
  dust.SetSeed(seed);
  return dust;
}

engine::ParticleSystem& Flame(Object& parent, const char* name, glm::dvec2 at) {
  Object& o = parent.AddChild(name);
  o.localPosition = at;
  engine::ParticleSystem::Settings s;
  s.rate = 60.0f;
  s.startLifetime = 0.25f;
  s.startSpeed = 5.0f;
  s.direction = 180.0f;
  s.spread = 8.0f;
  s.startSize = 0.22f;
  s.endSize = 0.05f;
  s.startColor = engine::Color::Hex(0x8fe3ff, 0.95f);
  s.endColor = engine::Color::Hex(0xff8a2a, 0.0f);
  s.space = engine::ParticleSystem::Space::World;
  s.playOnStart = false;
  auto& flame = o.Add<engine::ParticleSystem>(s);
  flame.orderInLayer = kDustOrder;
  return flame;
}

Object& BuildWheel(Object& car, const CarData& design, const WheelData& ws) {
  Object& w = car.AddChild(ws.name);
  w.tag = tags::kWheel;
  w.layer = layers::kCar;
  w.localPosition = design.Metres(ws.axle);
  const float scale = static_cast<float>(ws.scale);
  w.localScale = {scale, scale, 1.0f};
  w.Add<engine::Body>();
  // Collider and picture follow the object's scale: size them so the wheel shows as drawn.
  const float radius = static_cast<float>(ws.radius / 100.0);
  auto& tyre = w.Add<engine::CircleCollider>(radius / scale);
  tyre.SetDensity(static_cast<float>(ws.mass) / (3.14159265f * radius * radius));
  tyre.SetFriction(static_cast<float>(ws.friction));
  auto& wheel = w.Add<Wheel>();
  wheel.backWheel = ws.rear;
  const float art = static_cast<float>(ws.art / 100.0 / ws.scale);
  Sprite(w, design.Art(ws.picture), {art, art}, {0.5f, 0.5f}, kWheelOrder);
  return w;
}

/// The sprung joint of one wheel, on `carrier`: the hull itself, or the bike part standing at
/// `carrierAt` (car metres) that holds this wheel.
engine::WheelJoint& Suspension(Object& carrier, glm::dvec2 carrierAt, Object& wheel,
                               const CarData& design, const WheelData& ws) {
  auto& j = carrier.Add<engine::WheelJoint>();
  j.SetConnectedBody(*wheel.Get<engine::Body>());
  j.SetAnchor(glm::vec2(design.Metres(ws.axle) - carrierAt));
  j.SetConnectedAnchor({0.0f, 0.0f});
  j.SetAxis({0.0f, 1.0f});
  j.SetSpring(static_cast<float>(ws.springHz), static_cast<float>(ws.damping));
  j.SetLimits(static_cast<float>(-ws.travelDown / 100.0), static_cast<float>(ws.travelUp / 100.0));
  // Speed 0 until the drive step sets one: an undriven wheel brakes.
  j.SetMotor(0.0f, static_cast<float>(ws.torque));
  j.SetMotorEnabled(false);
  return j;
}

/// A shapeless body welded to the hull still needs some inertia: one without any would hold
/// the whole car at its own angle through the weld, and the car could never tip.
float SmallInertia(double kg) {
  constexpr double kReach = 0.1;  // metres: a disc of that radius
  return static_cast<float>(0.5 * kg * kReach * kReach);
}

double Area(const std::vector<glm::vec2>& p) {
  double a = 0.0;
  for (size_t i = 0; i < p.size(); ++i) {
    const glm::vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
  }
  return std::abs(a) * 0.5;
}

/// The driver sits behind the body and shows through its open cab window.
struct Driver {
  engine::SpriteRenderer *torso, *hand, *head, *hat;
};

Driver BuildDriver(Object& car, const CarData& design) {
  const float k = static_cast<float>(design.driverScale);
  Object& driver = car.AddChild("Driver");
  driver.layer = layers::kCar;
  Object& torso = driver.AddChild("Body");
  torso.localPosition = design.Metres(design.neck);
  Driver d{};
  // Until the garage dresses the driver, a bike's rider already leans over the bars.
  const char* pose = CarController::IsBike(design.id) ? kBikeBody : kSeatedBody;
  d.torso = &Sprite(torso, pose, kTorsoSize * k, kTorsoPivot, kDriverOrder);
  if (design.hasHand) {
    Object& hand = driver.AddChild("Hand");
    hand.localPosition = design.Metres(design.hand);
    d.hand = &Sprite(hand, "art/driver/hand.svg", kHandSize * k, {0.5f, 0.5f}, kDriverOrder + 1);
  }
  Object& headObj = driver.AddChild("Head");
  headObj.layer = layers::kCar;
  headObj.localPosition = design.Metres(design.head);
  d.head = &Sprite(headObj, "art/driver/head_m0.svg", kHeadSize * k, {0.5f, 0.5f}, kDriverOrder);
  auto& skull = headObj.Add<engine::CircleCollider>(kSkullRadius * k);
  skull.SetTrigger(true);
  headObj.Add<Head>();
  Object& hatObj = headObj.AddChild("Hat");
  hatObj.localPosition = design.Metres(design.hat) - design.Metres(design.head);
  d.hat = &Sprite(hatObj, "art/driver/hat0.svg", kHatSize * k, kHatPivot, kDriverOrder + 1);
  return d;
}

/// The extra wheels of the last part slot: a smaller pair of the car's own wheels, sprung from
/// a mount welded under the middle of the hull and never driven. Off until the part is fitted;
/// built after every driven wheel, so their joints come after the driven ones.
Object& ExtraWheels(Object& car, const CarData& design, engine::Body& hull) {
  Object& slot = car.AddChild("ExtraWheels");
  slot.layer = layers::kCar;
  slot.SetActive(false);
  if (design.wheels.size() < 2) return slot;
  const WheelData& model = design.wheels[1];
  const CarData::ExtraWheels layout = design.ExtraWheelLayout();
  const double radius = layout.radius;
  const auto& axles = layout.axles;
  for (size_t i = 0; i < axles.size(); ++i) {
    const glm::dvec2 at = design.Metres(axles[i]);
    Object& mount = slot.AddChild(fmt::format("Mount{}", i));
    mount.layer = layers::kCar;
    mount.localPosition = at;
    auto& mountBody = mount.Add<engine::Body>();
    mountBody.SetMass(1.0f);
    mountBody.SetInertia(SmallInertia(1.0));
    mount.Add<engine::WeldJoint>().SetConnectedBody(hull);

    Object& w = slot.AddChild(fmt::format("ExtraWheel{}", i));
    w.layer = layers::kExtraWheel;
    w.localPosition = at;
    w.Add<engine::Body>();
    const float r = static_cast<float>(radius / 100.0);
    auto& tyre = w.Add<engine::CircleCollider>(r);
    tyre.SetDensity(6.0f / (3.14159265f * r * r));
    tyre.SetFriction(static_cast<float>(model.friction));
    // Drawn behind the body, they ride under it and show below its sill; over the flank of a
    // car too low for that, they stay under its own wheels and its parts.
    const float art = static_cast<float>(model.art / model.radius * radius / 100.0);
    Sprite(w, design.Art(model.picture), {art, art}, {0.5f, 0.5f},
           design.extraWheelsInFront ? kBodyOrder : kDriverOrder);

    auto& j = mount.Add<engine::WheelJoint>();
    j.SetConnectedBody(*w.Get<engine::Body>());
    j.SetAnchor({0.0f, 0.0f});
    j.SetConnectedAnchor({0.0f, 0.0f});
    j.SetAxis({0.0f, 1.0f});
    j.SetSpring(static_cast<float>(model.springHz), static_cast<float>(model.damping));
    j.SetLimits(static_cast<float>(-model.travelDown / 100.0),
                static_cast<float>(model.travelUp / 100.0));
    j.SetMotor(0.0f, 0.0f);
    j.SetMotorEnabled(false);
    j.SetSprungMass(static_cast<float>((design.hullMass + design.balanceMass) / 4.0));
  }
  return slot;
}

/// The headlight the night forest switches on: a lens glint, a halo and the light it throws
/// on the road, and the beam, which stays bright when the night darkens the rest of the car.
Object& BuildHeadlight(Object& car, const CarData& design) {
  glm::dvec2 at = design.headlight;
  if (at.x < 0.0) {
    // The hull's front end: its rightmost corner, a little down from the top there.
    double front = -1e9, top = 1e9;
    for (const auto& piece : design.hull)
      for (glm::dvec2 p : piece) {
        if (p.x > front + 0.5) {
          front = p.x;
          top = p.y;
        } else if (std::abs(p.x - front) <= 0.5) {
          top = std::min(top, p.y);
        }
      }
    at = {front - 6.0, top + 8.0};
  }
  Object& light = car.AddChild("Headlight");
  light.localPosition = design.Metres(at);
  auto glow = [&](const char* name, glm::vec2 size, glm::dvec2 offset, float alpha) {
    Object& o = light.AddChild(name);
    o.localPosition = offset;
    auto& s = Sprite(o, "art/cars/headlight_glow.svg", size, {0.5f, 0.5f}, kWheelOrder + 1);
    s.SetColor({1.0f, 1.0f, 1.0f, alpha});
  };
  glow("Lens", {0.22f, 0.22f}, {0.0, 0.0}, 1.0f);
  glow("Halo", {0.9f, 0.9f}, {0.0, 0.0}, 0.6f);
  glow("Pool", {3.2f, 0.5f},
       {2.6, design.Metres({0.0, design.centre.y}).y - light.localPosition.y - 0.5}, 0.35f);
  Object& beam = light.AddChild("Beam");
  Sprite(beam, "art/cars/headlight_beam.svg", {4.8f, 1.8f}, {0.0f, 0.5f}, kWheelOrder + 1);
  light.SetActive(false);
  return light;
}

Object& BuildCar(Object& parent, const CarData& design) {
  Object& car = parent.AddChild(fmt::format("Car{}", design.id));
  car.SetActive(false);  // wired whole before anything of it runs
  car.tag = tags::kCar;
  car.layer = layers::kCar;
  // A run begins on level road at height 0: the lowest tyre starts just clear of it.
  double lowest = 0.0;
  for (const WheelData& w : design.wheels)
    lowest = std::min(lowest, design.Metres(w.axle).y - w.radius / 100.0);
  car.localPosition = {0.0, -lowest + kSpawnClearance};

  auto& body = car.Add<engine::Body>();
  body.SetAngularDamping(static_cast<float>(design.angularDamping));
  std::vector<std::vector<glm::vec2>> pieces;
  double area = 0.0;
  for (const auto& drawn : design.hull) {
    std::vector<glm::vec2> piece;
    for (glm::dvec2 p : drawn) piece.push_back(glm::vec2(design.Metres(p)));
    area += Area(piece);
    pieces.push_back(std::move(piece));
  }
  // The hull is drawn in convex pieces but is one shape: whatever lets the car's body through,
  // such as a burst hay bale, lets every piece of it through, bumpers and tailgates too.
  auto& hull = car.Add<engine::CompoundCollider>(std::move(pieces));
  hull.SetDensity(static_cast<float>(design.hullMass / area));
  hull.SetFriction(static_cast<float>(design.hullFriction));

  const Driver driver = BuildDriver(car, design);
  const glm::vec2 drawing(design.drawing / 100.0);
  const glm::vec2 pivot{static_cast<float>(design.centre.x / design.drawing.x),
                        static_cast<float>(1.0 - design.centre.y / design.drawing.y)};
  auto& paintSprite = Sprite(car, design.Art(design.body), drawing, pivot, kBodyOrder);

  Object& balanceObj = car.AddChild("Balance");
  balanceObj.layer = layers::kBallast;
  const float scale = static_cast<float>(design.balanceScale);
  balanceObj.localScale = {scale, scale, 1.0f};
  const glm::vec2 box(design.balanceBox);
  auto& weight = balanceObj.Add<engine::BoxCollider>(box, glm::vec2{0.0f, design.balanceOffsetY});
  weight.SetDensity(static_cast<float>(design.balanceMass) / (box.x * box.y * scale * scale));
  weight.SetEnabled(false);  // the car settles on its springs before it takes its weight

  std::vector<Object*> wheels;
  for (const WheelData& w : design.wheels) wheels.push_back(&BuildWheel(car, design, w));
  // A tank's road wheels run inside its track: they roll on the road and leave everything
  // standing on it to the hull and the track's two end wheels, which ride up over it as the
  // track would. Caught on a prop, a bare road wheel would hold the tank in place.
  if (design.tank)
    for (size_t i = 2; i < wheels.size(); ++i) wheels[i]->layer = layers::kTrackWheel;
  // A bike's fork and swing arm are bodies of their own, welded to the frame, and carry the
  // joints of the front and the rear wheel.
  std::vector<Object*> motoParts;
  double sprung = design.hullMass + design.balanceMass;
  for (const MotoPartData& m : design.motoPart) sprung += m.mass;
  for (const MotoPartData& m : design.motoPart) {
    Object& part = car.AddChild(m.name);
    part.layer = layers::kCar;
    part.localPosition = design.Metres(m.at);
    auto& partBody = part.Add<engine::Body>();
    partBody.SetMass(static_cast<float>(m.mass));
    partBody.SetInertia(SmallInertia(m.mass));
    partBody.SetAngularDamping(static_cast<float>(design.angularDamping));
    part.Add<engine::WeldJoint>().SetConnectedBody(body);
    motoParts.push_back(&part);
  }
  // Joints in wheel order: 0 the front wheel's, 1 the rear's, then the further ones.
  for (size_t i = 0; i < design.wheels.size(); ++i) {
    if (i < motoParts.size()) {
      auto& j = Suspension(*motoParts[i], design.Metres(design.motoPart[i].at), *wheels[i], design,
                           design.wheels[i]);
      // A part's own body is light: its spring carries the wheel's share of the whole bike.
      j.SetSprungMass(static_cast<float>(sprung / 2.0));
    } else {
      Suspension(car, {0.0, 0.0}, *wheels[i], design, design.wheels[i]);
    }
  }

  // Force bodies ride welded under the hull; the drive step pushes them and they take the car.
  std::vector<Object*> forces;
  for (size_t i = 0; i < design.force.size(); ++i) {
    Object& f = car.AddChild(fmt::format("Force{}", i));
    f.layer = layers::kCar;
    f.localPosition = design.Metres(design.force[i].at);
    auto& fb = f.Add<engine::Body>();
    fb.SetMass(static_cast<float>(design.force[i].mass));
    fb.SetInertia(SmallInertia(design.force[i].mass));
    f.Add<engine::WeldJoint>().SetConnectedBody(body);
    forces.push_back(&f);
  }

  const glm::dvec2 frontAxle = design.Metres(design.wheels[0].axle);
  const glm::dvec2 rearAxle =
      design.Metres(design.wheels.size() > 1 ? design.wheels[1].axle : design.wheels[0].axle);
  Object& rearProbe = car.AddChild("RearProbe");
  rearProbe.localPosition = rearAxle;
  Object& frontProbe = car.AddChild("FrontProbe");
  frontProbe.localPosition = frontAxle;

  const double ground = lowest;
  auto& dustBackA = Dust(car, "DustBackA", {rearAxle.x - 0.2, ground}, 150.0f, 11);
  auto& dustBackB = Dust(car, "DustBackB", {rearAxle.x + 0.2, ground}, 30.0f, 12);
  auto& dustFrontA = Dust(car, "DustFrontA", {frontAxle.x + 0.2, ground}, 30.0f, 13);
  auto& dustFrontB = Dust(car, "DustFrontB", {rearAxle.x + 0.2, ground}, 30.0f, 14);

  auto& engineSound = car.Add<engine::AudioSource>();
  engineSound.clip = engine::AudioClip::Load(design.engineSound);
  engineSound.loop = true;
  engineSound.SetVolume(static_cast<float>(design.engineVolume));

  auto& nitro = car.Add<Boost>();
  nitro.maxBoost = static_cast<float>(design.nitro);

  // Part slots: magnet, turbo, spoiler, nitro, coin booster, rudder.
  std::array<Object*, 6> slots{};
  const char* slotNames[] = {"Magnet", "Turbo", "Spoiler", "Nitro", "CoinBooster", "Rudder"};
  for (size_t i = 0; i < slots.size(); ++i) {
    slots[i] = &car.AddChild(slotNames[i]);
    slots[i]->layer = layers::kCar;
    slots[i]->SetActive(false);
  }
  slots[0]->tag = tags::kMagnet;
  const float pullRadius = static_cast<float>(design.magnetRadius);
  auto& pull = slots[0]->Add<engine::CircleCollider>(pullRadius);
  pull.SetTrigger(true);
  auto& magnet = slots[0]->Add<Magnet>();
  magnet.startRadius = pullRadius;

  const glm::dvec2 exhaust = design.Metres(design.exhaust);
  auto& turbo = slots[1]->Add<Turbo>();
  Flame(*slots[1], "TurboFlame", exhaust);
  auto& turboSound = slots[1]->Add<engine::AudioSource>();
  turboSound.clip = engine::AudioClip::Load("sound/turbo.ogg");
  turbo.audioEffect = turboSound;

  Flame(*slots[3], "NitroFlame", exhaust);
  auto& nitroSound = slots[3]->Add<engine::AudioSource>();
  nitroSound.clip = engine::AudioClip::Load("sound/nitro.ogg");
  nitroSound.loop = true;
  nitro.audioEffect = nitroSound;

  slots[4]->Add<CoinBooster>();

  // Each part's picture, where the car's data puts it; the slot shows only once fitted.
  for (size_t i = 0; i < slots.size(); ++i) {
    Object& picture = slots[i]->AddChild("Picture");
    picture.localPosition = design.Metres(design.partAt[i]);
    const float side = static_cast<float>(CarData::kPartSize[i] * design.partScale / 100.0);
    Sprite(picture, CarData::kPartArt[i], {side, side}, {0.5f, 0.0f},
           CarData::kPartInFront[i] ? kBodyOrder + 1 : kDriverOrder);
  }
  Object& extraWheels = ExtraWheels(car, design, body);

  auto& cc = car.Add<CarController>();
  cc.maxSpeed = static_cast<float>(design.maxSpeed);
  cc.overLap = static_cast<float>(design.overLap);
  cc.maxFuel = cc.fuel = static_cast<float>(design.maxFuel);
  cc.consuption = static_cast<float>(design.consuption);
  cc.idlePitch = static_cast<float>(design.idlePitch);
  cc.threeWheel = design.threeWheel;
  cc.fourWheel = design.fourWheel;
  cc.tank = design.tank;
  cc.monoCar = design.monoCar;
  cc.map = 1u << layers::kGround;
  for (Object* f : forces) cc.force.push_back(f->Get<engine::Body>());
  for (size_t i = 0; i < motoParts.size() && i < cc.motoPart.size(); ++i)
    cc.motoPart[i] = *motoParts[i];
  cc.bodyMale = {std::string(kSeatedBody)};
  cc.bodyMotoMale = {std::string(kBikeBody)};
  Object& rearWheel = design.wheels.size() > 1 ? *wheels[1] : *wheels[0];
  cc.wheel = {*wheels[0], rearWheel};
  // Entries 1 to 3 are what lava damps: the two wheels and the hull, or on a three- or
  // four-wheeler its third wheel. A burst hay bale lets through the first three entries, four
  // on a three-wheeler and five on a four-wheeler, so every wheel of those rolls through it.
  engine::Collider* third = wheels.size() > 2 ? wheels[2]->Get<engine::Collider>() : nullptr;
  engine::Collider* fourth = wheels.size() > 3 ? wheels[3]->Get<engine::Collider>() : nullptr;
  cc.colliders = {&hull, wheels[0]->Get<engine::Collider>(), rearWheel.Get<engine::Collider>(),
                  design.threeWheel && third ? third : &hull};
  if (design.fourWheel && fourth) cc.colliders.push_back(fourth);
  cc.bWheel = rearProbe;
  cc.fWheel = frontProbe;
  cc.carBody = paintSprite;
  cc.headlight = BuildHeadlight(car, design);
  // The trials' two close-ups, each off until its moment: the driver in the seat, and the car
  // seen a little ahead of itself while the nitro burns.
  const glm::dvec2 seat = design.Metres(design.head);
  const struct {
    const char* name;
    glm::dvec2 at;
    float size;
  } closeUps[] = {{"DriverCam", seat + glm::dvec2{0.9, -0.2}, 2.2f},
                  {"TurboCam", {3.2, 0.6}, 3.8f}};
  for (size_t i = 0; i < cc.driverCam.size(); ++i) {
    Object& o = car.AddChild(closeUps[i].name);
    o.localPosition = closeUps[i].at;
    auto& cam = o.Add<engine::Camera>();
    cam.size = closeUps[i].size;
    cam.depth = 1;
    o.SetActive(false);
    cc.driverCam[i] = cam;
  }
  cc.carWheel.clear();
  for (Object* w : wheels) cc.carWheel.push_back(w->Get<engine::SpriteRenderer>());
  cc.hat = *driver.hat;
  cc.head = *driver.head;
  cc.body = *driver.torso;
  if (driver.hand) cc.hand = *driver.hand;
  for (size_t i = 0; i < slots.size(); ++i) cc.partMod[i] = slots[i];
  cc.partWheel = {extraWheels};
  cc.dustBackA = dustBackA;
  cc.dustBackB = dustBackB;
  cc.dustFrontA = dustFrontA;
  cc.dustFrontB = dustFrontB;
  cc.boost = nitro;
  cc.balance = weight;
  cc.carSound = engineSound;
  cc.paints.clear();
  for (size_t i = 0; i < design.paints.size(); ++i) cc.paints.push_back(design.PaintStyle(i));

  car.SetActive(true);
  return car;
}

}  // namespace

std::string CarPath(int id) { return fmt::format("Cars/Car{}", id); }

const CarData* CarDataOf(int id) {
  if (id < 0 || id >= kCarCount) return nullptr;
  // Kept once read: the car's template, its card and its garage all draw on the same file.
  static std::array<std::shared_ptr<const CarData>, kCarCount> cache;
  std::shared_ptr<const CarData>& kept = cache[static_cast<size_t>(id)];
  if (!kept) {
    std::error_code ec;
    if (!std::filesystem::exists(engine::Assets::Path(fmt::format("cars/car{}.json", id)), ec))
      return nullptr;
    auto design = std::make_shared<CarData>();
    std::string error;
    if (!ReadCarData(id, *design, error)) {
      engine::log::Error("{}", error);
      return nullptr;
    }
    kept = std::move(design);
  }
  return kept.get();
}

std::vector<int> RegisterCars() {
  std::vector<int> found;
  for (int id = 0; id < kCarCount; ++id) {
    const CarData* design = CarDataOf(id);
    if (!design) continue;
    engine::Templates::Register(
        CarPath(id), [design](Object& parent) -> Object& { return BuildCar(parent, *design); });
    found.push_back(id);
  }
  return found;
}

}  // namespace scenes
