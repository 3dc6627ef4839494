#pragma once

#include <array>

#include "platform/scene/Component.h"

/// The three daily tasks of the task screen.
class Tasks : public engine::Component {
 public:
  static constexpr int kSlots = 3;
  static constexpr int kKinds = 6;
  static constexpr int kDone = 99;  ///< a slot whose reward was paid

  static inline Tasks* instance = nullptr;

  /// Each slot's state: the task kind 0-5 of its open task, or kDone.
  std::array<int, kSlots> rand{kDone, kDone, kDone};

  /// A stored slot state that is neither a kind nor kDone reads as the nearest kind.
  static int ValidSlotState(int value);

  void OnStart() override;
  void OnDestroy() override;
};
