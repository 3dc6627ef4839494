// A lifting bridge of two leaves hinged at either bank: as the car comes near, the leaves rise
// and part, and the car must take the first leaf as a ramp and jump the opening. A stage lays
// it over a gap of its own (a dip or a chasm of the same length).
//
//   { "kind": "liftbridge", "at": 5200, "length": 16 }

#include <algorithm>
#include <cmath>

#include "Scenes/Props/Common.h"
#include "Scenes/Props/Kinds.h"
#include "Scripts/ElementObj/Props.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace scenes::props {
namespace {

using engine::Object;

constexpr double kLength = 16.0;
constexpr float kTipGap = 0.08f;       // metres
constexpr float kDeck = 0.45f;         // metres: the leaf's thickness
constexpr float kLeafMass = 20000.0f;  // the car's weight hardly turns a leaf
constexpr float kRise = 4.0f;   // degrees a second: a car at speed meets a leaf low enough to climb
constexpr double kWake = 90.0;  // metres: the leaves get their bodies well before they rise

Object& Leaf(Object& bridge, const char* name, glm::dvec2 hinge, float reach,
             const std::string& art) {
  Object& leaf = bridge.AddChild(name);
  leaf.localPosition = hinge;
  leaf.layer = kOverRoadLayer;
  // The leaves' tips stand a hand apart, or they would rub and hold each other back.
  const float span = std::abs(reach) - kTipGap;
  auto& deck = leaf.Add<engine::BoxCollider>(
      glm::vec2{span, kDeck}, glm::vec2{std::copysign(span * 0.5f, reach), -kDeck * 0.5f});
  deck.SetFriction(1.0f);
  deck.SetDensity(kLeafMass / (std::abs(reach) * kDeck));
  // The drawing runs from the hinge outward; the second leaf's is the first's mirrored.
  Object& look = leaf.AddChild("Deck");
  look.localScale.x = reach < 0.0f ? -1.0f : 1.0f;
  auto& picture = look.Add<engine::SpriteRenderer>(art, glm::vec2{std::abs(reach) + 0.3f, 1.2f},
                                                   glm::vec2{0.02f, 0.625f});
  picture.orderInLayer = kPropOrder;
  return leaf;
}

Object& LiftBridge(Object& parent, const nlohmann::json& params, const PropPlace& place) {
  const double length = std::max(6.0, params.value("length", kLength));
  const float half = static_cast<float>(length * 0.5);
  Object& o = parent.AddChild("LiftBridge");
  KeepOffTheRoad(o);
  const std::string art = Art(params, place, "bridge_leaf.svg");
  Object& first = Leaf(o, "LeafA", {0.0, 0.0}, half, art);
  Object& second = Leaf(o, "LeafB", {length, place.Rise(length)}, -half, art);
  // The piers stand on the bridge, not on the leaves: they stay upright while the leaves turn.
  for (Object* bank : {&first, &second}) {
    Object& pier = o.AddChild(bank == &first ? "PierA" : "PierB");
    pier.localPosition = bank->localPosition + glm::dvec2{bank == &first ? -0.6 : 0.6, -kDeck};
    auto& stone = pier.Add<engine::SpriteRenderer>(Art(params, place, "bridge_pier.svg", "pierArt"),
                                                   glm::vec2{2.0f, 6.0f}, glm::vec2{0.5f, 1.0f});
    stone.orderInLayer = kPropOrder - 1;
  }
  engine::Handle<Object> a(first), b(second);
  auto& wake = o.Add<PropWake>();
  wake.near = kWake;
  // The leaves are held at their hinges by their frozen places and turn about them; they get
  // their weight, and their watch for the car, only once the car is near.
  wake.wake = [a, b](Object& bridge) {
    for (const auto& h : {a, b})
      if (Object* leaf = h.Get()) {
        auto& body = leaf->Add<engine::Body>();
        body.SetGravityScale(0.0f);
        body.SetCenterOfMass({0.0f, 0.0f});
        body.SetAngularDamping(2.0f);
        body.SetConstraints(engine::kFreezePositionX | engine::kFreezePositionY);
      }
    auto& lift = bridge.Add<PiterBridge>();
    lift.baseBridge = {a, b};
    lift.rotateSpeed = kRise;
  };
  return o;
}

}  // namespace

void RegisterLiftBridge() { RegisterProp("liftbridge", LiftBridge); }

}  // namespace scenes::props
