#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Handle.h"
#include "platform/ui/Control.h"
#include "platform/ui/Rect.h"

namespace engine::ui {

/// A window onto a larger content rectangle that a finger drags. It clips the content to its
/// own box; after a release the content glides on and slows down, and past an edge it either
/// stops (clamped) or stretches and springs back (elastic). Carousels read and set the
/// velocity to snap to a card. It runs on real time, so it scrolls in a paused game.
class ScrollView : public Control {
 public:
  enum class Edges { Elastic, Clamped, Unrestricted };

  engine::Handle<Rect> content;  ///< the child that moves; its box is what scrolls
  bool horizontal = true;
  bool vertical = true;
  Edges edges = Edges::Elastic;
  bool inertia = true;
  /// Share of the speed kept after one second of gliding (0.135 loses most of it in a second).
  float decelerationRate = 0.135f;
  float elasticity = 0.1f;  ///< seconds the spring back takes, roughly

  /// Content speed in canvas units per second.
  glm::vec2 Velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 v) { velocity_ = v; }
  bool Dragging() const { return Pressed() > 0; }
  /// Where the content stands: 0 at the left or bottom edge, 1 at the right or top one.
  glm::vec2 NormalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 p);
  /// How far the content lies outside the allowed range (0 when inside).
  glm::vec2 Overshoot() const;

  bool PassesDrags() const override { return false; }
  void OnLateFrame() override;

 protected:
  void OnPress(const Pointer& p) override;
  void OnDrag(const Pointer& p) override;
  void OnRelease(const Pointer& p, bool inside) override;
  void OnCancel(int64_t finger) override;

 private:
  /// Range of the content's anchored position on each axis, and the offset beyond it.
  glm::vec2 OffsetOutside(glm::vec2 anchored) const;
  glm::vec2 ContentMin() const;  ///< content box corner in the view's frame, lower left
  glm::vec2 Lock(glm::vec2 d) const;

  glm::vec2 velocity_{0.0f};
  glm::vec2 dragStartContent_{0.0f};
  glm::vec2 dragStartPointer_{0.0f};
  glm::vec2 lastPointer_{0.0f};
  glm::vec2 previous_{0.0f};  ///< content position at the last frame
  glm::vec2 springVelocity_{0.0f};
};

}  // namespace engine::ui
