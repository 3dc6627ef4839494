/*
 * Turns one UI picture into quads or triangles for the draw list. Draw tints the colour, fits the
 * box to the drawing's shape where asked, and then takes one of three ways: nine sliced parts, a
 * partial fill, or a single quad. They share Raster, which holds one rasterised copy keyed on
 * pixel size, path and stylesheet. Geometry is worked out in the object's own frame, where y runs
 * up, and turned into window pixels last.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/Object.h"

namespace engine::ui {
namespace {

constexpr float kRadialStepDegrees = 6.0f;  // fineness of a radial fill's edge

// Own-frame corners of a box as screen corners in the order the draw list takes:
// top left, top right, bottom right, bottom left.
void ScreenCorners(const Canvas& canvas, const Placement& place, Box b, glm::vec2 (&out)[4]) {
  out[0] = canvas.ToScreen(place.ToCanvas({b.min.x, b.max.y}));
  out[1] = canvas.ToScreen(place.ToCanvas(b.max));
  out[2] = canvas.ToScreen(place.ToCanvas({b.max.x, b.min.y}));
  out[3] = canvas.ToScreen(place.ToCanvas(b.min));
}

}  // namespace

Image::Image(std::string svgPath, Color color) {
  color_ = color;
  SetSprite(std::move(svgPath));
}

void Image::SetSprite(std::string svgPath) {
  path_ = std::move(svgPath);
  // A size of zero marks plain colour and switches off the aspect, cover and slice branches in
  // Draw. The held raster needs no reset here, because Raster compares the path on the next draw.
  svgSize_ = path_.empty() ? glm::vec2(0.0f) : engine::Image::SvgSize(path_);
}

// DrawFilled relies on this range: above 1 a straight fill would leave the box and the radial fan
// would overlap itself.
void Image::SetFill(float amount) { amount_ = std::clamp(amount, 0.0f, 1.0f); }

engine::Image Image::Raster(glm::ivec2 pixels) {
  // With no path the empty result stands for plain colour; raster_ itself is left as it was.
  if (path_.empty() || pixels.x <= 0 || pixels.y <= 0) return {};
  // Held between frames: rasterising a drawing costs milliseconds, and the atlas lets go of
  // pictures nobody holds.
  if (!raster_ || rasterPixels_ != pixels || rasterPath_ != path_ || rasterCss_ != css_) {
    // A pixel size that differs by even one rasterises anew and replaces the held copy, so the
    // three keys must be stored together with it.
    raster_ = engine::Image::FromSvg(path_, pixels, css_);
    rasterPixels_ = pixels;
    rasterPath_ = path_;
    rasterCss_ = css_;
  }
  return raster_;
}

void Image::Draw(DrawList& list, const Canvas& canvas, const Drawn& drawn) {
  const Color c = color_ * drawn.tint;
  if (c.a <= 0.0f) return;
  const Placement& place = drawn.place;
  Box box = place.local;
  // The length of a matrix column is how far one local unit along that axis reaches in canvas
  // units, so rotation does not change the raster size.
  const glm::vec2 scale{glm::length(glm::vec2(place.toCanvas[0])),
                        glm::length(glm::vec2(place.toCanvas[1]))};
  const float ppu = canvas.Scale() * scale.y;
  // Leaving here also keeps zero out of the divisions by the box size further down.
  if (ppu <= 0.0f || box.Size().x <= 0.0f || box.Size().y <= 0.0f) return;

  if (preserveAspect && svgSize_.x > 0.0f && svgSize_.y > 0.0f) {
    const float aspect = svgSize_.x / svgSize_.y;
    glm::vec2 size = box.Size();
    // The side that is too long gives way: a square drawing in a 200 by 100 box becomes 100 by
    // 100, with 50 units left free on either side.
    if (size.x / size.y > aspect)
      size.x = size.y * aspect;
    else
      size.y = size.x / aspect;
    const glm::vec2 center = box.Center();
    box = {center - size * 0.5f, center + size * 0.5f};
  }
  const bool sliced = slice != glm::vec4(0.0f) && !path_.empty() && svgSize_.x > 0.0f;
  // A fill wins over slicing: with both set, the picture is stretched over the box and DrawFilled
  // shows its share.
  if (sliced && fill == FillMethod::None) {
    DrawSliced(list, canvas, place, box, ppu, c);
    return;
  }
  // A covering picture is rasterised at its whole drawn size and only its window is shown.
  glm::vec2 drawnSize = box.Size();
  engine::Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
  const bool covering = cover && fill == FillMethod::None && svgSize_.x > 0.0f && svgSize_.y > 0.0f;
  if (covering) {
    const float aspect = svgSize_.x / svgSize_.y;
    // Example: a 400 by 100 picture in a 200 by 100 box is drawn 400 wide and uv.w is 0.5. With
    // coverAt 0.5 the window starts at 0.25; with 0.9 it would start at 0.65 and is clamped to
    // 0.5.
    if (drawnSize.x / drawnSize.y < aspect) {
      drawnSize.x = drawnSize.y * aspect;
      uv.w = box.Size().x / drawnSize.x;
      uv.x = std::clamp(coverAt - 0.5f * uv.w, 0.0f, 1.0f - uv.w);
    } else {
      // The box is at least as wide in proportion as the picture, so top and bottom are cut
      // equally and coverAt has no say.
      drawnSize.y = drawnSize.x / aspect;
      uv.h = box.Size().y / drawnSize.y;
      uv.y = 0.5f * (1.0f - uv.h);
    }
  }
  const glm::ivec2 pixels = glm::ivec2(glm::round(drawnSize * glm::vec2(canvas.Scale()) * scale));
  const engine::Image image = Raster(pixels);
  // An empty image would be drawn as plain colour, so a picture that has a path but no raster is
  // left out instead of showing as a solid box.
  if (!path_.empty() && !image) return;
  if (fill != FillMethod::None) {
    DrawFilled(list, canvas, place, box, image, c);
    return;
  }
  glm::vec2 corners[4];
  ScreenCorners(canvas, place, box, corners);
  list.AddQuad(image, corners, c, uv);
}

void Image::DrawSliced(DrawList& list, const Canvas& canvas, const Placement& place, Box box,
                       float ppu, Color c) {
  // The whole drawing is rasterised at the border's drawn density and cut into nine parts.
  const glm::vec2 pictureUnits = svgSize_ * sliceScale;
  // The raster size does not depend on the box, so resizing a panel reuses the held picture. A
  // drawing 100 units wide at sliceScale 0.5 and ppu 2 takes 100 pixels.
  const engine::Image image = Raster(glm::ivec2(glm::round(pictureUnits * ppu)));
  if (!image) return;
  const glm::vec2 size = box.Size();
  // Borders shrink together when the box is smaller than both of them.
  float fit = 1.0f;
  // Borders of 20 and 20 at sliceScale 1 in a box 30 wide give a fit of 0.75: each is drawn 15
  // wide and the middle vanishes. Both axes share the smaller fit, so corners keep their shape.
  if (slice.x + slice.z > 0.0f) fit = std::min(fit, size.x / ((slice.x + slice.z) * sliceScale));
  if (slice.y + slice.w > 0.0f) fit = std::min(fit, size.y / ((slice.y + slice.w) * sliceScale));
  const float xs[4] = {box.min.x, box.min.x + slice.x * sliceScale * fit,
                       box.max.x - slice.z * sliceScale * fit, box.max.x};
  const float ys[4] = {box.min.y, box.min.y + slice.y * sliceScale * fit,
                       box.max.y - slice.w * sliceScale * fit, box.max.y};
  // These are not scaled by fit, so a squeezed border is drawn smaller rather than cut.
  const float us[4] = {0.0f, slice.x / svgSize_.x, 1.0f - slice.z / svgSize_.x, 1.0f};
  // Picture v runs down from the top; the own frame's y runs up.
  const float vs[4] = {1.0f, 1.0f - slice.y / svgSize_.y, slice.w / svgSize_.y, 0.0f};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // A border of 0 or a middle squeezed away leaves a strip without area.
      if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
      glm::vec2 corners[4];
      ScreenCorners(canvas, place, Box{{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}}, corners);
      // vs falls as j rises, so vs[j + 1] is the part's upper edge in the picture and the height
      // comes out positive.
      list.AddQuad(image, corners, c,
                   engine::Rect{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]});
    }
}

void Image::DrawFilled(DrawList& list, const Canvas& canvas, const Placement& place, Box box,
                       const engine::Image& image, Color c) {
  if (amount_ <= 0.0f) return;
  const glm::vec2 size = box.Size();
  // One share, counted from the box's lower left, sets both the position and the picture
  // coordinate, so a growing fill uncovers the picture instead of squeezing it.
  auto vertex = [&](glm::vec2 share) {
    Vertex v;
    v.position = canvas.ToScreen(place.ToCanvas(box.min + share * size));
    v.uv = {share.x, 1.0f - share.y};
    v.color = c;
    return v;
  };
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  if (fill == FillMethod::Horizontal || fill == FillMethod::Vertical) {
    const int axis = fill == FillMethod::Horizontal ? 0 : 1;
    glm::vec2 lo{0.0f}, hi{1.0f};
    // With amount_ at 0.25 the shown span is 0.75 to 1 from the end, and 0 to 0.25 otherwise.
    if (fillFromEnd)
      lo[axis] = 1.0f - amount_;
    else
      hi[axis] = amount_;
    vertices = {vertex(lo), vertex({hi.x, lo.y}), vertex(hi), vertex({lo.x, hi.y})};
    indices = {0, 1, 2, 0, 2, 3};
  } else {
    // A fan about the centre, clockwise from the top, its rim on the box's edge.
    const float sweep = amount_ * 360.0f;
    std::vector<float> angles;
    for (float a = 0.0f; a < sweep; a += kRadialStepDegrees) angles.push_back(a);
    // The rim needs a vertex at each box corner it passes, or a straight edge between two steps
    // would cut the corner off. Angles are measured in shares of the box, so 45 degrees meets the
    // corner of an oblong box too.
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
      if (corner < sweep) angles.push_back(corner);
    angles.push_back(sweep);
    std::sort(angles.begin(), angles.end());
    vertices.push_back(vertex({0.5f, 0.5f}));
    for (float a : angles) {
      // Sine for x and cosine for y put angle 0 at the top and turn clockwise; negating the angle
      // mirrors the fan.
      const float r = glm::radians(fillFromEnd ? -a : a);
      const glm::vec2 dir{std::sin(r), std::cos(r)};
      // Dividing by the larger component stretches the direction to the box's edge: at 45 degrees
      // reach is about 0.707, and the vertex lands on the corner at share (1, 1).
      const float reach = 0.5f / std::max(std::fabs(dir.x), std::fabs(dir.y));
      vertices.push_back(vertex(glm::vec2(0.5f) + dir * reach));
    }
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
      indices.push_back(0);
      indices.push_back(i);
      indices.push_back(i + 1);
    }
  }
  list.AddTriangles(image, vertices, indices);
}

}  // namespace engine::ui
