/*
 * Collects textured and plain triangles into one vertex array, one index array and a run of
 * batches, then sends them to SDL with one geometry call per batch. The quad and rectangle helpers
 * funnel into AddTriangles, which asks BatchFor for a batch matching the picture's page and the
 * current clip. New indices go to the last batch, so draw order is kept and each batch owns one
 * unbroken index range. Clips form a stack that is read as triangles are added, so a clip must be
 * pushed before the drawing it limits. Submit empties the list when it is done.
 */
#include <algorithm>
#include <cmath>

#include "platform/render/Backend.h"
#include "platform/render/Draw.h"
#include "platform/render/Window.h"
#include "platform/services/Log.h"

namespace engine {
namespace {

// A negative width marks "no clip", which differs from an empty clip that hides everything.
constexpr Rect kNoClip{0, 0, -1, -1};

// Clamping comes first so the cast cannot wrap: 0.5 gives 128, and 1.2 gives 255.
uint8_t Channel(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

DrawList::Batch& DrawList::BatchFor(int page) {
  Rect clip = CurrentClip();
  if (page < 0) {
    // Plain colour samples the white corner of whatever page is current.
    if (!batches_.empty() && batches_.back().clip == clip &&
        detail::PageTakesPlainColour(batches_.back().page))
      return batches_.back();
    page = detail::DefaultPage();
  }
  // A change of page or clip starts a new batch at the present end of the indices. The returned
  // reference is good only until the next push to batches_.
  if (batches_.empty() || batches_.back().page != page || !(batches_.back().clip == clip))
    batches_.push_back({page, clip, indices_.size(), 0});
  return batches_.back();
}

void DrawList::AddTriangles(const Image& image, std::span<const Vertex> vertices,
                            std::span<const int> indices) {
  if (vertices.empty() || indices.size() < 3) return;
  Rect clip = CurrentClip();
  if (clip.w >= 0 && clip.Empty()) return;  // clipped away entirely
  bool plain = !image || image.Page() < 0;
  // A copy is held until Clear, as the batch itself records only a page number. Only the last one
  // held is compared, so alternating pictures are held more than once.
  if (!plain && (held_.empty() || !(held_.back() == image))) held_.push_back(image);
  Batch& batch = BatchFor(plain ? -1 : image.Page());
  Rect uv = plain ? Rect{} : image.Uv();
  glm::vec2 white = detail::WhiteUv(batch.page);
  // Callers number vertices from 0, while batches share one array: with 4 vertices already stored,
  // index 2 becomes 6.
  int base = static_cast<int>(vertices_.size());
  for (const Vertex& v : vertices) {
    float a = std::clamp(v.color.a, 0.0f, 1.0f);
    Out o;
    o.x = v.position.x;
    o.y = v.position.y;
    o.r = Channel(v.color.r * a);  // premultiplied, as the pictures are
    o.g = Channel(v.color.g * a);
    o.b = Channel(v.color.b * a);
    o.a = Channel(a);
    if (plain) {
      o.u = white.x;
      o.v = white.y;
    } else {
      // Maps the picture's own 0-1 coordinates into its rectangle on the page.
      o.u = uv.x + v.uv.x * uv.w;
      o.v = uv.y + v.uv.y * uv.h;
    }
    vertices_.push_back(o);
  }
  // Leftover indices that make no full triangle are dropped: 7 become 6.
  size_t whole = indices.size() - indices.size() % 3;
  for (size_t i = 0; i < whole; ++i) indices_.push_back(base + indices[i]);
  batch.indexCount += whole;
}

void DrawList::AddQuad(const Image& image, const glm::vec2 (&corners)[4], Color color, Rect uv) {
  const Vertex v[4] = {{corners[0], {uv.x, uv.y}, color},
                       {corners[1], {uv.Right(), uv.y}, color},
                       {corners[2], {uv.Right(), uv.Bottom()}, color},
                       {corners[3], {uv.x, uv.Bottom()}, color}};
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  AddTriangles(image, v, kQuad);
}

void DrawList::AddQuad(const Image& image, Rect dst, Color color, Rect uv) {
  const glm::vec2 c[4] = {
      {dst.x, dst.y}, {dst.Right(), dst.y}, {dst.Right(), dst.Bottom()}, {dst.x, dst.Bottom()}};
  AddQuad(image, c, color, uv);
}

void DrawList::AddRect(Rect dst, Color color) { AddQuad(Image{}, dst, color); }

void DrawList::PushClip(Rect rect) {
  Rect now = CurrentClip();
  // A nested clip can only narrow the one around it.
  clips_.push_back(now.w < 0 ? rect : now.Intersect(rect));
}

void DrawList::PopClip() {
  if (clips_.empty()) {
    log::Warn("draw list: a clip was popped that was never pushed");
    return;
  }
  clips_.pop_back();
}

Rect DrawList::CurrentClip() const { return clips_.empty() ? kNoClip : clips_.back(); }

int DrawList::Submit() {
  int calls = 0;
  SDL_Renderer* renderer = detail::ActiveRenderer();
  for (const Batch& b : batches_) {
    if (b.indexCount == 0) continue;
    // Counted before the renderer check, so the number of calls is the same with no renderer
    // active.
    ++calls;
    if (!renderer) continue;
    if (b.clip.w < 0) {
      SDL_RenderSetClipRect(renderer, nullptr);
    } else {
      SDL_Rect r{static_cast<int>(std::floor(b.clip.x)), static_cast<int>(std::floor(b.clip.y)),
                 static_cast<int>(std::ceil(b.clip.w)), static_cast<int>(std::ceil(b.clip.h))};
      SDL_RenderSetClipRect(renderer, &r);
    }
    SDL_Texture* texture = detail::PageTexture(b.page);
    const Out* v = vertices_.data();
    constexpr int kStride = sizeof(Out);
    // Position, colour and picture coordinates are read from the same Out array by stride. The
    // cast reads r, g, b and a as one SDL_Color, so those bytes must stay adjacent and in that
    // order.
    SDL_RenderGeometryRaw(renderer, texture, &v->x, kStride,
                          reinterpret_cast<const SDL_Color*>(&v->r), kStride, &v->u, kStride,
                          static_cast<int>(vertices_.size()), indices_.data() + b.firstIndex,
                          static_cast<int>(b.indexCount), sizeof(int));
  }
  if (renderer) SDL_RenderSetClipRect(renderer, nullptr);
  if (Window* w = Window::Current()) w->CountDrawCalls(calls);
  Clear();
  return calls;
}

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  clips_.clear();
  held_.clear();
}

}  // namespace engine
