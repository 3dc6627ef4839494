#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

namespace engine::ui {

class Canvas;

/// One finger (or a key standing in for one) on a control, in canvas units of its canvas.
struct Pointer {
  int64_t id = 0;
  glm::vec2 position{0.0f};  ///< now
  glm::vec2 start{0.0f};     ///< where it went down
  glm::vec2 delta{0.0f};     ///< moved since the last event
  bool fromKey = false;      ///< a key binding presses the control, not a touch
};

/// Something a finger can work: a button, a hold control, a slider, a scroll view, a text
/// input. It carries the name of its handler as `action` ("Menu.SelectMenu(4)") so that a
/// tester can find it, and the routing gives it the fingers that went down on it.
class Control : public Component {
 public:
  std::string action;
  bool interactable = true;
  Color normalTint = kWhite;
  Color pressedTint = Color::Hex(0xd8d8d8);
  Color disabledTint = Color::Hex(0x9a9a9a, 0.6f);

  /// How many fingers hold it now.
  int Pressed() const { return static_cast<int>(fingers_.size()); }
  bool IsHeld(int64_t finger) const;
  /// Taken by the draw pass: the tint of everything drawn inside this control.
  virtual Color StateTint() const;
  /// Taken by the layout: how far the children move (pressed buttons sink).
  virtual glm::vec2 ContentOffset() const { return {0.0f, 0.0f}; }
  /// Whether a finger that went down here may be handed over to an enclosing scroll view once
  /// it drags: buttons on a carousel card let the carousel scroll.
  virtual bool PassesDrags() const { return true; }

  // The routing calls these.
  void Down(const Pointer& p);
  void Move(const Pointer& p);
  /// `inside` tells whether the finger came up over the control.
  void Up(const Pointer& p, bool inside);
  /// The finger was taken away without an ending of its own: the control was hidden, the app
  /// lost focus, or a scroll view took the drag. Hold controls still get their release.
  void Cancel(int64_t finger);
  void CancelAll();

  void OnDisable() override { CancelAll(); }
  void OnFocus(bool focused) override {
    if (!focused) CancelAll();
  }

 protected:
  virtual void OnPress(const Pointer&) {}
  virtual void OnDrag(const Pointer&) {}
  virtual void OnRelease(const Pointer&, bool /*inside*/) {}
  virtual void OnCancel(int64_t /*finger*/) {}

 private:
  std::vector<int64_t> fingers_;
};

/// Fires its handler when a finger that went down on it comes up over it. The content sinks a
/// few units while pressed; a disabled button is tinted and does nothing.
class Button : public Control {
 public:
  static constexpr float kSink = 4.0f;  ///< canvas units the content moves down when pressed

  std::function<void()> onClick;

  Button() = default;
  Button(std::string actionName, std::function<void()> handler) : onClick(std::move(handler)) {
    action = std::move(actionName);
  }
  glm::vec2 ContentOffset() const override;
  int Clicks() const { return clicks_; }

 protected:
  void OnRelease(const Pointer& p, bool inside) override;

 private:
  int clicks_ = 0;
};

/// A control held down, like a pedal: `onPress` when the first finger goes down, `onRelease`
/// when the last one leaves, wherever it comes up. Hiding it, disabling it or losing focus
/// releases it too, so a car never keeps its gas on.
class Hold : public Control {
 public:
  std::string releaseAction;  ///< the release handler's name, "CarManager.GasUp"
  std::function<void()> onPress;
  std::function<void()> onRelease;

  Hold() = default;
  Hold(std::string pressName, std::function<void()> press, std::string releaseName,
       std::function<void()> release)
      : releaseAction(std::move(releaseName)),
        onPress(std::move(press)),
        onRelease(std::move(release)) {
    action = std::move(pressName);
  }
  bool IsDown() const { return Pressed() > 0; }
  bool PassesDrags() const override { return false; }
  glm::vec2 ContentOffset() const override;

 protected:
  void OnPress(const Pointer& p) override;
  void OnRelease(const Pointer& p, bool inside) override;
  void OnCancel(int64_t finger) override;

 private:
  void LastOff();
};

}  // namespace engine::ui
