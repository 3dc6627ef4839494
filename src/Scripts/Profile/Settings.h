#pragma once

#include "platform/scene/Component.h"

/// The settings panel's music and sound switches.
class Settings : public engine::Component {
 public:
  static inline bool noSound = false;  ///< sound effects are off
  static inline bool noMusic = false;  ///< music is off
};
