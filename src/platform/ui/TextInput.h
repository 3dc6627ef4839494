#pragma once

#include <functional>
#include <string>

#include "platform/scene/Handle.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine::ui {

/// A field a player types into (a name for the leaderboard): a tap gives it focus, typed text
/// goes in up to `maxLength` characters, backspace takes the last one out, and a blinking caret
/// stands after the text while it has focus. What is typed is always shown as plain text.
class TextInput : public Control {
 public:
  static constexpr float kBlinkSeconds = 0.5f;
  static constexpr float kCaretWidth = 3.0f;  ///< canvas units

  engine::Handle<Text> label;  ///< where the text shows; made on a child when left unset
  int maxLength = 16;          ///< characters (not bytes)
  std::string placeholder;     ///< shown faded while empty and unfocused
  std::function<void(const std::string&)> onChanged;
  std::function<void(const std::string&)> onSubmit;  ///< when focus leaves

  const std::string& Value() const { return value_; }
  void SetValue(std::string value);
  bool HasFocus() const { return focused_; }
  bool CaretShown() const;

  // The input routing calls these.
  void SetFocused(bool focused);
  void Type(const std::string& utf8);
  void Backspace();

  void OnCreate() override;
  void OnLateFrame() override;

 protected:
  void OnPress(const Pointer& p) override;

 private:
  void Show();
  std::string value_;
  bool focused_ = false;
  double focusTime_ = 0.0;
  engine::Handle<Image> caret_;
};

/// A value dragged along a bar between `min` and `max`. The fill and the handle are children
/// whose anchors follow the value.
class Slider : public Control {
 public:
  float min = 0.0f;
  float max = 1.0f;
  bool vertical = false;
  bool wholeNumbers = false;
  engine::Handle<Rect> fillRect;    ///< stretched from the start to the value
  engine::Handle<Rect> handleRect;  ///< anchored at the value
  std::function<void(float)> onValueChanged;

  float Value() const { return value_; }
  void SetValue(float v);
  float Normalized() const { return max > min ? (value_ - min) / (max - min) : 0.0f; }
  bool PassesDrags() const override { return false; }

 protected:
  void OnPress(const Pointer& p) override { Follow(p); }
  void OnDrag(const Pointer& p) override { Follow(p); }

 private:
  void Follow(const Pointer& p);
  void Place();
  float value_ = 0.0f;
};

}  // namespace engine::ui
