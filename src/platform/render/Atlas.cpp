/*
 * Packs pictures into pages of pixels in memory and gives a page an SDL texture when drawing asks
 * for one. SVG drawings, raw pixels and the soft dot all go through MakeSlot, which reserves a
 * place on a page and copies the pixels there; copies of an Image share that slot, and its
 * destructor gives the place back. Writing touches memory alone and widens the page's dirty area,
 * so pictures can be made before a renderer exists, and PageTexture uploads what changed. A single
 * Atlas holds this state, and its generation number, raised by ResetAtlas, tells slots on current
 * pages from slots whose pages were thrown away.
 */
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "platform/render/Backend.h"
#include "platform/render/Draw.h"
#include "platform/services/Assets.h"
#include "platform/services/Log.h"

namespace engine {
namespace {

constexpr int kPageSize = 2048;  // pixels a side; a frame of art fits on a few
constexpr int kGutter = 2;       // empty pixels around each picture, so filtering never bleeds
constexpr int kWhiteSize = 4;    // the white corner that plain colour samples

// A picture's rectangle in page pixels, without the gutter around it.
struct Area {
  int x = 0, y = 0, w = 0, h = 0;
};

// A horizontal strip of a page, filled from left to right: `cursor` is the x where the next
// picture goes, and `height` includes the gutter.
struct Shelf {
  int y, height, cursor;
};

struct AtlasPage {
  int width = kPageSize, height = kPageSize;
  // Row by row, `width` words to a row. Empty means a dedicated page whose picture has gone, and
  // the code that walks the pages skips such a page.
  std::vector<uint32_t> pixels;  // Cairo's premultiplied ARGB words
  std::vector<Shelf> shelves;
  std::vector<Area> freed;
  int nextShelfY = 0;
  // Pictures now placed here. When it falls to 0 the page starts over, or gives up its memory if
  // dedicated.
  int live = 0;
  bool dedicated = false;  // one picture larger than a page
  bool dirty = true;
  Area dirtyArea{0, 0, 0, 0};
  SDL_Texture* texture = nullptr;

  // Widens the dirty area to the smallest rectangle holding both the old one and `a`. With {10,
  // 10, 5, 5} waiting and {30, 12, 10, 10} added, it becomes {10, 10, 30, 12}.
  void MarkDirty(const Area& a) {
    // A new page is dirty but has an empty area; joining with that would drag the rectangle out to
    // the page's origin.
    if (!dirty || dirtyArea.w == 0) {
      dirtyArea = a;
    } else {
      int x0 = std::min(dirtyArea.x, a.x), y0 = std::min(dirtyArea.y, a.y);
      int x1 = std::max(dirtyArea.x + dirtyArea.w, a.x + a.w);
      int y1 = std::max(dirtyArea.y + dirtyArea.h, a.y + a.h);
      dirtyArea = {x0, y0, x1 - x0, y1 - y0};
    }
    dirty = true;
  }
};

// Slots refer to pages by index, so a page is never removed singly: a finished one stays as an
// empty entry, and the list is cleared as a whole by ResetAtlas.
struct Atlas {
  std::vector<AtlasPage> pages;
  // Starts at 1, so the 0 of a slot that owns no place never matches it.
  int generation = 1;
  // Weak, so the cache does not keep a drawing on its page once its last Image has gone.
  std::map<std::string, std::weak_ptr<detail::ImageSlot>> svgs;
  std::weak_ptr<detail::ImageSlot> dot;

  static Atlas& Get() {
    static Atlas* atlas = new Atlas;  // outlives every picture, even those freed at exit
    return *atlas;
  }

  int NewPage(int w, int h, bool dedicated) {
    AtlasPage p;
    p.width = w;
    p.height = h;
    p.dedicated = dedicated;
    // The cast makes the multiplication run in size_t, so a large dedicated page does not overflow
    // int.
    p.pixels.assign(static_cast<size_t>(w) * h, 0u);
    if (!dedicated) {
      for (int y = 0; y < kWhiteSize; ++y)
        for (int x = 0; x < kWhiteSize; ++x) p.pixels[static_cast<size_t>(y) * w + x] = 0xffffffffu;
      // The white corner is entered as if it were a picture: the first shelf is 6 pixels high with
      // its cursor at 6, and the next shelf starts at y 6. No placement can then cover it.
      p.shelves.push_back({0, kWhiteSize + kGutter, kWhiteSize + kGutter});
      p.nextShelfY = kWhiteSize + kGutter;
    }
    p.MarkDirty({0, 0, w, h});
    pages.push_back(std::move(p));
    return static_cast<int>(pages.size()) - 1;
  }

  // Tries a freed place, then an existing shelf, then a new shelf below the others. It reserves
  // the space and sets `out`, but leaves `live` to Allocate; on false the page is unchanged.
  static bool Place(AtlasPage& p, int w, int h, Area& out) {
    // A freed place that fits comes first, the tightest of them.
    int best = -1;
    for (size_t i = 0; i < p.freed.size(); ++i) {
      const Area& f = p.freed[i];
      if (f.w >= w && f.h >= h && (best < 0 || f.w * f.h < p.freed[best].w * p.freed[best].h))
        best = static_cast<int>(i);
    }
    if (best >= 0) {
      out = {p.freed[best].x, p.freed[best].y, w, h};
      p.freed.erase(p.freed.begin() + best);
      return true;
    }
    // Shelves reserve the gutter to the right and below. Freed places were reserved with theirs,
    // so the search above compares bare sizes.
    int gw = w + kGutter, gh = h + kGutter;
    for (Shelf& s : p.shelves) {
      // A shelf much taller than the picture would waste the height above it.
      if (gh <= s.height && gh * 3 >= s.height * 2 - kGutter && s.cursor + gw <= p.width) {
        out = {s.cursor, s.y, w, h};
        s.cursor += gw;
        return true;
      }
    }
    if (p.nextShelfY + gh <= p.height && gw <= p.width) {
      p.shelves.push_back({p.nextShelfY, gh, gw});
      out = {0, p.nextShelfY, w, h};
      p.nextShelfY += gh;
      return true;
    }
    return false;
  }

  // Reserves a place and counts it in the page's `live`. Each success must be matched by one Free
  // with the same page and area, or the count drifts and the page is reused too early or not at
  // all.
  bool Allocate(int w, int h, int& pageOut, Area& out) {
    // A side of 2047 or more exceeds 2048 with its gutter, so the picture gets a page of exactly
    // its own size, with no gutter and no white corner.
    if (w + kGutter > kPageSize || h + kGutter > kPageSize) {
      pageOut = NewPage(w, h, true);
      pages[pageOut].live = 1;
      out = {0, 0, w, h};
      return true;
    }
    for (size_t i = 0; i < pages.size(); ++i) {
      AtlasPage& p = pages[i];
      if (p.dedicated || p.pixels.empty()) continue;
      if (Place(p, w, h, out)) {
        pageOut = static_cast<int>(i);
        ++p.live;
        return true;
      }
    }
    pageOut = NewPage(kPageSize, kPageSize, false);
    // Taken after NewPage, since its push_back may move the pages and leave older references
    // dangling.
    AtlasPage& p = pages[pageOut];
    if (!Place(p, w, h, out)) return false;
    ++p.live;
    return true;
  }

  // The caller must first check that the slot's generation is the atlas's: after a reset the same
  // index can name a different page.
  void Free(int page, const Area& a) {
    if (page < 0 || page >= static_cast<int>(pages.size())) return;
    AtlasPage& p = pages[page];
    p.freed.push_back(a);
    if (--p.live > 0) return;
    if (p.dedicated) {
      // Nothing else will ever go on a page made to one picture's size.
      if (p.texture) SDL_DestroyTexture(p.texture);
      p.texture = nullptr;
      p.pixels.clear();
      p.pixels.shrink_to_fit();
      return;
    }
    // An empty page starts over, keeping its white corner.
    p.freed.clear();
    // The old pixels stay where they are; Write covers a new picture's area and its gutter before
    // they can be seen.
    p.shelves.assign(1, {0, kWhiteSize + kGutter, kWhiteSize + kGutter});
    p.nextShelfY = kWhiteSize + kGutter;
  }

  // Copies a picture into its reserved place and marks it for upload, gutter included. `stride`
  // must already be the real row length in bytes, as 0 is not resolved here.
  void Write(int page, const Area& a, const uint8_t* src, int stride, Image::Layout layout) {
    AtlasPage& p = pages[page];
    for (int y = 0; y < a.h; ++y) {
      uint32_t* row = &p.pixels[static_cast<size_t>(a.y + y) * p.width + a.x];
      const uint8_t* in = src + static_cast<size_t>(y) * stride;
      if (layout == Image::Layout::CairoArgb) {
        std::memcpy(row, in, static_cast<size_t>(a.w) * 4);
      } else {
        for (int x = 0; x < a.w; ++x) {
          const uint8_t* px = in + x * 4;
          // Bytes R, G, B, A become one ARGB word: 10, 20, 30, ff in hex gives ff102030. The alpha
          // is already multiplied in, so nothing is scaled.
          row[x] = (uint32_t{px[3]} << 24) | (uint32_t{px[0]} << 16) | (uint32_t{px[1]} << 8) |
                   uint32_t{px[2]};
        }
      }
    }
    // Clear the gutter to the right and below: a picture freed here may have left pixels.
    for (int y = a.y; y < std::min(a.y + a.h + kGutter, p.height); ++y)
      for (int x = a.x + a.w; x < std::min(a.x + a.w + kGutter, p.width); ++x)
        p.pixels[static_cast<size_t>(y) * p.width + x] = 0;
    for (int y = a.y + a.h; y < std::min(a.y + a.h + kGutter, p.height); ++y)
      for (int x = a.x; x < std::min(a.x + a.w, p.width); ++x)
        p.pixels[static_cast<size_t>(y) * p.width + x] = 0;
    p.MarkDirty({a.x, a.y, std::min(a.w + kGutter, p.width - a.x),
                 std::min(a.h + kGutter, p.height - a.y)});
  }
};

}  // namespace

namespace detail {

// The place that all copies of an Image share. It owns that place while its generation equals the
// atlas's.
struct ImageSlot {
  int page = -1;
  Area area;
  int generation = 0;
  // Marks pictures that Update may change. SVG drawings and the dot are shared through the atlas,
  // so rewriting one would change it for unrelated holders.
  bool fromPixels = false;

  ~ImageSlot() {
    Atlas& atlas = Atlas::Get();
    if (generation == atlas.generation) atlas.Free(page, area);
  }
};

}  // namespace detail

namespace {

// Returns null for an empty size, null pixels or a failed allocation. The pixels are copied, so
// the caller may release its buffer afterwards.
std::shared_ptr<detail::ImageSlot> MakeSlot(const uint8_t* pixels, int w, int h, int stride,
                                            Image::Layout layout) {
  if (w <= 0 || h <= 0 || !pixels) return nullptr;
  if (stride == 0) stride = w * 4;
  Atlas& atlas = Atlas::Get();
  auto slot = std::make_shared<detail::ImageSlot>();
  if (!atlas.Allocate(w, h, slot->page, slot->area)) {
    log::Error("atlas: no room for a picture of {}x{}", w, h);
    slot->page = -1;
    return nullptr;
  }
  // Set after the allocation succeeds: a slot dropped before this still has 0 and frees nothing.
  slot->generation = atlas.generation;
  atlas.Write(slot->page, slot->area, pixels, stride, layout);
  return slot;
}

// Holds the reference to the librsvg handle and releases it on each way out of the functions that
// load a drawing.
struct SvgFile {
  RsvgHandle* handle = nullptr;
  ~SvgFile() {
    if (handle) g_object_unref(handle);
  }
};

bool LoadSvg(std::string_view relative, SvgFile& svg) {
  std::string path = Assets::Path(relative);
  GError* error = nullptr;
  svg.handle = rsvg_handle_new_from_file(path.c_str(), &error);
  if (!svg.handle) {
    log::Error("{}: cannot read the drawing: {}", path, error ? error->message : "unknown");
    if (error) g_error_free(error);
    return false;
  }
  return true;
}

// Prefers the width and height the drawing declares, converted to pixels, and falls back on its
// view box when they give no usable size. Returns 0 by 0 when neither does.
glm::dvec2 IntrinsicSize(RsvgHandle* handle) {
  gdouble w = 0, h = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0) return {w, h};
  gboolean hasW, hasH, hasBox;
  RsvgLength lw, lh;
  RsvgRectangle box;
  rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasBox, &box);
  if (hasBox && box.width > 0 && box.height > 0) return {box.width, box.height};
  return {0.0, 0.0};
}

}  // namespace

// Rectangles that merely touch count as not meeting. Spans 0 to 10 and 8 to 20 along x give x 8
// and width 2.
Rect Rect::Intersect(const Rect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(Right(), o.Right()), y1 = std::min(Bottom(), o.Bottom());
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0.0f, 0.0f};
  return {x0, y0, x1 - x0, y1 - y0};
}

// Reads the file on each call, as sizes are not cached.
glm::vec2 Image::SvgSize(std::string_view relativePath) {
  SvgFile svg;
  if (!LoadSvg(relativePath, svg)) return {0.0f, 0.0f};
  return glm::vec2(IntrinsicSize(svg.handle));
}

Image Image::FromSvg(std::string_view relativePath, glm::ivec2 pixels,
                     std::string_view stylesheet) {
  Atlas& atlas = Atlas::Get();
  SvgFile svg;
  // Built from the size as asked, before zeros are filled in, so (64, 0) and (64, 64) are separate
  // entries even for a square drawing.
  std::string key = fmt::format("{}|{}|{}|{}", relativePath, pixels.x, pixels.y, stylesheet);
  if (auto it = atlas.svgs.find(key); it != atlas.svgs.end())
    if (auto live = it->second.lock()) return Image(live);
  if (!LoadSvg(relativePath, svg)) return {};
  glm::dvec2 own = IntrinsicSize(svg.handle);
  if (own.x <= 0 || own.y <= 0) {
    log::Error("{}: the drawing has no size", Assets::Path(relativePath));
    return {};
  }
  // With neither axis given, the drawing's own size is used, rounded up. With one given, the other
  // follows the proportions: a 200 by 100 drawing asked for at (0, 50) becomes 100 by 50.
  if (pixels.x <= 0 && pixels.y <= 0) pixels = glm::ivec2(glm::ceil(own));
  if (pixels.x <= 0)
    pixels.x = std::max(1, static_cast<int>(std::lround(pixels.y * own.x / own.y)));
  if (pixels.y <= 0)
    pixels.y = std::max(1, static_cast<int>(std::lround(pixels.x * own.y / own.x)));
  if (!stylesheet.empty()) {
    GError* error = nullptr;
    // Must come before rendering. A stylesheet that is refused is logged, and the drawing goes on
    // without it.
    if (!rsvg_handle_set_stylesheet(svg.handle, reinterpret_cast<const guint8*>(stylesheet.data()),
                                    stylesheet.size(), &error)) {
      log::Error("{}: the paint does not apply: {}", Assets::Path(relativePath),
                 error ? error->message : "unknown");
      if (error) g_error_free(error);
    }
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.x, pixels.y);
  cairo_t* cr = cairo_create(surface);
  // Stretch the drawing to the asked size: callers that want its proportions ask with a 0.
  cairo_scale(cr, pixels.x / own.x, pixels.y / own.y);
  // In the drawing's own units, because the scale above already maps them to pixels: 200 by 100
  // drawn at 400 by 100 is scaled by 2 and 1, and this viewport then fills the surface.
  RsvgRectangle viewport{0, 0, own.x, own.y};
  GError* error = nullptr;
  bool drawn = rsvg_handle_render_document(svg.handle, cr, &viewport, &error);
  cairo_destroy(cr);
  // Cairo requires a flush before its pixels are read directly.
  cairo_surface_flush(surface);
  std::shared_ptr<detail::ImageSlot> slot;
  if (drawn) {
    slot = MakeSlot(cairo_image_surface_get_data(surface), pixels.x, pixels.y,
                    cairo_image_surface_get_stride(surface), Layout::CairoArgb);
  } else {
    log::Error("{}: cannot draw: {}", Assets::Path(relativePath),
               error ? error->message : "unknown");
    if (error) g_error_free(error);
  }
  // The pixel data belongs to the surface, so it is destroyed only after MakeSlot has copied from
  // it.
  cairo_surface_destroy(surface);
  if (!slot) return {};
  atlas.svgs[key] = slot;
  return Image(slot);
}

// Rounds up to whole pixels: 1.01 units at 64 pixels per unit is 64.64, so 65. A negative size
// becomes 0, which FromSvg works out from the other axis.
Image Image::FromSvgWorld(std::string_view relativePath, glm::vec2 worldSize, float pixelsPerUnit,
                          std::string_view stylesheet) {
  glm::ivec2 px(static_cast<int>(std::ceil(worldSize.x * pixelsPerUnit)),
                static_cast<int>(std::ceil(worldSize.y * pixelsPerUnit)));
  return FromSvg(relativePath, glm::max(px, glm::ivec2(0)), stylesheet);
}

Image Image::FromPixels(const uint8_t* pixels, int width, int height, int stride, Layout layout) {
  auto slot = MakeSlot(pixels, width, height, stride, layout);
  if (!slot) return {};
  slot->fromPixels = true;
  return Image(slot);
}

// Drawn once and shared while an Image of it is held; after that the next call draws it again.
Image Image::Dot() {
  Atlas& atlas = Atlas::Get();
  if (auto live = atlas.dot.lock()) return Image(live);
  constexpr int kDot = 64;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kDot, kDot);
  cairo_t* cr = cairo_create(surface);
  cairo_pattern_t* soft =
      cairo_pattern_create_radial(kDot / 2.0, kDot / 2.0, 0, kDot / 2.0, kDot / 2.0, kDot / 2.0);
  cairo_pattern_add_color_stop_rgba(soft, 0.0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(soft, 0.55, 1, 1, 1, 0.85);
  // Cairo carries the last stop on beyond the radius, so the corners of the square stay
  // transparent.
  cairo_pattern_add_color_stop_rgba(soft, 1.0, 1, 1, 1, 0);
  cairo_set_source(cr, soft);
  cairo_paint(cr);
  cairo_pattern_destroy(soft);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  auto slot = MakeSlot(cairo_image_surface_get_data(surface), kDot, kDot,
                       cairo_image_surface_get_stride(surface), Layout::CairoArgb);
  cairo_surface_destroy(surface);
  if (!slot) return {};
  atlas.dot = slot;
  return Image(slot);
}

// Same size on a current page: rewritten in place. Otherwise, including after a reset, the picture
// gets a new place and this slot takes it over.
bool Image::Update(const uint8_t* pixels, int width, int height, int stride, Layout layout) {
  if (!slot_ || !slot_->fromPixels) return false;
  Atlas& atlas = Atlas::Get();
  if (stride == 0) stride = width * 4;
  if (slot_->generation == atlas.generation && slot_->area.w == width && slot_->area.h == height) {
    atlas.Write(slot_->page, slot_->area, pixels, stride, layout);
    return true;
  }
  // The new place is reserved before the old one is freed, so a failure leaves the picture as it
  // was.
  auto fresh = MakeSlot(pixels, width, height, stride, layout);
  if (!fresh) return false;
  fresh->fromPixels = true;
  // Every copy sees the new pixels: the slot itself moves to the new place.
  if (slot_->generation == atlas.generation) atlas.Free(slot_->page, slot_->area);
  slot_->page = fresh->page;
  slot_->area = fresh->area;
  slot_->generation = fresh->generation;
  fresh->generation = 0;  // its place now belongs to the old slot
  return true;
}

// Taken from the slot, so it still answers after a reset, when Page gives -1.
glm::ivec2 Image::Size() const {
  return slot_ ? glm::ivec2(slot_->area.w, slot_->area.h) : glm::ivec2(0);
}

// A 128 by 64 picture at (512, 256) on a 2048 page gives 0.25, 0.125, 0.0625, 0.03125. The page
// check comes first because an outdated index may lie beyond the list.
Rect Image::Uv() const {
  if (Page() < 0) return {};
  const AtlasPage& p = Atlas::Get().pages[slot_->page];
  return {float(slot_->area.x) / p.width, float(slot_->area.y) / p.height,
          float(slot_->area.w) / p.width, float(slot_->area.h) / p.height};
}

int Image::Page() const {
  // A picture from before the atlas was reset is on no page at all.
  return slot_ && slot_->generation == Atlas::Get().generation ? slot_->page : -1;
}

// Leaves out finished dedicated pages and cache entries whose drawing has gone, as both stay in
// their containers until a reset.
AtlasStats GetAtlasStats() {
  Atlas& atlas = Atlas::Get();
  AtlasStats s;
  for (const AtlasPage& p : atlas.pages) {
    if (p.pixels.empty()) continue;
    ++s.pages;
    s.images += p.live;
  }
  for (auto& [key, weak] : atlas.svgs)
    if (!weak.expired()) ++s.cachedSvgs;
  return s;
}

// Pages do not destroy their own textures, so that is done before the list is cleared. Images
// still held keep their slots but report no page.
void ResetAtlas() {
  Atlas& atlas = Atlas::Get();
  for (AtlasPage& p : atlas.pages)
    if (p.texture) SDL_DestroyTexture(p.texture);
  atlas.pages.clear();
  atlas.svgs.clear();
  atlas.dot.reset();
  ++atlas.generation;  // pictures still held let go of nothing when they go
}

namespace detail {

namespace {
SDL_Renderer* activeRenderer = nullptr;
}

SDL_Renderer* ActiveRenderer() { return activeRenderer; }
void SetActiveRenderer(SDL_Renderer* renderer) { activeRenderer = renderer; }

// Half-covered white, stored as 0.5, over 0.2 gives 0.5 + 0.2 * 0.5 = 0.6.
SDL_BlendMode PremultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Creates the texture on first use, then uploads just the dirty rectangle. When it returns null
// the dirty area is kept, so the changes wait for a later call.
SDL_Texture* PageTexture(int page) {
  Atlas& atlas = Atlas::Get();
  if (!activeRenderer || page < 0 || page >= static_cast<int>(atlas.pages.size())) return nullptr;
  AtlasPage& p = atlas.pages[page];
  if (p.pixels.empty()) return nullptr;
  if (!p.texture) {
    // Packed 32-bit ARGB matches Cairo's words, so pages upload without conversion.
    p.texture = SDL_CreateTexture(activeRenderer, SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_STATIC, p.width, p.height);
    if (!p.texture) {
      log::Error("atlas: cannot make a texture of {}x{}: {}", p.width, p.height, SDL_GetError());
      return nullptr;
    }
    if (SDL_SetTextureBlendMode(p.texture, PremultipliedBlend()) != 0)
      log::Warn("atlas: the renderer blends straight colour only: {}", SDL_GetError());
    SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
    // A new texture has none of the page's pixels, whatever was uploaded to an earlier one, so the
    // whole page is sent.
    p.MarkDirty({0, 0, p.width, p.height});
  }
  if (p.dirty && p.dirtyArea.w > 0 && p.dirtyArea.h > 0) {
    SDL_Rect r{p.dirtyArea.x, p.dirtyArea.y, p.dirtyArea.w, p.dirtyArea.h};
    const uint32_t* start = &p.pixels[static_cast<size_t>(r.y) * p.width + r.x];
    // The row length is the whole page's, since the rectangle is read from within the page's rows.
    SDL_UpdateTexture(p.texture, &r, start, p.width * 4);
  }
  p.dirty = false;
  p.dirtyArea = {0, 0, 0, 0};
  return p.texture;
}

glm::vec2 WhiteUv(int page) {
  Atlas& atlas = Atlas::Get();
  if (page < 0 || page >= static_cast<int>(atlas.pages.size())) return {0.0f, 0.0f};
  const AtlasPage& p = atlas.pages[page];
  if (p.dedicated) return {0.5f, 0.5f};  // never used for plain colour: see DrawList
  // The centre of the corner, 2 / 2048 on each axis: linear filtering there blends white pixels
  // alone.
  return {kWhiteSize * 0.5f / p.width, kWhiteSize * 0.5f / p.height};
}

// Makes a page when there is none, so plain colour can be drawn before a picture exists.
int DefaultPage() {
  Atlas& atlas = Atlas::Get();
  for (size_t i = 0; i < atlas.pages.size(); ++i)
    if (!atlas.pages[i].dedicated && !atlas.pages[i].pixels.empty()) return static_cast<int>(i);
  return atlas.NewPage(kPageSize, kPageSize, false);
}

bool PageTakesPlainColour(int page) {
  Atlas& atlas = Atlas::Get();
  return page >= 0 && page < static_cast<int>(atlas.pages.size()) && !atlas.pages[page].dedicated &&
         !atlas.pages[page].pixels.empty();
}

// SDL destroys a renderer's textures along with it, so this must run while the renderer still
// exists. The pixels stay, and PageTexture rebuilds from them.
void DropTextures() {
  for (AtlasPage& p : Atlas::Get().pages) {
    if (p.texture) SDL_DestroyTexture(p.texture);
    p.texture = nullptr;
  }
}

}  // namespace detail
}  // namespace engine
