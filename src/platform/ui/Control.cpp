/*
 * Tracks which fingers hold a control and turns their events into hooks that `Button` and `Hold`
 * override. Moves, releases and cancels count only for a finger that `Down` accepted.
 */
#include "platform/ui/Control.h"

#include <algorithm>

namespace engine::ui {

bool Control::IsHeld(int64_t finger) const {
  return std::find(fingers_.begin(), fingers_.end(), finger) != fingers_.end();
}

Color Control::StateTint() const {
  if (!interactable) return disabledTint;
  return fingers_.empty() ? normalTint : pressedTint;
}

void Control::Down(const Pointer& p) {
  if (!interactable || IsHeld(p.id)) return;
  fingers_.push_back(p.id);
  OnPress(p);
}

void Control::Move(const Pointer& p) {
  if (IsHeld(p.id)) OnDrag(p);
}

void Control::Up(const Pointer& p, bool inside) {
  if (!IsHeld(p.id)) return;
  // The finger is removed before the hook runs, so the hook sees only those still down.
  std::erase(fingers_, p.id);
  // A control disabled during a press still gets its release, but as if outside, so a `Button`
  // does not click.
  OnRelease(p, inside && interactable);
}

void Control::Cancel(int64_t finger) {
  if (!IsHeld(finger)) return;
  std::erase(fingers_, finger);
  OnCancel(finger);
}

void Control::CancelAll() {
  while (!fingers_.empty()) Cancel(fingers_.back());
}

glm::vec2 Button::ContentOffset() const {
  return Pressed() > 0 ? glm::vec2(0.0f, -kSink) : glm::vec2(0.0f);
}

void Button::OnRelease(const Pointer&, bool inside) {
  // With two fingers down, lifting the first does nothing; lifting the last one inside clicks
  // once.
  if (!inside || Pressed() > 0) return;
  ++clicks_;
  if (onClick) onClick();
}

glm::vec2 Hold::ContentOffset() const {
  return IsDown() ? glm::vec2(0.0f, -Button::kSink) : glm::vec2(0.0f);
}

void Hold::OnPress(const Pointer&) {
  if (Pressed() == 1 && onPress) onPress();
}

void Hold::OnRelease(const Pointer&, bool) { LastOff(); }

void Hold::OnCancel(int64_t) { LastOff(); }

// Release and cancel both end here, so `onRelease` runs once the last finger is gone, however it
// left.
void Hold::LastOff() {
  if (Pressed() == 0 && onRelease) onRelease();
}

}  // namespace engine::ui
