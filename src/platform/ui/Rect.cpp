/*
 * Works out where an object's box lies on its canvas. PlaceOf climbs to the canvas, and PlaceChild
 * then applies each object's offset, anchors, rotation and scale on the way back down. The result
 * pairs a box in the object's own frame with a matrix to canvas units. Nothing is kept between
 * calls, so each one walks the chain with the current values.
 */
#include "platform/ui/Rect.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Control.h"

namespace engine::ui {
namespace {

glm::mat3 Affine(glm::vec2 translate, float degrees, glm::vec2 scale) {
  const float r = glm::radians(degrees);
  const float c = std::cos(r), s = std::sin(r);
  // Column-major: columns are the images of the x and y axes, then the translation.
  return glm::mat3(glm::vec3(c * scale.x, s * scale.x, 0.0f),
                   glm::vec3(-s * scale.y, c * scale.y, 0.0f), glm::vec3(translate, 1.0f));
}

}  // namespace

void Placement::Corners(glm::vec2 out[4]) const {
  out[0] = ToCanvas(local.min);
  out[1] = ToCanvas({local.max.x, local.min.y});
  out[2] = ToCanvas(local.max);
  out[3] = ToCanvas({local.min.x, local.max.y});
}

Box Placement::CanvasBounds() const {
  glm::vec2 c[4];
  Corners(c);
  // Starts from a real corner, since a zero box would pull the origin into the bounds.
  Box b{c[0], c[0]};
  for (int i = 1; i < 4; ++i) {
    b.min = glm::min(b.min, c[i]);
    b.max = glm::max(b.max, c[i]);
  }
  return b;
}

Rect& Rect::Anchor(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  // With anchor {1, 1} the box's top right corner is placed relative to the parent's top right
  // corner.
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
  return *this;
}

Rect& Rect::Stretch(glm::vec2 min, glm::vec2 max, float left, float bottom, float right,
                    float top) {
  anchorMin = min;
  anchorMax = max;
  pivot = {0.5f, 0.5f};
  // Left 10 and right 30 across a parent 200 wide give a width of 160 and a shift of -10, so the
  // box runs from 10 to 170.
  sizeDelta = {-(left + right), -(bottom + top)};
  anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  return *this;
}

glm::vec2 Rect::Size() const { return Place().local.Size(); }

Placement Rect::Place() const { return PlaceOf(object()); }

glm::vec4 Rect::ScreenBox() const {
  const Canvas* canvas = object().GetInParent<Canvas>();
  if (!canvas) return {0, 0, 0, 0};
  return ScreenBoxOf(*canvas, Place());
}

Placement PlaceChild(const Placement& parent, const Object& object) {
  glm::vec2 offset{float(object.localPosition.x), float(object.localPosition.y)};
  // Only direct children add the offset; deeper ones inherit it through the matrix, and the
  // control's own box stays put.
  if (const Object* up = object.parent())
    if (const Control* control = up->Get<Control>()) offset += control->ContentOffset();
  const glm::vec2 scale{object.localScale.x, object.localScale.y};

  Placement out;
  const Rect* rect = object.Get<Rect>();
  // An object without a Rect shares its parent's box but still applies its own position, rotation
  // and scale.
  if (!rect) {
    out.local = parent.local;
    out.toCanvas = parent.toCanvas * Affine(offset, object.localRotation, scale);
    return out;
  }
  const glm::vec2 parentSize = parent.local.Size();
  const glm::vec2 anchorLo = parent.local.min + rect->anchorMin * parentSize;
  const glm::vec2 anchorHi = parent.local.min + rect->anchorMax * parentSize;
  // Where the anchors coincide, sizeDelta is the size itself; where they lie apart, it is added to
  // a span that grows with the parent.
  const glm::vec2 size = (anchorHi - anchorLo) + rect->sizeDelta;
  const glm::vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * rect->pivot + rect->anchoredPosition;
  // Puts the pivot at the own frame's origin, so rotation and scale work about it.
  out.local.min = -rect->pivot * size;
  out.local.max = (glm::vec2(1.0f) - rect->pivot) * size;
  out.toCanvas = parent.toCanvas * Affine(pivotAt + offset, object.localRotation, scale);
  return out;
}

Placement PlaceOf(const Object& object) {
  // A canvas ends the climb even if it has a parent. A chain that ends without one starts from a
  // default Placement.
  if (const Canvas* canvas = object.Get<Canvas>()) return canvas->RootPlacement();
  const Object* parent = object.parent();
  if (!parent) return {};
  return PlaceChild(PlaceOf(*parent), object);
}

}  // namespace engine::ui
