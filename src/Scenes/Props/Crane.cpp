// A harbour crane over the road: a car that drives under its magnet is drawn up to it, held
// level, and drops again as it slides out from under.
//
//   { "kind": "crane", "at": 1930, "moon": false }
//
// "moon" is the low-gravity stage's crane, which pulls less.

#include "Scenes/Props/Common.h"
#include "Scenes/Props/Kinds.h"
#include "Scripts/ElementObj/Props.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace scenes::props {
namespace {

using engine::Object;

// The crane's drawing is 640 x 800 units, 8 x 10 m, foot at the bottom centre; its jib's hook
// hangs over the middle of the road.
constexpr float kWidth = 8.0f, kHeight = 10.0f;
constexpr float kMagnetY = 5.2f;  // metres above the road, the magnet's underside
constexpr float kPull = 4.0f;     // width of the magnet's reach

Object& Crane(Object& parent, const nlohmann::json& params, const PropPlace& place) {
  Object& o = parent.AddChild("Crane");
  auto& frame = o.Add<engine::SpriteRenderer>(Art(params, place, "crane.svg"),
                                              glm::vec2{kWidth, kHeight}, glm::vec2{0.5f, 0.0f});
  // Behind the road's pickups and the car: the car drives between its legs.
  frame.orderInLayer = kPropOrder - 2;

  Object& magnet = o.AddChild("Magnet");
  magnet.localPosition = {0.0, kMagnetY};
  auto& plate = magnet.Add<engine::SpriteRenderer>(Art(params, place, "magnet.svg", "magnetArt"),
                                                   glm::vec2{2.6f, 1.3f}, glm::vec2{0.5f, 0.0f});
  plate.orderInLayer = kPropOrder + 2;
  // The car rises against the magnet's face and slides along it, out of the pull.
  auto& face = magnet.Add<engine::BoxCollider>(glm::vec2{2.4f, 0.4f}, glm::vec2{0.0f, 0.2f});
  face.SetFriction(0.0f);

  engine::ParticleSystem::Settings s;
  // A crackle as the magnet takes hold of a car.
  s.rate = 50.0f;
  s.loop = false;
  s.duration = 1.2f;
  s.emitRadius = 1.1f;
  s.startLifetime = 0.35f;
  s.lifetimeSpread = 0.15f;
  s.startSpeed = 2.5f;
  s.speedSpread = 0.5f;
  s.direction = -90.0f;
  s.spread = 60.0f;
  s.startSize = 0.12f;
  s.endSize = 0.04f;
  s.startColor = engine::Color::Hex(0x9fe3ff);
  s.endColor = engine::Color::Hex(0x5865a8, 0.0f);
  s.space = engine::ParticleSystem::Space::World;
  s.playOnStart = false;
  Object& sparks = magnet.AddChild("Sparks");
  auto& fx = sparks.Add<engine::ParticleSystem>(s);
  fx.orderInLayer = kPropOrder + 3;

  Object& reach = o.AddChild("Pull");
  auto& pull = reach.Add<engine::BoxCollider>(glm::vec2{kPull, kMagnetY - 0.4f},
                                              glm::vec2{0.0f, (kMagnetY + 0.4f) * 0.5f});
  pull.SetTrigger(true);
  auto& crane = reach.Add<::Crane>();
  crane.moon = params.value("moon", false);
  crane.craneEffect = fx;
  return o;
}

}  // namespace

void RegisterCrane() { RegisterProp("crane", Crane); }

}  // namespace scenes::props
