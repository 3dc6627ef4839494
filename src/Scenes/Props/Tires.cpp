// A bridge of old tyres laid flat on two beams: the car drives onto it, and each half gives
// way under it and drops its tyres. Over a stage's dip of the same length it spans a hollow
// that the car falls into; on level road it is a raised run of tyres.
//
//   { "kind": "tires", "at": 4120, "length": 10 }

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Scenes/Props/Common.h"
#include "Scenes/Props/Kinds.h"
#include "Scripts/ElementObj/Props.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace scenes::props {
namespace {

using engine::Object;

constexpr float kTyreWidth = 0.8f, kTyreHeight = 0.3f;  // a tyre lying flat, seen side on
constexpr float kTyreMass = 12.0f;
constexpr float kBeam = 0.12f;  // thickness of the beams under the tyres
constexpr double kLength = 10.0;

/// A fixed box from `a` to `b` (metres from the prop's foot), its top on that line.
void Beam(Object& parent, glm::dvec2 a, glm::dvec2 b, float thickness) {
  const glm::dvec2 d = b - a;
  const float angle = static_cast<float>(std::atan2(d.y, d.x) * 180.0 / 3.14159265358979);
  auto& box = parent.Add<engine::BoxCollider>();
  const glm::dvec2 mid = (a + b) * 0.5;
  // The box's centre sits half its thickness under the line.
  const double rad = angle * 3.14159265358979 / 180.0;
  const glm::vec2 centre{static_cast<float>(mid.x + std::sin(rad) * thickness * 0.5),
                         static_cast<float>(mid.y - std::cos(rad) * thickness * 0.5)};
  box.Set({static_cast<float>(glm::length(d)), thickness}, centre, angle);
  box.SetFriction(0.9f);
}

Object& Tires(Object& parent, const nlohmann::json& params, const PropPlace& place) {
  const double length = std::max(3.0, params.value("length", kLength));
  const double endRise = place.Rise(length);
  // The deck runs straight from bank to bank, never under the road: where the road bulges
  // between the banks the whole run is raised over it.
  double lift = 0.0;
  for (double x = 0.0; x <= length; x += 0.25)
    lift = std::max(lift, place.Rise(x) - endRise * x / length);
  const auto line = [&](double x) { return glm::dvec2{x, endRise * x / length + lift}; };
  const auto road = [&](double x) { return glm::dvec2{x, place.Rise(x)}; };

  Object& o = parent.AddChild("TireBridge");
  // The beams: one a half, and a short ramp up onto the tyres at either end.
  Object& first = o.AddChild("FirstHalf");
  Object& second = o.AddChild("SecondHalf");
  const glm::dvec2 up{0.0, kTyreHeight};
  Beam(first, line(0.0), line(length * 0.5), kBeam);
  Beam(second, line(length * 0.5), line(length), kBeam);
  const double ramp = 1.2 + lift * 4.0;
  Beam(first, road(-ramp), line(0.0) + up, 0.3f);
  Beam(second, line(length) + up, road(length + ramp), 0.3f);

  // A car that has dropped into the hollow with the first half meets the second half's beams
  // from below: they let that half go too, or the car would be walled in under them.
  TireBridge& farBeams = second.Add<TireBridge>();
  farBeams.isBase = true;

  const int count = std::max(3, static_cast<int>(std::floor(length / (kTyreWidth * 1.02))));
  const double step = length / count;
  const std::string art = Art(params, place, "tyre_flat.svg");
  const float slope = static_cast<float>(std::atan2(endRise, length) * 180.0 / 3.14159265358979);
  std::vector<engine::Handle<Object>> tyres;
  engine::Handle<Object> firstHalf(first), secondHalf(second);
  farBeams.segment = firstHalf;
  farBeams.segment2 = secondHalf;
  for (int i = 0; i < count; ++i) {
    Object& tyre = o.AddChild("Tyre" + std::to_string(i));
    tyre.localPosition = line((i + 0.5) * step) + glm::dvec2{0.0, kTyreHeight * 0.5 + 0.005};
    tyre.localRotation = slope;
    auto& picture = tyre.Add<engine::SpriteRenderer>(
        art, glm::vec2{static_cast<float>(step) * 1.04f, kTyreHeight * 1.2f});
    picture.orderInLayer = kPropOrder + (i % 2);
    auto& box =
        tyre.Add<engine::BoxCollider>(glm::vec2{static_cast<float>(step) * 0.98f, kTyreHeight});
    box.SetDensity(kTyreMass / (static_cast<float>(step) * kTyreHeight));
    box.SetFriction(1.1f);
    // Each tyre lets its own half go: a car on the first half drops only that one, and the
    // second gives way when the car gets there.
    TireBridge& bridge = tyre.Add<TireBridge>();
    bridge.segment = firstHalf;
    bridge.segment2 = secondHalf;
    const bool onFirst = (i + 0.5) * step < length * 0.5;
    bridge.isBase = !onFirst;
    bridge.isBase2 = onFirst;
    // Once its half has gone, a tyre tumbles where it falls: a car in the hollow drives out
    // over the fallen tyres instead of shoving the heap up the far bank.
    tyre.Add<KnockedAside>();
    tyres.emplace_back(tyre);
  }
  // The tyres weigh only once the car is near and the road under them is laid; the last one
  // is held at the far bank until its half goes.
  auto& wake = o.Add<PropWake>();
  wake.near = 60.0;
  engine::Handle<TireBridge> far(farBeams);
  wake.wake = [tyres, far](Object&) {
    engine::Handle<engine::Body> last;
    for (const auto& h : tyres)
      if (Object* t = h.Get()) {
        auto& body = t->Add<engine::Body>();
        last = body;
      }
    if (engine::Body* b = last.Get())
      b->SetConstraints(engine::kFreezePositionX | engine::kFreezePositionY |
                        engine::kFreezeRotation);
    for (const auto& h : tyres)
      if (Object* t = h.Get())
        if (auto* bridge = t->Get<TireBridge>()) bridge->lastTire = last;
    if (auto* beams = far.Get()) beams->lastTire = last;
  };
  return o;
}

}  // namespace

void RegisterTires() { RegisterProp("tires", Tires); }

}  // namespace scenes::props
