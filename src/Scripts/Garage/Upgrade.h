#pragma once

#include <vector>

#include "platform/scene/Component.h"

/// The tuning screen. It owns every car's level of each upgrade kind, indexed by car id; a new
/// car starts at level 1.
class Upgrade : public engine::Component {
 public:
  static constexpr int kKinds = 10;
  /// The highest level a car can hold: the longest ladder has ten cells, and a free level
  /// given at the top of a ladder may go past it.
  static constexpr int kMaxLevel = 20;

  static inline Upgrade* instance = nullptr;

  std::vector<int> motor, suspension, tire, wd, rotate, stability, downForce, bigTire, transmission,
      fuel;

  void OnCreate() override;
  void OnDestroy() override;
};
