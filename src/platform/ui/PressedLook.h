#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace engine::ui {

/// Swaps an image's picture while the control above it is held: a button's face loses its lip
/// and sits lower when pressed.
class PressedLook : public Component {
 public:
  PressedLook(std::string normal, std::string pressed)
      : normal_(std::move(normal)), pressed_(std::move(pressed)) {}
  void OnLateFrame() override;
  /// Changes both pictures, as a tab does when it becomes the selected one; shown at once.
  void SetLook(std::string normal, std::string pressed);

 private:
  std::string normal_;
  std::string pressed_;
  bool shownPressed_ = false;
};

}  // namespace engine::ui
