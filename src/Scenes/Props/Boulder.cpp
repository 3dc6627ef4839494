// A boulder that comes rolling down the road at the car once the car is near, and rides up
// over it when they meet.
//
//   { "kind": "boulder", "at": 1480, "speed": 300 }
//
// "speed" is the torque that rolls it toward the car (newton metres; more rolls faster).

#include "Scenes/Props/Common.h"
#include "Scenes/Props/Kinds.h"
#include "Scripts/ElementObj/Props.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace scenes::props {
namespace {

using engine::Object;

constexpr float kRadius = 1.0f;
constexpr float kMass = 140.0f;  // light for its size: it must ride up over the car
constexpr float kSpeed = 300.0f;
constexpr double kSetOff = 70.0;  // metres between the car and the boulder when it starts

Object& Boulder(Object& parent, const nlohmann::json& params, const PropPlace& place) {
  Object& o = parent.AddChild("Boulder");
  Object& look = o.AddChild("Stone");
  look.localPosition = {0.0, kRadius};
  auto& picture = look.Add<engine::SpriteRenderer>(Art(params, place, "boulder.svg"),
                                                   glm::vec2{2.0f * kRadius, 2.0f * kRadius});
  picture.orderInLayer = kPropOrder;
  auto& round = look.Add<engine::CircleCollider>(kRadius * 0.96f);
  round.SetDensity(kMass / (3.14159f * kRadius * kRadius));
  round.SetFriction(1.0f);
  const float speed = params.value("speed", kSpeed);
  // It stands still, with no body, until the car is near and the road under it is laid; then
  // it gets its weight and sets off.
  auto& wake = o.Add<PropWake>();
  wake.near = kSetOff;
  engine::Handle<Object> stone(look);
  wake.wake = [stone, speed](Object&) {
    Object* s = stone.Get();
    if (!s) return;
    auto& body = s->Add<engine::Body>();
    body.SetAngularDamping(0.6f);
    s->Add<RollingBall>().speedRoll = speed;
  };
  return o;
}

}  // namespace

void RegisterBoulder() { RegisterProp("boulder", Boulder); }

}  // namespace scenes::props
