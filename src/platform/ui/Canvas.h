#pragma once

#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/Events.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace engine::ui {

class Graphic;
class Control;

/// What the draw pass and the hit test see of one drawn element: its graphic, where it lies,
/// the clip of the scroll views around it (canvas units) and the tint of its controls.
struct Drawn {
  Graphic* graphic = nullptr;
  Placement place;
  bool clipped = false;
  Box clip;
  Color tint = kWhite;
};

/// The root of a UI tree, drawn over the world. It lays out a 1280 × 720 reference canvas
/// scaled to the window by its height, so a wide phone up to 21:9 sees the same heights and a
/// wider canvas; anchors keep things at the edges. Narrower than 16:9 (a 4:3 tablet) it keeps
/// the full 1280 width and grows taller instead, so that rows laid out across the reference
/// width, the menu's tab band and top buttons, never run into each other. Children draw in
/// hierarchy order (a later sibling on top), canvases in rising `sortOrder`.
class Canvas : public Component, public ScreenDrawable {
 public:
  static constexpr float kReferenceWidth = 1280.0f;
  static constexpr float kReferenceHeight = 720.0f;
  static constexpr float kNarrowestAspect = 16.0f / 9.0f;

  int sortOrder = 0;

  /// Pixels per canvas unit for the current window.
  float Scale() const;
  /// The canvas size in units: 720 high, as wide as the window's shape makes it.
  glm::vec2 Size() const;
  glm::vec2 ScreenSize() const;
  /// Canvas units (origin lower left, y up) to window pixels (origin top left, y down).
  glm::vec2 ToScreen(glm::vec2 canvas) const;
  glm::vec2 FromScreen(glm::vec2 pixels) const;
  Placement RootPlacement() const;

  /// A key presses the visible control with that action while it is down: → gas, Esc pause.
  /// A key bound more than once presses the first of its controls that is live, so Esc can
  /// resume a paused run and pause a running one.
  void BindKey(input::Key key, std::string controlAction);
  void UnbindKey(input::Key key);
  const std::vector<std::pair<input::Key, std::string>>& KeyBindings() const { return keys_; }

  /// Every live graphic in drawing order, bottom first.
  void Collect(std::vector<Drawn>& out) const;
  /// The topmost raycast target under a canvas point, or null.
  Graphic* Raycast(glm::vec2 canvasPoint) const;

  void OnCreate() override;
  void DrawScreen(DrawList& list, glm::vec2 screenSize) override;
  int ScreenOrder() const override { return 1000 + sortOrder; }

 private:
  void CollectChild(const Object& o, const Placement& parentPlace, bool clipped, Box clip,
                    Color tint, std::vector<Drawn>& out) const;
  std::vector<std::pair<input::Key, std::string>> keys_;
};

/// Where the screen's pixels map to a UI rectangle: a window box [x, y, w, h] of the bounds.
glm::vec4 ScreenBoxOf(const Canvas& canvas, const Placement& place);

}  // namespace engine::ui
