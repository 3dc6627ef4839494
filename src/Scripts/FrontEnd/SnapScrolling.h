#pragma once

#include "platform/scene/Component.h"

/// The menu's car carousel. Here: the car chosen for the next run.
class SnapScrolling : public engine::Component {
 public:
  static inline int selectedCarID = 0;
};
