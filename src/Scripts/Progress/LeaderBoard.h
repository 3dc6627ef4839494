#pragma once

#include "platform/scene/Component.h"

/// Talks to the game server: player id, leaderboard profile, ratings, trial times and the
/// cloud copy of the profile.
class LeaderBoard : public engine::Component {
 public:
  /// Set when the start-up restore has finished or failed; never cleared. The loading screen
  /// waits for it.
  static inline bool isLoad = false;
};
