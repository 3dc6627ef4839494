#include "platform/render/Vignette.h"

#include <algorithm>

namespace engine {

void Vignette::DrawScreen(DrawList& list, glm::vec2 screen) {
  float a = std::clamp(strength, 0.0f, 1.0f);
  if (a <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return;
  // Two frames of corners: the screen's edge at full darkness and an inner frame at none.
  // The band between them is four strips; the middle is never touched.
  float d = std::min(screen.x, screen.y) * std::clamp(reach, 0.0f, 0.5f);
  // Past 1 the darkness reaches further in rather than getting any darker at the edge.
  d = std::min(d * std::max(1.0f, strength), std::min(screen.x, screen.y) * 0.5f);
  Color edge = color.WithAlpha(a), clear = color.WithAlpha(0.0f);
  const glm::vec2 outer[4] = {{0, 0}, {screen.x, 0}, {screen.x, screen.y}, {0, screen.y}};
  const glm::vec2 inner[4] = {
      {d, d}, {screen.x - d, d}, {screen.x - d, screen.y - d}, {d, screen.y - d}};
  Vertex v[8];
  for (int i = 0; i < 4; ++i) {
    v[i] = {outer[i], {0, 0}, edge};
    v[4 + i] = {inner[i], {0, 0}, clear};
  }
  static constexpr int kBand[24] = {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5,
                                    2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};
  list.AddTriangles(Image{}, v, kBand);
}

}  // namespace engine
