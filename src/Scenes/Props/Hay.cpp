// A hay bale on the road: it stops the car until it is struck, then bursts into straw and
// lets the car through. A round one only sheds straw and stays in the way, shoved along.
//
//   { "kind": "hay", "at": 1840, "round": false }

#include <string>

#include "Scenes/Props/Common.h"
#include "Scenes/Props/Kinds.h"
#include "Scenes/Props/Props.h"
#include "Scripts/ElementObj/Props.h"
#include "Scripts/World/StageData.h"
#include "Scripts/World/Tags.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"

namespace scenes::props {
namespace {

using engine::Object;

constexpr const char* kStraw = "props/straw";
// The bale's drawing is 140 x 104 units with its foot at the bottom centre.
constexpr double kWidth = 1.94, kHeight = 1.44;
constexpr float kMass = 180.0f;
constexpr double kHeapHeight = 0.05;  // metres: the straw of a burst bale, lying on the road
// Loose straw gives a spinning tyre little to bite on: a tyre that gripped the bale's face
// would climb it and tip the car over backwards in the moment before the bale gives way.
constexpr float kStrawGrip = 0.15f;
constexpr double kWakeNear = 50.0;  // metres from the car where a round bale gets its weight
constexpr int kPropOrder = -4;      // with the pickups: in front of the road, behind the car

Object& Straw(Object& parent) {
  Object& o = parent.AddChild("Straw");
  engine::ParticleSystem::Settings s;
  // A puff: sixty straws in a tenth of a second, from where the bale stood.
  s.rate = 600.0f;
  s.loop = false;
  s.duration = 0.1f;
  s.emitRadius = 0.5f;
  s.startLifetime = 1.1f;
  s.lifetimeSpread = 0.4f;
  s.startSpeed = 4.0f;
  s.speedSpread = 0.6f;
  s.direction = 90.0f;
  s.spread = 80.0f;
  s.startSize = 0.16f;
  s.endSize = 0.08f;
  s.startColor = engine::Color::Hex(0xf2c94c);
  s.endColor = engine::Color::Hex(0xd8a93a, 0.0f);
  s.gravity = {0.0f, -6.0f};
  s.space = engine::ParticleSystem::Space::World;
  s.playOnStart = true;
  auto& straw = o.Add<engine::ParticleSystem>(s);
  straw.orderInLayer = kPropOrder + 1;
  o.scene().Destroy(o, s.startLifetime + s.lifetimeSpread + 0.2f);
  return o;
}

Object& Bale(Object& parent, const nlohmann::json& params, const PropPlace& place) {
  Object& o = parent.AddChild("Hay");
  const std::string art = place.stage ? place.stage->art + "/hay_bale.svg" : "";
  auto& picture = o.Add<engine::SpriteRenderer>(
      art, glm::vec2{static_cast<float>(kWidth), static_cast<float>(kHeight)},
      glm::vec2{0.5f, 0.03f});
  picture.orderInLayer = kPropOrder;
  // The road under a prop is laid only as the car comes near: a bale that weighed would fall
  // through the world before its ground is there. It stands fixed, as a bale of that size does,
  // so its shapes need no body of their own.
  auto& box = o.Add<engine::BoxCollider>(
      glm::vec2{static_cast<float>(kWidth * 0.9), static_cast<float>(kHeight * 0.92)},
      glm::vec2{0.0f, static_cast<float>(kHeight * 0.48)});
  box.SetDensity(kMass / static_cast<float>(kWidth * 0.9 * kHeight * 0.92));
  box.SetFriction(kStrawGrip);
  auto& hay = o.Add<Hay>();
  hay.hayGrass = kStraw;
  hay.boxCollider = box;
  hay.circleHay = params.value("round", false);
  if (!hay.circleHay) {
    // What is left of a burst bale is a low heap of straw over the road: a bump the tyres roll
    // up in the moment before the car is let through it, not a wall a fast bike flips on.
    const float half = static_cast<float>(kWidth * 0.5), top = static_cast<float>(kHeapHeight);
    auto& heap = o.Add<engine::PolygonCollider>(std::vector<glm::vec2>{
        {-half, 0.0f}, {half, 0.0f}, {half * 0.45f, top}, {-half * 0.45f, top}});
    heap.SetFriction(kStrawGrip);
    heap.SetEnabled(false);
    hay.capsuleCollider = heap;
  } else {
    auto& roll = o.Add<engine::CircleCollider>(static_cast<float>(kHeight * 0.45),
                                               glm::vec2{0.0f, static_cast<float>(kHeight * 0.45)});
    roll.SetDensity(box.Density());
    roll.SetEnabled(false);
    hay.capsuleCollider = roll;
    // A round bale does not burst: it stays in the way, but as the heavy bale it is, which a
    // car sets rolling down the road, not a wall. It gets its weight and rolls on its round
    // once the car is near and the road under it is laid.
    auto& wake = o.Add<PropWake>();
    wake.near = kWakeNear;
    engine::Handle<engine::Collider> standing(box), rolling(roll);
    wake.wake = [standing, rolling](Object& bale) {
      if (engine::Collider* c = standing.Get()) c->SetEnabled(false);
      if (engine::Collider* c = rolling.Get()) c->SetEnabled(true);
      bale.Add<engine::Body>();
    };
  }
  return o;
}

}  // namespace

void RegisterHay() {
  RegisterProp("hay", Bale);
  engine::Templates::Register(kStraw, Straw);
}

}  // namespace scenes::props
