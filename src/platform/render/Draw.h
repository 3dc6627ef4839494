#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Color.h"

namespace engine {

/// A rectangle in screen pixels (origin top left, y down) or in 0-1 image coordinates.
struct Rect {
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;

  float Right() const { return x + w; }
  float Bottom() const { return y + h; }
  bool Empty() const { return w <= 0.0f || h <= 0.0f; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  /// The overlap of two rectangles; empty (w or h 0) when they do not meet.
  Rect Intersect(const Rect& o) const;
  constexpr bool operator==(const Rect&) const = default;
};

namespace detail {
struct ImageSlot;
}

/// A picture in an atlas page: the page's texture, where on it the picture lies and its size in
/// pixels. Copies share the picture; the space on the page is given back when the last copy
/// goes. Images are made without a window (the pixels wait on the page) and reach the screen
/// once a window has opened.
class Image {
 public:
  Image() = default;

  /// An SVG file of the data folder rasterised at `pixels`. A size of 0 on one axis keeps the
  /// drawing's aspect ratio. `stylesheet` is CSS applied to the drawing, so one file serves
  /// several paints (".paint { fill: #d03030 }"). Cached by (path, size, stylesheet); empty
  /// and logged (naming the file) when the file cannot be read.
  static Image FromSvg(std::string_view relativePath, glm::ivec2 pixels,
                       std::string_view stylesheet = {});
  /// The same, sized in world units at a given density of pixels per unit.
  static Image FromSvgWorld(std::string_view relativePath, glm::vec2 worldSize, float pixelsPerUnit,
                            std::string_view stylesheet = {});
  /// The drawing's own size in its units (its view box), or 0 × 0 when it cannot be read.
  static glm::vec2 SvgSize(std::string_view relativePath);
  /// How pixels handed in are laid out: bytes R, G, B, A, or Cairo's native 32-bit ARGB words
  /// (what a Cairo image surface holds). Both premultiplied.
  enum class Layout { Rgba, CairoArgb };
  /// Premultiplied pixels, rows `stride` bytes apart (0 = tightly packed). Not cached: each
  /// call makes a new picture (a text rasterised once).
  static Image FromPixels(const uint8_t* pixels, int width, int height, int stride = 0,
                          Layout layout = Layout::Rgba);
  /// A soft round dot, white, for particles.
  static Image Dot();

  /// Replaces the pixels of a picture made `FromPixels`; a new size moves it on the atlas.
  /// False for a picture that was not made from pixels.
  bool Update(const uint8_t* pixels, int width, int height, int stride = 0,
              Layout layout = Layout::Rgba);
  /// Lets go of this copy of the picture.
  void Reset() { slot_.reset(); }

  explicit operator bool() const { return slot_ != nullptr; }
  bool operator==(const Image& o) const { return slot_ == o.slot_; }
  glm::ivec2 Size() const;  ///< in pixels
  Rect Uv() const;          ///< where it lies on its page, 0-1
  int Page() const;         ///< which atlas page; -1 when empty

 private:
  friend class DrawList;
  explicit Image(std::shared_ptr<detail::ImageSlot> slot) : slot_(std::move(slot)) {}
  std::shared_ptr<detail::ImageSlot> slot_;
};

/// How many atlas pages exist, and how many pictures live on them (for tests and the profiler).
struct AtlasStats {
  int pages = 0;
  int images = 0;
  int cachedSvgs = 0;
};
AtlasStats GetAtlasStats();
/// Forgets every page and cached drawing (the window closed, or a test starts afresh).
void ResetAtlas();

/// One corner of a triangle: screen pixels, the picture's own 0-1 coordinates, a straight colour
/// that multiplies the picture.
struct Vertex {
  glm::vec2 position{0.0f, 0.0f};
  glm::vec2 uv{0.0f, 0.0f};
  Color color = kWhite;
};

/// The frame's triangles, in drawing order, cut into as few draw calls as the pictures' pages
/// and the clip rectangles allow. Plain colour (no picture) uses a white corner of whatever page
/// is current, so it never breaks a batch.
class DrawList {
 public:
  /// Triangles, three indices each, into `vertices`. `image` may be empty for plain colour.
  void AddTriangles(const Image& image, std::span<const Vertex> vertices,
                    std::span<const int> indices);
  /// A picture stretched over `dst`; `uv` picks a part of it in its own 0-1 coordinates.
  void AddQuad(const Image& image, Rect dst, Color color = kWhite, Rect uv = {0, 0, 1, 1});
  /// A quad from four corners in order (top left, top right, bottom right, bottom left).
  void AddQuad(const Image& image, const glm::vec2 (&corners)[4], Color color = kWhite,
               Rect uv = {0, 0, 1, 1});
  /// A plain filled rectangle.
  void AddRect(Rect dst, Color color);

  /// Draws only inside `rect` (screen pixels) until the matching `PopClip`; nested clips meet.
  void PushClip(Rect rect);
  void PopClip();
  /// The clip now in force, or an empty optional-like rect of w < 0 when nothing clips.
  Rect CurrentClip() const;
  bool Clipping() const { return !clips_.empty(); }

  /// Sends the batches to the window's renderer (when one is open) and empties the list.
  /// Returns the number of draw calls it made (or would have made without a window).
  int Submit();
  void Clear();
  int BatchCount() const { return static_cast<int>(batches_.size()); }
  size_t VertexCount() const { return vertices_.size(); }

 private:
  struct Batch {
    int page = -1;
    Rect clip{0, 0, -1, -1};  // w < 0: no clip
    size_t firstIndex = 0;
    size_t indexCount = 0;
  };
  struct Out {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
  };
  Batch& BatchFor(int page);

  std::vector<Out> vertices_;
  std::vector<int> indices_;
  std::vector<Batch> batches_;
  std::vector<Rect> clips_;
  // Pictures drawn in this list stay on their pages until it is cleared: a picture let go
  // while queued would hand its place to the next one and be drawn with its pixels.
  std::vector<Image> held_;
};

}  // namespace engine
