/*
 * Drives the map props from engine callbacks: a contact or trigger is first filtered by the other
 * collider's tag, then the prop pushes bodies, switches colliders, spawns a template or reports to
 * the game. One hit can raise several callbacks, so effects meant to happen once are held back by
 * flags that stay set. Delayed steps run through Invoke or routines. Links to other objects are
 * handles, tested at each use because the target may be unset or already gone.
 */
#include "Scripts/ElementObj/Props.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Scenario/MissionGame.h"
#include "Scripts/Scenario/Scenario.h"

#include <cmath>

#include "Localization/Localization.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Vehicle/CarController.h"
#include "Scripts/World/Tags.h"
#include "platform/animation/Animation.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/Analytics.h"

namespace {

// Wheels carry their own tag and do not pass this test; props that must also react to them compare
// the tag themselves.
bool IsCar(const engine::Collider& c) { return c.object().tag == tags::kCar; }
bool IsCar(const engine::Contact& c) { return IsCar(*c.otherCollider); }

/// The body a collider belongs to: its own, or the nearest one above it.
engine::Body* BodyOf(engine::Collider& c) {
  if (engine::Body* b = c.AttachedBody()) return b;
  return c.object().GetInParent<engine::Body>();
}

// An empty handle is skipped, so a prop may leave a collider it does not have unset.
void Enable(const engine::Handle<engine::Collider>& c, bool on) {
  if (engine::Collider* collider = c.Get()) collider->SetEnabled(on);
}

}  // namespace

// ---- Breakable boxes

void DestroyObj::OnContactBegin(const engine::Contact& contact) {
  const std::string_view t = contact.otherCollider->object().tag;
  if (t == tags::kCar || t == tags::kWheel) ExplodeTheObject();
}

void DestroyObj::ExplodeTheObject() {
  // Body and wheel can both touch in one step; without this guard the second contact would spawn
  // the debris twice.
  if (object().IsDestroying()) return;
  // The debris hangs on the parent, not on this object, which is destroyed below. With no template
  // or no parent the prop just vanishes.
  if (!destractable.empty())
    if (engine::Object* parent = object().parent())
      if (engine::Object* debris = engine::Templates::Instantiate(destractable, *parent)) {
        debris->SetPosition(object().Position());
        debris->SetRotation(0.0f);
      }
  scene().Destroy(object());
}

void BoxPiece::OnStart() {
  if (!rb) rb = object().Get<engine::Body>();
  if (engine::Body* body = rb.Get()) {
    body->AddForce(forceDir * kPush);
    body->AddTorque(static_cast<float>(spin));
  }
  engine::Handle<engine::Object> self(object());
  // The fade starts at 4 s and the piece is destroyed at 5 s, so a fade clip has one second to
  // show.
  Invoke("Fade", kFadeAfter, [self] {
    if (engine::Object* o = self.Get())
      if (auto* fade = o->Get<engine::Animation>()) fade->Play();
  });
  scene().Destroy(object(), kGoneAfter);
}

// ---- Crane magnet

void Crane::OnTriggerBegin(engine::Collider& other) {
  if (!IsCar(other) || other.object().layer != layers::kCar) return;
  engine::Body* body = BodyOf(other);
  if (!body) return;
  carRB = body;
  body->FreezeRotation(true);
  // A negative scale turns gravity upward, which is what lifts the car; -3 pulls more gently than
  // -5.
  body->SetGravityScale(moon ? -3.0f : -5.0f);
  if (CarController* car = CarController::instance.Get()) car->isCrane = true;
  if (engine::ParticleSystem* fx = craneEffect.Get()) fx->Play();
}

void Crane::OnTriggerEnd(engine::Collider& other) {
  if (!IsCar(other) || other.object().layer != layers::kCar) return;
  engine::Body* body = carRB.Get();
  if (!body) return;
  CarController* car = CarController::instance.Get();
  // Gravity returns to the car's own gravityMod rather than to a fixed 1, which serves only when
  // no car is registered.
  body->SetGravityScale(car ? car->gravityMod : 1.0f);
  body->FreezeRotation(false);
  if (car) car->isCrane = false;
}

// ---- Ring of fire

void FireRing::OnTriggerBegin(engine::Collider& other) {
  if (check || !IsCar(other)) return;
  if (GameManager* game = GameManager::instance) {
    // The clamp keeps the index within 0 to 15 whatever language number is set.
    const int language = std::clamp(Localization::currentLanguage, 0, 15);
    game->DefeateLevel(defeate[static_cast<size_t>(language)]);
  }
}

void GreenRing::OnTriggerBegin(engine::Collider& other) {
  if (!IsCar(other)) return;
  // This has to come before the car touches the ring itself: FireRing reads the flag at that
  // moment, so setting it later does not take back a defeat.
  if (FireRing* ring = fireRing.Get()) ring->check = true;
}

// ---- Lifting bridge

void PiterBridge::OnStart() {
  for (size_t i = 0; i < 2; ++i)
    if (engine::Object* leaf = baseBridge[i].Get()) {
      if (!bc[i]) bc[i] = leaf->Get<engine::BoxCollider>();
      if (!rb[i]) rb[i] = leaf->Get<engine::Body>();
    }
  // The timer switches the leaf colliders off every 0.2 s, and the physics step switches them on
  // again only while the bridge is rising for a near car.
  InvokeRepeating("UpdateColliderPosition", 0.5f, 0.2f, [this] { UpdateColliderPosition(); });
  Invoke("FindCar", 1.0f, [this] {
    carController = CarController::instance;
    if (CarController* car = carController.Get()) {
      // Despite its name this holds the car's x position; the gap is worked out where it is
      // compared.
      carDistance = car->object().Position().x;
      check = true;
    }
  });
}

void PiterBridge::UpdateColliderPosition() {
  for (auto& c : bc) Enable(c, false);
}

void PiterBridge::OnPhysicsStep(float) {
  engine::Object* first = baseBridge[0].Get();
  if (!first) return;
  if (check) {
    if (CarController* car = carController.Get()) carDistance = car->object().Position().x;
    // With the leaf at x 200, a car at 171 leaves 29 and starts the rise. The gap turns negative
    // once the car is past, so the leaves keep rising then too.
    if (first->Position().x - carDistance < kRiseWithin) {
      if (engine::Body* b = rb[0].Get()) b->SetAngularVelocity(rotateSpeed);
      if (engine::Body* b = rb[1].Get()) b->SetAngularVelocity(-rotateSpeed);
      for (auto& c : bc) Enable(c, true);
    }
    // The leaf's turn as the sine of half its angle, in hundredths: past 45 it is up.
    const double half = first->localRotation * 0.5 * 3.14159265358979 / 180.0;
    // The cast drops the fraction, so the value must reach 46: a sine of 0.46 means a half angle
    // near 27.4, a leaf turned about 55 degrees.
    if (static_cast<int>(std::sin(half) * 100.0) > kTopAngle) {
      check = false;
      rotateSpeed = 0.0f;
      for (auto& b : rb)
        if (engine::Body* body = b.Get()) body->SetAngularVelocity(0.0f);
      // Left running, the timer would switch the colliders off again, and with check cleared
      // nothing would switch them back on.
      CancelInvoke("UpdateColliderPosition");
    }
  }
  if (first->Position().x - carDistance < -kResetBehind) {
    check = false;
    for (auto& leaf : baseBridge)
      if (engine::Object* o = leaf.Get()) o->localRotation = 0.0f;
    CancelInvoke("UpdateColliderPosition");
  }
}

// ---- Rolling boulder

void RollingBall::OnCreate() { rotation = object().Rotation(); }

void RollingBall::OnStart() {
  rb = object().Get<engine::Body>();
  Rolling(speedRoll);
}

void RollingBall::Rolling(float speed) {
  if (engine::Body* body = rb.Get()) body->AddTorque(speed);
}

void RollingBall::OnPhysicsStep(float) {
  engine::Body* body = rb.Get();
  if (!body) return;
  body->AddTorque(speedRoll);
  if (isCarCol) {
    body->SetGravityScale(kGravityOnCar);
    body->AddForce({0.0f, kLift});
  } else {
    body->SetGravityScale(kGravity);
  }
}

void RollingBall::OnLateFrame() {
  // The dust stays upright however the boulder turns.
  if (engine::Object* d = dust.Get()) d->SetRotation(rotation);
}

void RollingBall::OnContactBegin(const engine::Contact& contact) {
  if (!IsCar(contact)) return;
  // isCol is never cleared here, so only the first touch gives the upward kick; isCarCol follows
  // the contact and drives the steady lift in the physics step.
  if (!isCol)
    if (engine::Body* body = rb.Get()) body->AddForce({0.0f, kKick});
  isCol = true;
  isCarCol = true;
}

void RollingBall::OnContactEnd(const engine::Contact& contact) {
  if (!IsCar(contact)) return;
  isCarCol = false;
  isCol = true;
}

// ---- Tyre bridge

void TireBridge::OnContactBegin(const engine::Contact& contact) {
  // The car meets the tyres with its wheels: its body rides well above the deck.
  const std::string_view t = contact.otherCollider->object().tag;
  if (t != tags::kCar && t != tags::kWheel) return;
  // The halves are judged separately, so one touch can drop both; a half whose base flag is set
  // never gives way.
  if (!isBase && !isCrash) {
    isCrash = true;
    if (engine::Object* s = segment.Get()) s->SetActive(false);
  }
  if (!isBase2 && !isCrash2) {
    isCrash2 = true;
    if (engine::Body* tire = lastTire.Get()) tire->SetConstraints(0);
    if (engine::Object* s = segment2.Get()) s->SetActive(false);
  }
}

// ---- Dumpsters and pipes

void TrashCar::Fall(size_t i) {
  if (i < rb.size())
    if (engine::Body* body = rb[i].Get()) body->SetType(engine::BodyType::Dynamic);
}

void TrashCar::OnContactBegin(const engine::Contact& contact) {
  const std::string_view t = contact.otherCollider->object().tag;
  const bool car = t == tags::kCar;
  const bool bot = t == tags::kBotCar || t == tags::kBotWheel;
  if (car) {
    // The kind picks which bodies drop, by their index in rb. Only kind 1 drops two and also
    // switches its polygon off.
    switch (id) {
      case 1:
        Fall(0);
        Fall(1);
        Enable(polygon, false);
        break;
      case 2: Fall(0); break;
      case 3: Fall(2); break;
      case 4: Fall(0); break;
      default: break;
    }
  }
  if (id == 2 && (car || bot)) {
    // For the car, body 0 has already been released by the switch above.
    if (bot) Fall(0);
    if (!broken_) {
      broken_ = true;
      StartRoutine(BreakOff());
    }
  }
}

engine::Routine TrashCar::BreakOff() {
  co_await engine::Seconds(kBreakOff);
  Enable(capsule, false);
  // The delay counts from here, so the object goes about 5.1 s after the hit.
  scene().Destroy(object(), kGone);
}

// ---- Hay bales

void Hay::OnStart() {
  Invoke("FindCar", 1.5f, [this] {
    if (CarManager* cars = CarManager::instance) carController = cars->currentCar;
    CarController* car = carController.Get();
    // Without a car the count stays at 3, the same as for a car with neither flag.
    ct = car && car->fourWheel ? 5 : car && car->threeWheel ? 4 : 3;
  });
}

void Hay::OnContactBegin(const engine::Contact& contact) {
  // A bike or a car whose front tyre leads its body strikes the bale with the tyre: that
  // bursts it as well, or the bale would stand like a wall in front of the wheel.
  if (!IsCar(contact) && contact.otherCollider->object().tag != tags::kWheel) return;
  if (!hayGrass.empty())
    if (engine::Object* parent = object().parent())
      if (engine::Object* straw = engine::Templates::Instantiate(hayGrass, *parent)) {
        straw->SetPosition(object().Position());
        straw->SetRotation(0.0f);
      }
  // Straw is spawned above this check, so it flies on every touch, while the collider swap and the
  // mission's failure happen once and never for a circleHay bale.
  if (circleHay || burst_) return;
  burst_ = true;
  Enable(boxCollider, false);
  Enable(capsuleCollider, true);
  StartRoutine(LetThrough());
  // The nitro mission is a clean run: a bale struck there ends it.
  if (Menu::isMission && Scenario::instance && Scenario::instance->currentMission == kHayMission)
    if (MissionGame::instance) MissionGame::instance->MissionCompleted(false);
}

engine::Routine Hay::LetThrough() {
  co_await engine::Seconds(0.1f);
  engine::Collider* bale = capsuleCollider.Get();
  CarController* car = carController.Get();
  // A bale struck before FindCar has run has no car yet, and its capsule then stays solid to it.
  if (!bale || !car) co_return;
  auto& world = scene().System<engine::World>();
  for (int i = 0; i < ct && i < static_cast<int>(car->colliders.size()); ++i)
    if (engine::Collider* c = car->colliders[static_cast<size_t>(i)].Get())
      world.IgnoreCollision(*bale, *c);
}

// ---- Fall-through reports

void TestCrash::OnTriggerBegin(engine::Collider& other) {
  if (isCol || !IsCar(other)) return;
  isCol = true;
  engine::Object* s = segment.Get();
  // An active segment means the car fell although the ground piece was there; an inactive or unset
  // one gives the other event.
  engine::analytics::Event(s && s->activeSelf() ? "ColliderCrash" : "SegmentCrash");
}
