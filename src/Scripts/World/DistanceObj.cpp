/*
 * Switches a pickup on and off by its distance along x from the car, which is looked up once after
 * a delay; until it is found, nothing changes. stateShow only moves forward, so each switch
 * happens once.
 */
#include "Scripts/World/DistanceObj.h"

#include "Scripts/World/FuelCans.h"
#include "Scripts/World/Tags.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

void DistanceObj::OnStart() {
  frontDis = kFront;
  backDis = kBack;
  StartRoutine(FindCar());
}

engine::Routine DistanceObj::FindCar() {
  co_await engine::Seconds(kFindCar);
  carPosition = scene().FindWithTag(tags::kCar);
  if (carPosition) isInitCar = true;
}

void DistanceObj::Switch(bool on) {
  if (auto* c = object().GetInChildren<engine::CircleCollider>(true)) c->SetEnabled(on);
  if (auto* s = object().GetInChildren<engine::SpriteRenderer>(true))
    s->SetEnabled(on && !hidePictures);
}

void DistanceObj::OnFrame() {
  const engine::Object* car = carPosition.Get();
  if (!isInitCar || !car) return;
  // Positive while the car has yet to arrive: pickup at 100, car at 40 gives 60, under 70, so it
  // shows.
  const double ahead = object().Position().x - car->Position().x;
  if (isFuel) {
    if (stateShow == 0 && -ahead > kCanPassed) {
      stateShow = 1;
      fuelcans::Remove(object());
    }
    return;
  }
  if (stateShow == 0 && ahead < frontDis) {
    Switch(true);
    stateShow = 1;
  }
  // Not an else: a pickup already 60 metres behind passes through both states in one frame and
  // ends up off.
  if (stateShow == 1 && ahead < -backDis) {
    Switch(false);
    stateShow = 2;
  }
}
