// The cars that only the story drives: the farm pickup with its open crate of tomatoes, the
// patrol cruiser with a beacon bolted to its roof, and the cruiser towing a car with no engine.

#include <fmt/format.h>

#include "Scenes/Cars/Cars.h"
#include "Scripts/Scenario/Objects/MissionProps.h"
#include "Scripts/World/Tags.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

namespace scenes {
namespace {

using engine::Object;

constexpr int kPickup = 0, kCruiser = 8;
constexpr int kTowLayer = layers::kTowed;
constexpr int kCargoOrder = 1, kCrateFrontOrder = 3;

engine::SpriteRenderer& Art(Object& o, const std::string& file, glm::vec2 size, glm::vec2 pivot,
                            int order) {
  auto& s = o.Add<engine::SpriteRenderer>("art/story/" + file, size, pivot);
  s.orderInLayer = order;
  return s;
}

Object* BaseCar(Object& parent, int id) {
  Object* car = engine::Templates::Instantiate(CarPath(id), parent);
  if (!car) engine::log::Error("the story car needs car {}, which is not registered", id);
  return car;
}

// The pickup's bed, metres from its centre: the crate stands on the hull behind the cab.
constexpr float kBedLeft = -1.36f, kBedRight = -0.30f, kBedTop = 0.25f;
constexpr float kWall = 0.06f, kWallHeight = 0.5f;
constexpr float kTomato = 0.085f;  ///< radius
constexpr int kTomatoes = 14;

Object& TomatoCar(Object& parent) {
  Object* car = BaseCar(parent, kPickup);
  if (!car) return parent.AddChild("NoCar");
  Object& crate = car->AddChild("Crate");
  Art(crate, "crate_back.svg", {kBedRight - kBedLeft + 0.1f, kWallHeight + 0.06f}, {0.5f, 0.0f},
      kCargoOrder - 1);
  crate.localPosition = {(kBedLeft + kBedRight) * 0.5, kBedTop};
  const float half = (kBedRight - kBedLeft) * 0.5f;
  // Its walls join the car's body; they weigh next to nothing, so the car drives as it did.
  for (float x : {-half, half}) {
    auto& wall = crate.Add<engine::BoxCollider>(glm::vec2{kWall, kWallHeight},
                                                glm::vec2{x, kWallHeight * 0.5f});
    wall.SetDensity(0.01f);
  }
  auto& floor = crate.Add<engine::BoxCollider>(glm::vec2{2 * half, kWall}, glm::vec2{0.0f, 0.0f});
  floor.SetDensity(0.01f);
  Object& front = crate.AddChild("Slats");
  Art(front, "crate_front.svg", {2 * half + 0.1f, kWallHeight * 0.7f}, {0.5f, 0.0f},
      kCrateFrontOrder);
  for (int i = 0; i < kTomatoes; ++i) {
    const int row = i / 5, col = i % 5;
    Object& t = car->AddChild(fmt::format("Tomato{}", i));
    t.localPosition = {kBedLeft + kWall + kTomato + 0.04 + col * (2.1 * kTomato) + row * kTomato,
                       kBedTop + kWall + kTomato + row * 2.0 * kTomato + 0.01};
    auto& body = t.Add<engine::Body>();
    body.SetAngularDamping(0.5f);
    auto& ball = t.Add<engine::CircleCollider>(kTomato);
    ball.SetDensity(20.0f);
    ball.SetFriction(1.2f);
    Art(t, "tomato.svg", {2.2f * kTomato, 2.2f * kTomato}, {0.5f, 0.5f}, kCargoOrder);
    t.Add<Tomato>();
  }
  return *car;
}

/// The beacon sits in the car's seventh place among its parts, off until its mission lights it.
constexpr int kBeaconChild = 6;

Object& BeaconCar(Object& parent) {
  Object* car = BaseCar(parent, kCruiser);
  if (!car) return parent.AddChild("NoCar");
  while (static_cast<int>(car->children().size()) < kBeaconChild) car->AddChild("Spare");
  Object& beacon = car->AddChild("Beacon");
  beacon.localPosition = {0.0, 0.72};
  Art(beacon, "beacon.svg", {0.5f, 0.42f}, {0.5f, 0.0f}, 4);
  beacon.SetSiblingIndex(kBeaconChild);
  beacon.SetActive(false);
  return *car;
}

Object& CoupledCar(Object& parent) {
  Object* car = BaseCar(parent, kCruiser);
  if (!car) return parent.AddChild("NoCar");
  engine::Body* tug = car->Get<engine::Body>();
  Object& towed = car->AddChild("Towed");
  towed.layer = kTowLayer;
  towed.localPosition = {-3.9, -0.05};
  auto& body = towed.Add<engine::Body>();
  body.SetAngularDamping(1.0f);
  auto& hull = towed.Add<engine::BoxCollider>(glm::vec2{2.8f, 0.5f}, glm::vec2{0.0f, 0.05f});
  hull.SetDensity(180.0f / (2.8f * 0.5f));
  Object& art = towed.AddChild("Picture");
  art.localPosition = {0.0, -0.38};
  Art(art, "towed_car.svg", {3.1f, 1.25f}, {0.5f, 0.0f}, 2);
  for (float x : {-0.9f, 0.9f}) {
    Object& w = towed.AddChild(x < 0 ? "RearWheel" : "FrontWheel");
    w.layer = kTowLayer;
    w.localPosition = {x, -0.2};
    w.Add<engine::Body>();
    auto& tyre = w.Add<engine::CircleCollider>(0.34f);
    tyre.SetDensity(12.0f / (3.14159265f * 0.34f * 0.34f));
    tyre.SetFriction(1.0f);
    Art(w, "bot_wheel.svg", {0.68f, 0.68f}, {0.5f, 0.5f}, 3);
    auto& j = towed.Add<engine::WheelJoint>();
    j.SetConnectedBody(*w.Get<engine::Body>());
    j.SetAnchor({x, -0.2f});
    j.SetAxis({0.0f, 1.0f});
    j.SetSpring(2.5f, 0.6f);
    j.SetLimits(-0.15f, 0.15f);
    j.SetMotorEnabled(false);
  }
  // The tow bar: stiff enough to pull, soft enough to follow the hills.
  Object& bar = towed.AddChild("TowBar");
  bar.localPosition = {1.95, 0.0};
  Art(bar, "tow_bar.svg", {1.1f, 0.16f}, {0.5f, 0.5f}, 1);
  if (tug) {
    auto& weld = towed.Add<engine::WeldJoint>();
    weld.SetConnectedBody(*tug);
    weld.SetAnchor({2.0f, 0.0f});
    weld.SetConnectedAnchor({-1.9f, -0.05f});
    weld.SetSpring(1.5f, 0.7f);
  }
  return *car;
}

}  // namespace

void RegisterStoryCars() {
  engine::Templates::Register("Story/TomatoCar", TomatoCar);
  engine::Templates::Register("Story/BeaconCar", BeaconCar);
  engine::Templates::Register("CouplCar", CoupledCar);
}

}  // namespace scenes
