#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Scene.h"

namespace engine::ui {

/// A control a finger can reach now: shown, interactable, on screen, and topmost at its centre.
struct ReachableControl {
  std::string action;
  glm::vec4 box{0.0f};  ///< window pixels: x, y, w, h
};

/// A text shown now.
struct ShownText {
  std::string name;  ///< the object's name
  std::string text;
  glm::vec4 box{0.0f};  ///< window pixels
  bool fits = true;
  int missingGlyphs = 0;
  std::vector<std::string> faces;  ///< the font families it is set in
  int language = 0;                ///< the language it is set in
  bool rightToLeft = false;
};

/// What the test-driving tool sees and does. Touches go through the real input path: events
/// are pushed into the input queue at the control's centre and work in the next frame.
std::vector<ReachableControl> ReachableControls(Scene& scene);
/// Texts whose middle a scroll view has moved out of its window are not shown.
std::vector<ShownText> ShownTexts(Scene& scene);
/// A finger down and up on the control with that action; false with `error` when it is not
/// reachable (hidden, disabled, covered or off screen).
bool Tap(Scene& scene, std::string_view action, std::string& error);
/// The first half of a touch, with a finger of the control's own, held until `Release`.
bool Press(Scene& scene, std::string_view action, std::string& error);
bool Release(Scene& scene, std::string_view action, std::string& error);

}  // namespace engine::ui
