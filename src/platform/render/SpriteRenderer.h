#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

namespace engine {

/// A picture in the world: an SVG drawing of a given size in world units, placed by its object's
/// transform about a pivot. The drawing is rasterised for the screen's real pixel size.
class SpriteRenderer : public Component, public WorldDrawable, public Tinted {
 public:
  SpriteRenderer() = default;
  /// `size` in world units; a 0 on one axis keeps the drawing's aspect ratio.
  SpriteRenderer(std::string svgPath, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});

  /// Shows another drawing (an empty path shows nothing).
  void SetSprite(std::string svgPath);
  const std::string& Sprite() const { return path_; }
  void SetSize(glm::vec2 worldSize);
  glm::vec2 Size() const;  ///< in world units, after the aspect ratio is applied
  /// CSS applied to the drawing: one file serves all of a car's paints.
  void SetStylesheet(std::string css);
  const std::string& Stylesheet() const { return css_; }
  /// A ready picture to show in place of a drawing (from pixels, or shared by a caller).
  void SetImage(Image image, glm::vec2 worldSize);

  glm::vec2 pivot{0.5f, 0.5f};  ///< 0-1 across the picture, from the bottom left
  bool flipX = false;
  bool flipY = false;

  Color GetColor() const override { return color_; }
  void SetColor(Color c) override { color_ = c; }

  /// The world rectangle the picture covers now (what the parallax needs for its width).
  Bounds WorldBounds() const;

  void DrawWorld(DrawList& list, const View& view) override;

 private:
  void Corners(const Pose& pose, glm::dvec2 (&out)[4]) const;

  std::string path_;
  std::string css_;
  glm::vec2 size_{1.0f, 1.0f};
  mutable glm::vec2 resolved_{0.0f, 0.0f};  // size with the aspect ratio applied; 0 until known
  Color color_ = kWhite;
  Image image_;
  bool fixedImage_ = false;
  bool broken_ = false;   // the drawing could not be read: not tried again each frame
  int rasterHeight_ = 0;  // pixel height the image was made at
};

}  // namespace engine
