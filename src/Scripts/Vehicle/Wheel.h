#pragma once

#include <array>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class CarController;

/// A wheel of the player's car: its ground flag, lava, the cliff fall and the wheelie timer.
class Wheel : public engine::Component {
 public:
  static constexpr float kLavaDamping = 3.0f;
  /// The cliff fall was reported in this run.
  static inline bool isCliff = false;

  engine::Handle<CarController> carController;
  bool backWheel = false;  ///< the rear wheel; false for the front one
  bool startTime = false;  ///< the wheelie timer runs
  float goatTime = 0.0f;   ///< seconds of the current wheelie
  bool collis = false;     ///< the last contact change was with a bridge
  std::array<bool, 3> isCheck{false, false, false};
  /// Road pieces this wheel touches now: it is on the ground while any is, so rolling over the
  /// seam between two pieces neither lands nor lifts it.
  int groundPieces = 0;

  void OnStart() override;
  void OnFrame() override;
  void OnContactBegin(const engine::Contact& contact) override;
  void OnContactEnd(const engine::Contact& contact) override;
  void OnTriggerBegin(engine::Collider& other) override;
  void OnTriggerEnd(engine::Collider& other) override;

 private:
  void SetLavaDamping(float damping);
  void FallIntoCliff();
};
