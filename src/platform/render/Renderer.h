#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "platform/render/Draw.h"
#include "platform/scene/Color.h"

namespace engine {

class Object;
class Scene;

/// A world rectangle, for culling and for what a sprite covers.
struct Bounds {
  glm::dvec2 min{0.0, 0.0};
  glm::dvec2 max{0.0, 0.0};
  glm::dvec2 Center() const { return (min + max) * 0.5; }
  glm::dvec2 Size() const { return max - min; }
  bool Overlaps(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

/// How the world maps onto the screen this frame: an orthographic view of `halfHeight` world
/// units above and below `center`, on a screen of `screen` pixels.
struct View {
  glm::dvec2 center{0.0, 0.0};
  float halfHeight = 5.0f;
  glm::vec2 screen{1280.0f, 720.0f};

  float PixelsPerUnit() const { return screen.y / (2.0f * halfHeight); }
  glm::vec2 WorldToScreen(glm::dvec2 world) const;
  glm::dvec2 ScreenToWorld(glm::vec2 pixels) const;
  Bounds Visible() const;
};

/// A 2D placement (position, rotation in degrees counter-clockwise, scale) as drawing sees it:
/// bodies moved by physics are placed between their last two steps.
struct Pose {
  glm::dvec2 position{0.0, 0.0};
  float rotation = 0.0f;
  glm::vec2 scale{1.0f, 1.0f};

  glm::dvec2 Apply(glm::vec2 local) const;
};

/// What a physics body offers drawing: its pose interpolated between the last two steps. A
/// component that implements it sets the drawn pose of its object and of the children below.
class DrawnPose {
 public:
  virtual ~DrawnPose() = default;
  /// False when no interpolated pose is at hand (the body has not stepped yet).
  virtual bool InterpolatedPose(glm::dvec2& position, float& rotation) const = 0;
};

/// The drawn placement of an object: its transform, with interpolated bodies on the way up.
Pose DrawPoseOf(const Object& object);

/// A component drawn in the world through the active camera. Sorted by `sortingLayer`, then
/// `orderInLayer`, then creation order.
class WorldDrawable {
 public:
  virtual ~WorldDrawable() = default;
  virtual void DrawWorld(DrawList& list, const View& view) = 0;
  int sortingLayer = 0;
  int orderInLayer = 0;
};

/// A component drawn in screen pixels after the world (the UI canvas, the vignette), in rising
/// `ScreenOrder`, then creation order.
class ScreenDrawable {
 public:
  virtual ~ScreenDrawable() = default;
  virtual void DrawScreen(DrawList& list, glm::vec2 screenSize) = 0;
  virtual int ScreenOrder() const { return 0; }
};

/// Draws the current frame of a scene.
class Renderer {
 public:
  /// The drawable size in pixels: the open window's, or what a test set.
  static glm::vec2 ScreenSize();
  static void SetScreenSize(glm::vec2 pixels);

  using PassId = int;
  /// Screen drawing that is not a component (overlays, tools), run among the screen
  /// drawables by `order`.
  static PassId AddScreenPass(int order, std::function<void(DrawList&, glm::vec2)> draw);
  static void RemoveScreenPass(PassId id);

  /// The view of the scene's active camera (the first live `Camera`), or a default view.
  static View ViewOf(Scene& scene);
  /// Fills `list` with the scene's frame: world drawables sorted and through the camera, then
  /// the screen drawables and passes. Sends nothing.
  static void Build(Scene& scene, DrawList& list);
  /// Clears to the camera's background, builds and sends the frame to the open window. Returns
  /// the number of draw calls made. Call `Window::Present` afterwards.
  static int Render(Scene& scene);
  /// The background colour the last `Render` cleared to.
  static Color LastBackground();
};

}  // namespace engine
