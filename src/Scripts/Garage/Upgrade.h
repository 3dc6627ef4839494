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

  static constexpr int kCars = 32;
  /// Levels before the first stored record: every car at level 1 in every kind.
  std::vector<int> motor = Fresh(), suspension = Fresh(), tire = Fresh(), wd = Fresh(),
                   rotate = Fresh(), stability = Fresh(), downForce = Fresh(), bigTire = Fresh(),
                   transmission = Fresh(), fuel = Fresh();

  static std::vector<int> Fresh() { return std::vector<int>(kCars, 1); }

  void OnCreate() override;
  void OnDestroy() override;
};
