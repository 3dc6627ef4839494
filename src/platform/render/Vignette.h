#pragma once

#include "platform/render/Renderer.h"
#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

namespace engine {

/// Darkens the edges of the screen over the world and under the UI. Only a band along the edges
/// is drawn, so the middle of the screen costs nothing.
class Vignette : public Component, public ScreenDrawable {
 public:
  float strength = 0.5f;  ///< darkness at the very edge, 0 (none) to about 1.2
  float reach = 0.35f;    ///< share of the screen's shorter side the darkening reaches in
  Color color = Color::Hex(0x000000);
  int order = -1000;  ///< before the UI

  int ScreenOrder() const override { return order; }
  void DrawScreen(DrawList& list, glm::vec2 screenSize) override;
};

}  // namespace engine
