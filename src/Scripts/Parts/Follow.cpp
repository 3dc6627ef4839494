/*
 * Moves the point a share of its remaining gap to the car each frame.
 */
#include "Scripts/Parts/Follow.h"

#include <algorithm>

#include "platform/scene/Time.h"

void Follow::OnCreate() { instance = this; }

void Follow::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Follow::OnFrame() { Step(engine::Time::delta); }

void Follow::Step(float dt) {
  engine::Object* target = car.Get();
  if (!target || stop) return;
  destPoint = target->Position();
  // A 0.05 second frame closes 0.4 of the gap; from 0.125 seconds up the clamp lands on the car
  // instead of overshooting.
  const double t = std::clamp(kCatchUp * dt, 0.0f, 1.0f);
  const glm::dvec2 here = object().Position();
  object().SetPosition(here + (destPoint - here) * t);
}
