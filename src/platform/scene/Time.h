#pragma once

#include <cstdint>

namespace engine {

/// Frame and physics clocks. The loop fills these; everything reads them. Scaled values stop
/// while `timeScale` is 0, which is how the game pauses.
struct Time {
  static constexpr float kFixedDelta = 1.0f / 120.0f;  ///< seconds of one physics step
  static constexpr int kMaxCatchUpSteps = 8;           ///< physics steps at most per frame

  static inline float timeScale = 1.0f;
  static inline float delta = 0.0f;          ///< scaled seconds of this frame
  static inline float unscaledDelta = 0.0f;  ///< real seconds of this frame
  static inline double time = 0.0;           ///< scaled seconds since launch
  static inline double unscaledTime = 0.0;   ///< real seconds since launch
  static inline double fixedTime = 0.0;      ///< scaled seconds of physics stepped
  static inline float interpolation = 0.0f;  ///< share of a step that drawing lies past physics
  static inline int64_t frameCount = 0;
  static inline int targetFrameRate = 60;
  static inline int refreshRate = 60;  ///< of the screen, filled by the window

  static void Reset() {
    timeScale = 1.0f;
    delta = unscaledDelta = 0.0f;
    time = unscaledTime = fixedTime = 0.0;
    interpolation = 0.0f;
    frameCount = 0;
  }
};

}  // namespace engine
