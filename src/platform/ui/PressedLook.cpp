/*
 * Compares the hold state of the control above with shownPressed_ on each late frame and changes
 * the picture on its own object only when they differ, while SetLook applies new pictures without
 * waiting for a change.
 */
#include "platform/ui/PressedLook.h"

#include "platform/scene/Object.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

namespace engine::ui {

void PressedLook::OnLateFrame() {
  const Control* control = object().GetInParent<Control>();
  const bool pressed = control && control->Pressed() > 0;
  if (pressed == shownPressed_) return;
  shownPressed_ = pressed;
  if (Image* image = object().Get<Image>()) image->SetSprite(pressed ? pressed_ : normal_);
}

void PressedLook::SetLook(std::string normal, std::string pressed) {
  normal_ = std::move(normal);
  pressed_ = std::move(pressed);
  if (Image* image = object().Get<Image>()) image->SetSprite(shownPressed_ ? pressed_ : normal_);
}

}  // namespace engine::ui
