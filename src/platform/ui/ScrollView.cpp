/*
 * Turns finger drags into movement of the content's anchored position and lets it glide or spring
 * back after the release. OnPress records where the content and the finger stood, OnDrag places
 * the content from those two points, and OnLateFrame measures the speed during the drag and spends
 * it afterwards. OffsetOutside is the edge test they share: it returns the correction that brings
 * the content back, so its sign is opposite to the overshoot.
 */
#include "platform/ui/ScrollView.h"

#include <cmath>

#include "platform/scene/Object.h"
#include "platform/scene/Time.h"

namespace engine::ui {
namespace {

constexpr float kStopSpeed = 1.0f;        // canvas units per second under which gliding ends
constexpr float kVelocityFollow = 10.0f;  // how fast the drag speed follows the finger, 1/s
constexpr float kRubber = 0.55f;          // stiffness of the stretch past an edge while dragging

// Past an edge the content follows the finger less the further it goes, never past a view.
float RubberDelta(float over, float viewSize) {
  // A view of no size would divide by zero below. With a view of 400, going 100 past the edge
  // gives 1 - 1/1.1375, about 0.121 of the view, so a stretch of 48.
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - 1.0f / (std::fabs(over) * kRubber / viewSize + 1.0f)) * viewSize *
         (over < 0.0f ? -1.0f : 1.0f);
}

// Moves toward the target like a critically damped spring and leaves the new speed in `velocity`,
// which the caller must pass in again next frame. `decay` approximates exp(-x). With a smooth time
// of 0.1, a frame of 1/60 s and no starting speed, a distance of 100 shrinks to about 95.6.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  return target + (change + temp) * decay;
}

}  // namespace

glm::vec2 ScrollView::ContentMin() const {
  if (!content) return {0.0f, 0.0f};
  const Placement view{glm::mat3(1.0f), PlaceOf(object()).local};
  return PlaceChild(view, content->object()).CanvasBounds().min;
}

glm::vec2 ScrollView::OffsetOutside(glm::vec2 anchored) const {
  if (!content) return {0.0f, 0.0f};
  const Box view = PlaceOf(object()).local;
  // The box is measured where the content stands now and then moved by the difference, so a
  // position can be tested without writing it to the content.
  const glm::vec2 shift = anchored - content->anchoredPosition;
  const Placement viewPlace{glm::mat3(1.0f), view};
  Box box = PlaceChild(viewPlace, content->object()).CanvasBounds();
  box.min += shift;
  box.max += shift;
  glm::vec2 off{0.0f};
  for (int axis = 0; axis < 2; ++axis) {
    const float lo = box.min[axis], hi = box.max[axis];
    // Content that fits must lie inside the view; larger content must cover it, so the tests turn
    // round. With a view of 0 to 100, content at 20 to 320 gives -20 and content at -10 to 40
    // gives 10.
    if (hi - lo <= view.max[axis] - view.min[axis]) {
      if (lo < view.min[axis]) off[axis] = view.min[axis] - lo;
      if (hi > view.max[axis]) off[axis] = view.max[axis] - hi;
    } else {
      if (lo > view.min[axis]) off[axis] = view.min[axis] - lo;
      if (hi < view.max[axis]) off[axis] = view.max[axis] - hi;
    }
  }
  // A locked axis reports no correction, so it is neither clamped nor sprung.
  if (!horizontal) off.x = 0.0f;
  if (!vertical) off.y = 0.0f;
  return off;
}

glm::vec2 ScrollView::Overshoot() const {
  return content ? OffsetOutside(content->anchoredPosition) : glm::vec2(0.0f);
}

glm::vec2 ScrollView::Lock(glm::vec2 d) const {
  return {horizontal ? d.x : 0.0f, vertical ? d.y : 0.0f};
}

glm::vec2 ScrollView::NormalizedPosition() const {
  if (!content) return {0.0f, 0.0f};
  const Box view = PlaceOf(object()).local;
  const Placement viewPlace{glm::mat3(1.0f), view};
  const Box box = PlaceChild(viewPlace, content->object()).CanvasBounds();
  glm::vec2 out{0.0f};
  for (int axis = 0; axis < 2; ++axis) {
    // Content 300 wide in a view of 100 has 200 of room; with its left edge at -50 the result is
    // 0.25. Content that fits reads 0.
    const float room = box.Size()[axis] - view.Size()[axis];
    out[axis] = room > 0.0f ? (view.min[axis] - box.min[axis]) / room : 0.0f;
  }
  return out;
}

void ScrollView::SetNormalizedPosition(glm::vec2 p) {
  if (!content) return;
  const Box view = PlaceOf(object()).local;
  const Placement viewPlace{glm::mat3(1.0f), view};
  const Box box = PlaceChild(viewPlace, content->object()).CanvasBounds();
  for (int axis = 0; axis < 2; ++axis) {
    const float room = box.Size()[axis] - view.Size()[axis];
    if (room <= 0.0f) continue;
    const float wantMin = view.min[axis] - p[axis] * room;
    // Only the difference is added, because the anchored position and the box's corner are
    // different points of the content.
    content->anchoredPosition[axis] += wantMin - box.min[axis];
  }
  // A glide left running would carry the content off the place just set.
  velocity_ = {0.0f, 0.0f};
}

void ScrollView::OnPress(const Pointer& p) {
  if (!content || Pressed() > 1) return;
  velocity_ = {0.0f, 0.0f};
  springVelocity_ = {0.0f, 0.0f};
  dragStartContent_ = content->anchoredPosition;
  previous_ = dragStartContent_;
  const Placement place = PlaceOf(object());
  dragStartPointer_ = place.FromCanvas(p.start);
  lastPointer_ = dragStartPointer_;
}

void ScrollView::OnDrag(const Pointer& p) {
  if (!content) return;
  const Placement place = PlaceOf(object());
  const glm::vec2 local = place.FromCanvas(p.position);
  lastPointer_ = local;
  // Counted from the start of the press rather than the last move, so the stretch below never
  // builds on an earlier stretch.
  glm::vec2 pos = dragStartContent_ + Lock(local - dragStartPointer_);
  const glm::vec2 off = OffsetOutside(pos);
  if (edges == Edges::Clamped) {
    pos += off;
  } else if (edges == Edges::Elastic) {
    // `off` pulls all the way back to the edge and RubberDelta gives part of it away again: 100
    // past a view of 400 ends 48 past.
    const glm::vec2 viewSize = place.local.Size();
    for (int axis = 0; axis < 2; ++axis)
      if (off[axis] != 0.0f) pos[axis] += off[axis] - RubberDelta(off[axis], viewSize[axis]);
  }
  content->anchoredPosition = pos;
}

void ScrollView::OnRelease(const Pointer&, bool) {
  if (!inertia) velocity_ = {0.0f, 0.0f};
}

void ScrollView::OnCancel(int64_t) {
  if (!inertia) velocity_ = {0.0f, 0.0f};
}

void ScrollView::OnLateFrame() {
  if (!content) return;
  const float dt = Time::unscaledDelta;
  if (dt <= 0.0f) return;
  glm::vec2 pos = content->anchoredPosition;
  if (Dragging()) {
    // The speed the finger gives follows its moves smoothly, so a fling after a short stop is slow.
    const glm::vec2 now = (pos - previous_) / dt;
    // At 60 frames a second each frame takes in a sixth of the difference; the cap keeps frames
    // longer than 0.1 s from overshooting the measured speed.
    velocity_ += (now - velocity_) * std::min(1.0f, dt * kVelocityFollow);
    previous_ = pos;
    return;
  }
  const glm::vec2 off = OffsetOutside(pos);
  for (int axis = 0; axis < 2; ++axis) {
    if (edges == Edges::Elastic && off[axis] != 0.0f) {
      float& spring = springVelocity_[axis];
      // The spring takes over the glide's speed, so a fling that crosses the edge runs on smoothly
      // before it turns back.
      if (spring == 0.0f) spring = velocity_[axis];
      pos[axis] = SmoothDamp(pos[axis], pos[axis] + off[axis], spring, elasticity, dt);
      velocity_[axis] = std::fabs(spring) < kStopSpeed ? 0.0f : spring;
      if (velocity_[axis] == 0.0f) spring = 0.0f;
      continue;
    }
    springVelocity_[axis] = 0.0f;
    if (inertia) {
      // The power of `dt` makes the slowdown independent of the frame rate: 1000 units per second
      // become 135 after one second, however it is divided.
      velocity_[axis] *= std::pow(decelerationRate, dt);
      if (std::fabs(velocity_[axis]) < kStopSpeed) velocity_[axis] = 0.0f;
      pos[axis] += velocity_[axis] * dt;
    } else {
      velocity_[axis] = 0.0f;
    }
  }
  if (edges == Edges::Clamped) {
    // Tested again after the glide, since this frame's step may have crossed the edge.
    const glm::vec2 back = OffsetOutside(pos);
    for (int axis = 0; axis < 2; ++axis)
      if (back[axis] != 0.0f) {
        pos[axis] += back[axis];
        velocity_[axis] = 0.0f;
      }
  }
  content->anchoredPosition = pos;
  previous_ = content->anchoredPosition;
}

}  // namespace engine::ui
