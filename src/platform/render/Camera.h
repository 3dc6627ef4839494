#pragma once

#include <glm/glm.hpp>

#include "platform/render/Renderer.h"
#include "platform/scene/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace engine {

class Object;
class Scene;

/// An orthographic view of the world from its object's position. Of the scene's live cameras
/// the one of the highest depth draws, the first of them on a tie: a close-up switched on over
/// the main camera takes the screen while it is on.
class Camera : public Component {
 public:
  float size = 5.0f;  ///< half the view's height in world units
  Color background = Color::Hex(0x8ec9e8);
  int depth = 0;

  /// The camera that draws the current scene, or null.
  static Camera* Main();
  /// The camera that draws `scene`: the live one of the highest depth, or null.
  static Camera* Drawing(Scene& scene);
  /// The view it gives on the current screen.
  View GetView() const;
  glm::dvec2 ScreenToWorld(glm::vec2 pixels) const { return GetView().ScreenToWorld(pixels); }
  glm::vec2 WorldToScreen(glm::dvec2 world) const { return GetView().WorldToScreen(world); }
};

/// Moves its object's camera after a target each frame, late (after the target has moved), and
/// eases the camera's size to the lens size. Disabling it leaves the camera where it is.
class FollowCamera : public Component {
 public:
  Handle<Object> target;
  glm::vec2 targetOffset{0.0f, 0.0f};  ///< world units added to the target's position
  float lensSize = 5.0f;               ///< the size the camera eases to
  /// How fast the camera closes on the target, per second (0 snaps). The share closed in a
  /// frame is 1 − e^(−smoothing × dt), the same at any frame rate.
  float smoothing = 0.0f;
  float lensSmoothing = 0.0f;  ///< the same for the size

  /// Puts the camera on the target and at the lens size at once.
  void Snap();
  void OnLateFrame() override;

 private:
  void Follow(float dt);
};

}  // namespace engine
