// A ring of fire standing over the road on a trial map: the car must fly through its middle;
// touching its burning rim first loses the trial.
//
//   { "kind": "firering", "at": 820, "height": 4.5 }
//
// "height" is that of the ring's middle above the road, in metres.

#include <algorithm>

#include "Scenes/Props/Common.h"
#include "Scenes/Props/Kinds.h"
#include "Scripts/ElementObj/Props.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Locale.h"

namespace scenes::props {
namespace {

using engine::Object;

constexpr float kRadius = 1.7f;  // metres to the middle of the rim
constexpr float kRim = 0.35f;    // the rim's thickness
constexpr double kHeight = 4.0;

Object& Ring(Object& parent, const nlohmann::json& params, const PropPlace& place) {
  const float height =
      static_cast<float>(std::max<double>(kRadius + 0.8, params.value("height", kHeight)));
  Object& o = parent.AddChild("FireRing");
  // The post stands behind the road; the ring's far half is drawn behind the car, its near
  // half over it, so the car is seen to pass through.
  Object& post = o.AddChild("Post");
  auto& pole = post.Add<engine::SpriteRenderer>(Art(params, place, "ring_post.svg", "postArt"),
                                                glm::vec2{0.5f, height - kRadius + 0.2f},
                                                glm::vec2{0.5f, 0.0f});
  pole.orderInLayer = kPropOrder - 3;

  Object& ring = o.AddChild("Ring");
  ring.localPosition = {0.0, height};
  const glm::vec2 size{1.2f, 2.0f * (kRadius + kRim)};
  auto& back =
      ring.Add<engine::SpriteRenderer>(Art(params, place, "ring_back.svg", "backArt"), size);
  back.orderInLayer = kPropOrder - 2;
  Object& front = ring.AddChild("Front");
  auto& near =
      front.Add<engine::SpriteRenderer>(Art(params, place, "ring_front.svg", "frontArt"), size);
  near.orderInLayer = 20;  // over the car

  // The burning rim: above and below the opening.
  FireRing& fire = ring.Add<FireRing>();
  fire.defeate = engine::Locales::Array("prop.ring.defeat");
  for (float side : {1.0f, -1.0f}) {
    auto& rim = ring.Add<engine::BoxCollider>(glm::vec2{0.3f, kRim * 2.0f},
                                              glm::vec2{0.0f, side * kRadius});
    rim.SetTrigger(true);
  }
  // The opening, a little wider than the rim so that a car going through meets it first.
  Object& middle = ring.AddChild("Middle");
  auto& hole = middle.Add<engine::BoxCollider>(glm::vec2{1.0f, 2.0f * (kRadius - kRim)});
  hole.SetTrigger(true);
  middle.Add<GreenRing>().fireRing = fire;
  return o;
}

}  // namespace

void RegisterFireRing() { RegisterProp("firering", Ring); }

}  // namespace scenes::props
