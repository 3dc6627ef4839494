/*
 * Turns a scene into a frame: it works out the camera's view, gathers the drawables, sorts them
 * and has each one fill a DrawList. World drawables go first, then screen drawables and registered
 * passes merged by order. Render clears the target, calls Build and submits the list, while Build
 * alone sends nothing. View and Pose supply the coordinate conversions that the drawables use, and
 * screen size, passes and last background are state shared by the whole program.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/render/Backend.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace engine {
namespace {

glm::vec2 screenSize{1280.0f, 720.0f};
Color lastBackground = kWhite;

struct Pass {
  int order;
  std::function<void(DrawList&, glm::vec2)> draw;
};
// Built on first use, so a pass can be added while other files' globals are still being set up.
// Ids only grow and the map is sorted by id, so passes are visited in the order they were added.
std::map<Renderer::PassId, Pass>& Passes() {
  static std::map<Renderer::PassId, Pass> passes;
  return passes;
}
Renderer::PassId nextPass = 1;

glm::dvec2 Rotate(glm::dvec2 p, double degrees) {
  double r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

}  // namespace

// World y runs up and screen y down, hence the minus. With the default view a unit is 720 / 10 =
// 72 pixels, so world (1, 1) lands at (712, 288). ScreenToWorld is the inverse and must change
// along with it.
glm::vec2 View::WorldToScreen(glm::dvec2 world) const {
  double ppu = PixelsPerUnit();
  glm::dvec2 d = (world - center) * ppu;
  return {static_cast<float>(screen.x * 0.5 + d.x), static_cast<float>(screen.y * 0.5 - d.y)};
}

glm::dvec2 View::ScreenToWorld(glm::vec2 pixels) const {
  double ppu = PixelsPerUnit();
  return center + glm::dvec2((pixels.x - screen.x * 0.5) / ppu, (screen.y * 0.5 - pixels.y) / ppu);
}

Bounds View::Visible() const {
  // The floor on the height avoids dividing by zero when the screen has no size.
  double hh = halfHeight, hw = halfHeight * screen.x / std::max(screen.y, 1.0f);
  return {center - glm::dvec2(hw, hh), center + glm::dvec2(hw, hh)};
}

glm::dvec2 Pose::Apply(glm::vec2 local) const {
  return position + Rotate(glm::dvec2(local.x * scale.x, local.y * scale.y), rotation);
}

Pose DrawPoseOf(const Object& object) {
  for (const auto& c : object.components()) {
    if (auto* body = dynamic_cast<const DrawnPose*>(c.get())) {
      Pose p;
      // The first component to supply a pose settles position and rotation, and the parents are
      // not consulted for them; only scale still comes from the transform.
      if (body->InterpolatedPose(p.position, p.rotation)) {
        glm::vec3 s = object.LossyScale();
        p.scale = {s.x, s.y};
        return p;
      }
    }
  }
  Pose local{
      object.localPosition, object.localRotation, {object.localScale.x, object.localScale.y}};
  if (!object.parent()) return local;
  Pose parent = DrawPoseOf(*object.parent());
  // The child's offset is scaled, then turned, then added: under a parent at (10, 0) turned by 90
  // degrees with scale 2, a child at (1, 0) lands at (10, 2). The offset is rotated here in
  // doubles because Apply takes a float vector.
  return {parent.Apply(glm::vec2(0.0f)) + Rotate(glm::dvec2(local.position.x * parent.scale.x,
                                                            local.position.y * parent.scale.y),
                                                 parent.rotation),
          parent.rotation + local.rotation, parent.scale * local.scale};
}

glm::vec2 Renderer::ScreenSize() { return screenSize; }
void Renderer::SetScreenSize(glm::vec2 pixels) { screenSize = pixels; }

Renderer::PassId Renderer::AddScreenPass(int order,
                                         std::function<void(DrawList&, glm::vec2)> draw) {
  PassId id = nextPass++;
  Passes()[id] = {order, std::move(draw)};
  return id;
}

void Renderer::RemoveScreenPass(PassId id) { Passes().erase(id); }

View Renderer::ViewOf(Scene& scene) {
  View view;
  view.screen = screenSize;
  if (const Camera* cam = Camera::Drawing(scene)) {
    view.center = DrawPoseOf(cam->object()).position;
    // Keeps PixelsPerUnit from dividing by zero when a camera's size is zero or negative.
    view.halfHeight = std::max(cam->size, 1e-3f);
  }
  return view;
}

void Renderer::Build(Scene& scene, DrawList& list) {
  View view = ViewOf(scene);
  struct ScreenItem {
    int order;
    ScreenDrawable* drawable;
    const std::function<void(DrawList&, glm::vec2)>* pass;
  };
  std::vector<WorldDrawable*> world;
  std::vector<ScreenItem> screen;
  for (Component* c : scene.LiveComponents()) {
    if (!c->IsLive()) continue;
    // A component that is both kinds of drawable is gathered into both lists and drawn twice, once
    // in each phase.
    if (auto* w = dynamic_cast<WorldDrawable*>(c)) world.push_back(w);
    if (auto* s = dynamic_cast<ScreenDrawable*>(c))
      screen.push_back({s->ScreenOrder(), s, nullptr});
  }
  // The sort must be stable so that equal layers and orders keep the scene's order from frame to
  // frame.
  std::stable_sort(world.begin(), world.end(), [](WorldDrawable* a, WorldDrawable* b) {
    if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
    return a->orderInLayer < b->orderInLayer;
  });
  for (WorldDrawable* w : world) w->DrawWorld(list, view);
  // Passes are appended after the components, so at equal order a pass draws on top. The items
  // point into the map, which stays valid when passes are added, but a pass must not be removed
  // until the loop below has finished.
  for (auto& [id, pass] : Passes()) screen.push_back({pass.order, nullptr, &pass.draw});
  std::stable_sort(screen.begin(), screen.end(),
                   [](const ScreenItem& a, const ScreenItem& b) { return a.order < b.order; });
  for (const ScreenItem& item : screen) {
    if (item.drawable)
      item.drawable->DrawScreen(list, screenSize);
    else
      (*item.pass)(list, screenSize);
  }
}

int Renderer::Render(Scene& scene) {
  Color bg = Color::Hex(0x000000);
  if (const Camera* cam = Camera::Drawing(scene)) bg = cam->background;
  // Recorded even when there is no renderer to clear.
  lastBackground = bg;
  if (SDL_Renderer* r = detail::ActiveRenderer()) {
    SDL_RenderSetClipRect(r, nullptr);
    auto ch = [](float v) {
      return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    SDL_SetRenderDrawColor(r, ch(bg.r), ch(bg.g), ch(bg.b), 255);
    SDL_RenderClear(r);
  }
  static DrawList list;  // kept, so its buffers keep their size from frame to frame
  list.Clear();
  Build(scene, list);
  return list.Submit();
}

Color Renderer::LastBackground() { return lastBackground; }

}  // namespace engine
