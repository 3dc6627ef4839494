/*
 * Draws an SVG or a ready-made image as a quad in the world, redrawing the SVG at a resolution
 * suited to its size on screen. The setters drop whatever cached size or raster no longer fits,
 * and the next Size or DrawWorld call rebuilds it. DrawWorld places the corners, culls, refreshes
 * the raster if needed and then adds the quad, so a sprite out of view costs no rasterising.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Object.h"

namespace engine {
namespace {

constexpr int kMaxRaster = 2048;  // pixels a side: a page
// Rasters come in steps of a quarter of an octave, so a camera easing its zoom redraws a
// picture only now and then.
constexpr float kStepsPerOctave = 4.0f;
constexpr float kSharpEnough = 0.6f;  // a raster this much too large still looks right

// Rounds up to the next step, so the raster is not smaller than needed unless the page limit cuts
// it: 100 pixels becomes 108 and 300 becomes 305.
int QuantisedHeight(float pixels) {
  float steps = std::ceil(std::log2(std::max(pixels, 1.0f)) * kStepsPerOctave);
  return std::clamp(static_cast<int>(std::ceil(std::exp2(steps / kStepsPerOctave))), 1, kMaxRaster);
}

}  // namespace

SpriteRenderer::SpriteRenderer(std::string svgPath, glm::vec2 size, glm::vec2 pivotIn)
    : pivot(pivotIn), path_(std::move(svgPath)), size_(size) {}

void SpriteRenderer::SetSprite(std::string svgPath) {
  if (svgPath == path_ && !fixedImage_) return;
  path_ = std::move(svgPath);
  fixedImage_ = false;
  image_.Reset();
  // Zero means "not worked out yet" and makes Size compute it again.
  resolved_ = {0.0f, 0.0f};
  rasterHeight_ = 0;
  broken_ = false;
}

void SpriteRenderer::SetSize(glm::vec2 worldSize) {
  size_ = worldSize;
  resolved_ = {0.0f, 0.0f};
}

void SpriteRenderer::SetStylesheet(std::string css) {
  if (css == css_) return;
  css_ = std::move(css);
  // A fixed image does not come from the SVG, so a new stylesheet leaves it alone.
  if (!fixedImage_) {
    image_.Reset();
    rasterHeight_ = 0;
    broken_ = false;
  }
}

void SpriteRenderer::SetImage(Image image, glm::vec2 worldSize) {
  image_ = std::move(image);
  fixedImage_ = true;
  path_.clear();
  size_ = worldSize;
  resolved_ = {0.0f, 0.0f};
}

glm::vec2 SpriteRenderer::Size() const {
  if (resolved_.x > 0.0f && resolved_.y > 0.0f) return resolved_;
  glm::vec2 s = size_;
  if (s.x <= 0.0f || s.y <= 0.0f) {
    glm::vec2 own = fixedImage_ ? glm::vec2(image_.Size())
                                : (path_.empty() ? glm::vec2(0.0f) : Image::SvgSize(path_));
    if (own.x > 0.0f && own.y > 0.0f) {
      // A missing side follows the picture's proportions: size (0, 2) with a 300 by 100 drawing
      // gives (6, 2). If both sides are missing the size stays zero and nothing is drawn.
      if (s.x <= 0.0f && s.y > 0.0f) s.x = s.y * own.x / own.y;
      if (s.y <= 0.0f && s.x > 0.0f) s.y = s.x * own.y / own.x;
    }
  }
  resolved_ = s;  // the drawing is read once for its proportions
  return s;
}

void SpriteRenderer::Corners(const Pose& pose, glm::dvec2 (&out)[4]) const {
  glm::vec2 s = Size();
  // A pivot of (0.5, 0) on a 2 by 4 sprite gives x from -1 to 1 and y from 0 to 4. The corners run
  // from top left clockwise, the order in which AddQuad hands out picture coordinates.
  float l = -pivot.x * s.x, r = (1.0f - pivot.x) * s.x;
  float b = -pivot.y * s.y, t = (1.0f - pivot.y) * s.y;
  out[0] = pose.Apply({l, t});
  out[1] = pose.Apply({r, t});
  out[2] = pose.Apply({r, b});
  out[3] = pose.Apply({l, b});
}

Bounds SpriteRenderer::WorldBounds() const {
  glm::dvec2 c[4];
  Corners(DrawPoseOf(object()), c);
  Bounds b{c[0], c[0]};
  for (const auto& p : c) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

void SpriteRenderer::DrawWorld(DrawList& list, const View& view) {
  if (color_.a <= 0.0f || broken_ || (path_.empty() && !fixedImage_)) return;
  glm::vec2 s = Size();
  if (s.x <= 0.0f || s.y <= 0.0f) return;
  Pose pose = DrawPoseOf(object());
  glm::dvec2 c[4];
  Corners(pose, c);
  Bounds b{c[0], c[0]};
  for (const auto& p : c) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  if (!b.Overlaps(view.Visible())) return;
  if (!fixedImage_) {
    // The absolute value lets a mirrored object, with negative scale, still get a proper raster
    // height.
    float needed = s.y * std::fabs(pose.scale.y) * view.PixelsPerUnit();
    // A raster 108 high is kept while between 64.8 and 108 pixels are needed. The gap between the
    // two limits stops a small zoom back and forth from redrawing each time.
    if (!image_ || needed > rasterHeight_ || needed < rasterHeight_ * kSharpEnough) {
      int h = QuantisedHeight(needed);
      int w = std::clamp(static_cast<int>(std::lround(h * s.x / s.y)), 1, kMaxRaster);
      // At the page limit the need can stay above the raster height for good; comparing the
      // rounded height avoids redrawing the same raster every frame.
      if (h != rasterHeight_ || !image_) {
        image_ = Image::FromSvg(path_, {w, h}, css_);
        rasterHeight_ = h;
        // Remembers a failed raster so it is not tried again each frame; a new path or stylesheet
        // clears the mark.
        broken_ = !image_;
      }
    }
  }
  if (!image_) return;
  const glm::vec2 screen[4] = {view.WorldToScreen(c[0]), view.WorldToScreen(c[1]),
                               view.WorldToScreen(c[2]), view.WorldToScreen(c[3])};
  Rect uv{0, 0, 1, 1};
  // Flipping starts at the far edge with a negative extent, so the picture mirrors while the
  // quad's corners stay put.
  if (flipX) uv = {1, uv.y, -1, uv.h};
  if (flipY) uv = {uv.x, 1, uv.w, -1};
  list.AddQuad(image_, screen, color_, uv);
}

}  // namespace engine
