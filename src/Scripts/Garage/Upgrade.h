#pragma once

#include <vector>

#include "platform/scene/Component.h"

/// The tuning screen. It owns every car's level of each upgrade kind, indexed by car id; a new
/// car starts at level 1.
class Upgrade : public engine::Component {
 public:
  static constexpr int kKinds = 10;
  static constexpr int kMaxLevel = 10;  ///< the longest ladder of the tuning screen

  static inline Upgrade* instance = nullptr;

  std::vector<int> motor, suspension, tire, wd, rotate, stability, downForce, bigTire, transmission,
      fuel;

  void OnCreate() override;
  void OnDestroy() override;
};
