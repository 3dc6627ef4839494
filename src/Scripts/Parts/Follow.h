#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Object.h"

/// The invisible point that trails the run car smoothly; the follow camera tracks it, so a
/// bump in the road does not shake the view.
class Follow : public engine::Component {
 public:
  static constexpr float kCatchUp = 8.0f;  ///< share of the gap closed per second of frame time

  static inline Follow* instance = nullptr;
  /// Freezes the point where it is: a restart holds the view while the cars change.
  static inline bool stop = false;

  engine::Handle<engine::Object> car;  ///< the run car; unset between runs
  glm::dvec2 destPoint{0.0, 0.0};      ///< the car's position in the last frame

  /// Moves the point toward the car by one frame of `dt` seconds.
  void Step(float dt);

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;
};
