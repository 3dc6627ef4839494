#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace engine {

class Object;

namespace ui {

/// An axis-aligned box in some frame: `min` is the lower left corner (y is up).
struct Box {
  glm::vec2 min{0.0f, 0.0f};
  glm::vec2 max{0.0f, 0.0f};
  glm::vec2 Size() const { return max - min; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

/// Where an object of a UI tree lies: the matrix from its own frame to canvas units, and its
/// box in its own frame. Canvas units have their origin at the lower left of the canvas and y up.
struct Placement {
  glm::mat3 toCanvas{1.0f};
  Box local;
  glm::vec2 ToCanvas(glm::vec2 p) const { return glm::vec2(toCanvas * glm::vec3(p, 1.0f)); }
  glm::vec2 FromCanvas(glm::vec2 p) const {
    return glm::vec2(glm::inverse(toCanvas) * glm::vec3(p, 1.0f));
  }
  /// The four corners in canvas units: lower left, lower right, upper right, upper left.
  void Corners(glm::vec2 out[4]) const;
  /// The axis-aligned bounds of the corners in canvas units.
  Box CanvasBounds() const;
  bool Contains(glm::vec2 canvasPoint) const { return local.Contains(FromCanvas(canvasPoint)); }
};

/// The rectangle of a UI object, anchored to its parent's rectangle, in canvas units.
/// The anchors are fractions of the parent (0-1); when they differ the box stretches with the
/// parent. The pivot (0-1 of the own box) is where `anchoredPosition` puts it, relative to the
/// point between the anchors, and what rotation and scale turn about. The object's transform
/// (local position, rotation, scale) applies on top, so clips that slide, spin or pop a window
/// work on laid-out controls. An object without a Rect spans its parent's box.
class Rect : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};  ///< canvas units added to the anchored span

  /// Fixed size about an anchor point: anchors both at `anchor`, pivot there too.
  Rect& Anchor(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
  /// Stretches between the anchors with the edges inset (positive insets shrink the box).
  Rect& Stretch(glm::vec2 min = {0, 0}, glm::vec2 max = {1, 1}, float left = 0, float bottom = 0,
                float right = 0, float top = 0);

  /// The size in the own frame, in canvas units.
  glm::vec2 Size() const;
  /// The placement of this object on its canvas, worked out from the tree now.
  Placement Place() const;
  /// The bounds of the box on screen, in window pixels (origin top left): x, y, w, h.
  glm::vec4 ScreenBox() const;
};

/// The placement of any object of a UI tree (with or without a Rect) under its canvas.
Placement PlaceOf(const Object& object);
/// The placement of `object` given that of its parent; the step the draw pass takes per child.
Placement PlaceChild(const Placement& parent, const Object& object);

}  // namespace ui
}  // namespace engine
