#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace engine {
class CircleCollider;
}
class CarController;

/// The coin magnet: a trigger around the car that grows with the part's level.
class Magnet : public engine::Component {
 public:
  static constexpr int kSlot = 0;

  engine::Handle<engine::CircleCollider> circleCollider;
  float step = 3.0f;  ///< metres of radius per level
  engine::Handle<CarController> car;
  float startRadius = 2.0f;  ///< metres at level 0

  /// Sets the trigger's radius from the part's level.
  void Init();
  void OnStart() override { Init(); }
};
