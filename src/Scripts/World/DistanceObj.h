#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace engine {
class Object;
}

/// Keeps a pickup cheap: its collider and picture are switched on only once the car is near,
/// and off for good once the car has left it behind. A fuel can instead leaves the driving
/// screen's list of cans once the car is well past it.
class DistanceObj : public engine::Component {
 public:
  static constexpr float kFindCar = 2.0f;      ///< seconds before the pickup looks for the car
  static constexpr int kFront = 70;            ///< metres ahead at which it shows
  static constexpr int kBack = 50;             ///< metres behind at which it goes
  static constexpr double kCanPassed = 100.0;  ///< metres behind at which a can is dropped

  engine::Handle<engine::Object> carPosition;
  bool isFuel = false;
  int stateShow = 0;
  bool isInitCar = false;
  int frontDis = 0, backDis = 0;

  /// Whether pictures shown now stay hidden: a result screen is up. Set by the run.
  static inline bool hidePictures = false;

  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Routine FindCar();
  void Switch(bool on);
};
