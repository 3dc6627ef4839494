/*
 * Shared pieces for building road props: picture paths, collision layer rules, a one-time wake
 * near the car, and piles of loose junk. Junk builds colliders and scripts first and leaves the
 * bodies to a PropWake callback, which fires from the physics step once the car is close. After a
 * blow from the car, KnockedAside waits briefly and then drops contact between that part and the
 * car. Parts and scripts are held through handles, checked before each use because the objects may
 * be gone by then.
 */
#include "Scenes/Props/Common.h"

#include <cmath>

#include "Scripts/ElementObj/Props.h"
#include "Scripts/Vehicle/CarController.h"
#include "Scripts/World/StageData.h"
#include "Scripts/World/Tags.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace scenes::props {

std::string Art(const nlohmann::json& params, const PropPlace& place, const std::string& file,
                const char* field) {
  // A missing field reads as empty and falls back to the shared folder, as does a null stage:
  // "bin.svg" becomes "art/props/bin.svg".
  const std::string own = params.value(field, std::string());
  if (!own.empty() && place.stage) return place.stage->art + "/" + own;
  return "art/props/" + file;
}

void KeepOffTheRoad(engine::Object& anyInScene) {
  anyInScene.scene().System<engine::World>().SetLayerCollision(kOverRoadLayer, layers::kGround,
                                                               false);
}

void DebrisOnTheRoadOnly(engine::Object& anyInScene) {
  auto& world = anyInScene.scene().System<engine::World>();
  // Sets the rule for each layer in turn, the debris layer itself included, so pieces of debris
  // don't collide with one another.
  for (int layer = 0; layer < engine::kLayerCount; ++layer)
    world.SetLayerCollision(kDebrisLayer, layer, layer == layers::kGround);
}

// Only the distance along x counts, in either direction, and a car at exactly `near` wakes the
// prop. The flag is set before the callback, so it can't run twice.
void PropWake::OnPhysicsStep(float) {
  if (woken_) return;
  if (!car_) car_ = scene().FindWithTag(tags::kCar);
  engine::Object* car = car_.Get();
  if (!car) return;
  if (std::abs(car->Position().x - object().Position().x) > near) return;
  woken_ = true;
  if (wake) wake(object());
}

}  // namespace scenes::props

namespace scenes::props {

void KnockedAside::OnContactBegin(const engine::Contact& contact) {
  const std::string_view t = contact.otherCollider->object().tag;
  // Later hits don't restart the timer; the first touch by car or wheel decides.
  if (struck_ || (t != tags::kCar && t != tags::kWheel)) return;
  struck_ = true;
  StartRoutine(Clear());
}

engine::Routine KnockedAside::Clear() {
  co_await engine::Seconds(kClearAfter);
  CarController* car = CarController::instance.Get();
  if (!car) co_return;
  auto& world = scene().System<engine::World>();
  // Contact is switched off pair by pair, so the part still meets everything else it met before.
  std::vector<engine::Collider*> mine;
  object().GetAllInChildren<engine::Collider>(mine);
  for (engine::Collider* c : mine)
    for (const auto& h : car->colliders)
      if (engine::Collider* other = h.Get()) world.IgnoreCollision(*c, *other);
}

engine::Object& Junk(engine::Object& parent, const char* name, int kind,
                     const std::vector<JunkPart>& parts, const std::vector<glm::vec2>& outline) {
  engine::Object& o = parent.AddChild(name);
  engine::Handle<engine::Collider> shape;
  if (!outline.empty()) {
    auto& polygon = o.Add<engine::PolygonCollider>();
    polygon.SetPoints(outline);
    polygon.SetFriction(0.8f);
    shape = polygon;
  }
  std::vector<engine::Handle<engine::Object>> made;
  std::vector<engine::Handle<TrashCar>> scripts;
  // Without an outline the handle stays empty and the pile's root gets no script of its own.
  if (shape) {
    TrashCar& trash = o.Add<TrashCar>();
    trash.id = kind;
    trash.polygon = shape;
    scripts.emplace_back(trash);
  }
  int n = 0;
  for (const JunkPart& p : parts) {
    engine::Object& part = o.AddChild(p.name);
    part.localPosition = {p.at.x, p.at.y};
    part.localRotation = p.angle;
    auto& picture = part.Add<engine::SpriteRenderer>(p.art, p.size);
    picture.orderInLayer = kPropOrder + n++;
    engine::Collider* c;
    if (p.round)
      c = &part.Add<engine::CircleCollider>(p.box.x * 0.5f);
    else
      c = &part.Add<engine::BoxCollider>(p.box);
    // Density is mass over area, with 0.785 as pi/4 and box.x as the diameter: 50 kg in a 1 by 2
    // box gives 25.
    const float area = p.round ? 0.785f * p.box.x * p.box.x : p.box.x * p.box.y;
    c->SetDensity(p.mass / area);
    c->SetFriction(p.round ? 0.8f : 1.3f);  // struck, a box tips rather than slides
    // Every part that the car may strike knows the pile; a struck bin goes with its own shape.
    TrashCar& trash = part.Add<TrashCar>();
    trash.id = kind;
    trash.polygon = shape;
    trash.capsule = *c;
    part.Add<KnockedAside>();
    made.emplace_back(part);
    scripts.emplace_back(trash);
  }
  // The parts get their bodies, still fixed, only once the car is near: the road they will
  // fall onto is laid by then.
  auto& wake = o.Add<PropWake>();
  wake.near = 50.0;
  // The lists are captured by value because they are locals, gone when the callback runs.
  wake.wake = [made, scripts](engine::Object&) {
    std::vector<engine::Handle<engine::Body>> bodies;
    for (const auto& h : made)
      if (engine::Object* part = h.Get())
        bodies.emplace_back(part->Add<engine::Body>(engine::BodyType::Static));
    // A second pass, so that each script receives the complete list of bodies.
    for (const auto& s : scripts)
      if (TrashCar* t = s.Get()) t->rb = bodies;
  };
  return o;
}

}  // namespace scenes::props
