#pragma once

/// Build indexes of the game's two scenes.
namespace scenes {
inline constexpr int kLoadingScene = 0;
inline constexpr int kMainScene = 1;
}  // namespace scenes
