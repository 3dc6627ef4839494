#pragma once

#include <glm/glm.hpp>
#include <string>
#include <utility>

#include "platform/render/Draw.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

/// A picture in a UI rectangle: an SVG drawing of the data folder rasterised for the screen's
/// real size, or plain colour when it has none. Sliced pictures keep their borders and stretch
/// their middle (buttons and panels of any size); filled ones show a share of themselves
/// (bars, the nitro ring).
class Image : public Graphic, public Filled {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial };

  Image() = default;
  explicit Image(std::string svgPath, Color color = kWhite);

  void SetSprite(std::string svgPath);
  const std::string& Sprite() const { return path_; }
  /// CSS applied to the drawing: one file shows all of a car's paints or wheel colours.
  void SetStylesheet(std::string css) { css_ = std::move(css); }
  const std::string& Stylesheet() const { return css_; }

  /// Borders left, bottom, right, top in the drawing's own units that do not stretch. They are
  /// drawn `sliceScale` canvas units per drawing unit. All 0 draws the picture stretched.
  glm::vec4 slice{0.0f};
  float sliceScale = 1.0f;
  FillMethod fill = FillMethod::None;
  /// Horizontal and vertical fills grow from the left or bottom; the radial one clockwise from
  /// the top. `fillFromEnd` starts them at the right, top, or turns them the other way.
  bool fillFromEnd = false;
  bool preserveAspect = false;
  /// Fills the whole box at the drawing's own shape and cuts off what overhangs: a window
  /// onto a wide picture. `coverAt` is where across the picture (0 its left edge, 1 its right)
  /// the middle of the window lies; it never looks past the picture's edges.
  bool cover = false;
  float coverAt = 0.5f;

  float GetFill() const override { return amount_; }
  void SetFill(float amount) override;

  void Draw(DrawList& list, const Canvas& canvas, const Drawn& drawn) override;

 private:
  engine::Image Raster(glm::ivec2 pixels);
  void DrawSliced(DrawList& list, const Canvas& canvas, const Placement& place, Box box, float ppu,
                  Color c);
  void DrawFilled(DrawList& list, const Canvas& canvas, const Placement& place, Box box,
                  const engine::Image& image, Color c);

  std::string path_;
  engine::Image raster_;
  glm::ivec2 rasterPixels_{0};
  std::string rasterPath_;
  std::string css_, rasterCss_;
  glm::vec2 svgSize_{0.0f};
  float amount_ = 1.0f;
};

}  // namespace engine::ui
