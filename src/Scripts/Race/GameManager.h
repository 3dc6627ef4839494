#pragma once

#include <vector>

#include "platform/scene/Component.h"

/// The life of a run. Here: each stage's progress along the ladder of distance targets.
class GameManager : public engine::Component {
 public:
  /// Distance in metres of each target level, one ladder for all endless stages.
  std::vector<int> targetDistance;
  /// Index of each stage's current target on the ladder, by stage id.
  std::vector<int> curTargetDistance;
};
