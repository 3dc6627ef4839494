#pragma once

#include <glm/glm.hpp>
#include <map>
#include <string_view>
#include <vector>

#include "platform/input/Events.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Control.h"

namespace engine::ui {

class Canvas;
class TextInput;

/// Takes the frame's touches and keys to the scene's canvases. A finger goes to the control it
/// went down on (the topmost drawn target under it, and the nearest control above that) and
/// stays with it until it comes up; a drag that starts on a button inside a scroll view moves
/// to the scroll view. Keys press the visible control their canvas binds them to. Held
/// controls that were hidden since get their release.
class InputRouter : public SceneSystem {
 public:
  /// Finger ids from here up stand for keys and testers, never for real touches.
  static constexpr int64_t kSyntheticFingers = int64_t(1) << 40;
  /// Canvas units a finger moves before a scroll view takes it from a button.
  static constexpr float kDragThreshold = 12.0f;

  /// The scene whose canvases it serves; a canvas sets it when it is made.
  void Bind(Scene& scene) { scene_ = &scene; }

  int Order() const override { return -100; }
  void BeforeFrame() override;
  void LateFrame() override;

  /// Works one event now, as the frame would.
  void Handle(const input::Event& e);

  /// The control a finger going down at these window pixels reaches, with its canvas; null
  /// when nothing or something that is no control lies on top there.
  static Control* TargetAt(Scene& scene, glm::vec2 pixels, Canvas** canvasOut = nullptr);
  /// A live, interactable control with that action on any canvas of the scene, or null.
  static Control* FindControl(Scene& scene, std::string_view action);

  TextInput* Focused() const { return focused_.Get(); }
  void Focus(TextInput* input);
  /// Fingers (and keys) holding controls now.
  size_t ActivePointers() const { return fingers_.size(); }

 private:
  struct Finger {
    engine::Handle<Control> control;
    engine::Handle<Canvas> canvas;
    Pointer pointer;
  };
  void FingerDown(const input::Event& e);
  void FingerMove(const input::Event& e);
  void FingerUp(const input::Event& e);
  void KeyDown(const input::Event& e);
  void KeyUp(const input::Event& e);
  void CancelAll();
  void DropHidden();
  bool HandOverToScroller(Finger& f);

  Scene* scene_ = nullptr;
  std::map<int64_t, Finger> fingers_;
  engine::Handle<TextInput> focused_;
};

}  // namespace engine::ui
