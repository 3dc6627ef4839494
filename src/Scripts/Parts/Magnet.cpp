/*
 * Sets the trigger circle's radius to startRadius plus step per level, so with the defaults level
 * 4 gives 2 + 3 * 4 = 14.
 */
#include "Scripts/Parts/Magnet.h"

#include "Scripts/Vehicle/CarController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Object.h"

void Magnet::Init() {
  if (!car) car = object().GetInParent<CarController>();
  circleCollider = object().Get<engine::CircleCollider>();
  if (!circleCollider) return;
  const int level = car ? car->Part(kSlot).level : 0;
  circleCollider->Set(startRadius + step * static_cast<float>(level), circleCollider->Offset());
}
