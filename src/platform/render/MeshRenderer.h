#pragma once

#include <glm/glm.hpp>
#include <span>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

namespace engine {

/// Triangles in an object's local coordinates, with a picture's 0-1 coordinates and a colour at
/// each corner. Each triangle's picture coordinates must stay within 0-1 (pictures live on
/// atlas pages and do not repeat): split long strips at each repeat.
struct Mesh {
  struct Corner {
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 uv{0.0f, 0.0f};
    Color color = kWhite;
  };
  std::vector<Corner> corners;
  std::vector<int> indices;  ///< three a triangle

  void Clear() {
    corners.clear();
    indices.clear();
  }
  /// The local rectangle the corners cover.
  void Extent(glm::vec2& min, glm::vec2& max) const;
};

/// How to dress ground below a line: a filled body from the line down to `bottom`, with a band
/// of `rimDepth` along the top that can carry a repeating picture.
struct GroundStyle {
  float bottom = -20.0f;  ///< local y the fill reaches down to
  Color fillTop = Color::Hex(0x6b4a2b);
  Color fillBottom = Color::Hex(0x3b2614);
  float rimDepth = 0.5f;   ///< world units of the band below the line; 0 for none
  float rimRepeat = 2.0f;  ///< world units along the line per repeat of the rim picture
  Color rimColor = Color::Hex(0x5aa03c);  ///< multiplies the rim picture (or fills it plainly)
};

/// Appends the body of ground below `line` (local points, left to right) to `mesh`: one
/// plain-coloured piece per span of the line, from the line down to `style.bottom`.
void BuildGroundFill(Mesh& mesh, std::span<const glm::vec2> line, const GroundStyle& style);
/// Appends the rim band along the top of `line` to `mesh`: the picture runs along the line,
/// 0-1 across the band from the line down, cut wherever it repeats.
void BuildGroundRim(Mesh& mesh, std::span<const glm::vec2> line, const GroundStyle& style);

/// Draws a mesh, all of it with one picture (or none, for vertex colour). Ground is two of them:
/// the plain fill, and the rim with its picture above it.
class MeshRenderer : public Component, public WorldDrawable, public Tinted {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(Mesh mesh) : mesh_(std::move(mesh)) { Changed(); }

  void SetMesh(Mesh mesh);
  const Mesh& GetMesh() const { return mesh_; }
  /// A picture spread over the mesh's 0-1 coordinates, rasterised at `pixels`.
  void SetTexture(std::string svgPath, glm::ivec2 pixels, std::string stylesheet = {});
  void SetTexture(Image image) { image_ = std::move(image); }

  Color GetColor() const override { return color_; }
  void SetColor(Color c) override { color_ = c; }

  Bounds WorldBounds() const;
  void DrawWorld(DrawList& list, const View& view) override;

 private:
  void Changed();

  Mesh mesh_;
  Image image_;
  Color color_ = kWhite;
  glm::vec2 min_{0.0f, 0.0f}, max_{0.0f, 0.0f};
  std::vector<Vertex> scratch_;
};

}  // namespace engine
