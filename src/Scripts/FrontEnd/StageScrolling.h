#pragma once

#include "platform/scene/Component.h"

/// The menu's stage carousel. Here: the stage chosen for the next run.
class StageScrolling : public engine::Component {
 public:
  static inline int selectedStageID = 0;
};
