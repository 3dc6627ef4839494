/*
 * Flattens the tree under a canvas into a list of placed, tinted and clipped graphics, then draws
 * it or hit-tests it. `DrawScreen` walks the list forwards and `Raycast` backwards, so what is
 * painted last is hit first. Both rely on `Collect`, which keeps the picture and the touch areas
 * in agreement. Sizes and conversions all derive from `Scale`.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Control.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/ScrollView.h"

namespace engine::ui {

float Canvas::Scale() const {
  const glm::vec2 screen = ScreenSize();
  // A window without height would otherwise cause a division by zero here and in `Size`.
  if (screen.y <= 0.0f) return 1.0f;
  // A 1024 × 768 window has aspect 1.33, so the scale is 1024 / 1280 = 0.8 and the canvas 1280 ×
  // 960. At 2400 × 1080 the height decides: scale 1.5, canvas 1600 × 720.
  if (screen.x / screen.y < kNarrowestAspect)
    return screen.x / (kReferenceHeight * kNarrowestAspect);
  return screen.y / kReferenceHeight;
}

glm::vec2 Canvas::Size() const { return ScreenSize() / Scale(); }

glm::vec2 Canvas::ScreenSize() const { return Renderer::ScreenSize(); }

glm::vec2 Canvas::ToScreen(glm::vec2 canvas) const {
  const float s = Scale();
  return {canvas.x * s, ScreenSize().y - canvas.y * s};
}

glm::vec2 Canvas::FromScreen(glm::vec2 pixels) const {
  const float s = Scale();
  return {pixels.x / s, (ScreenSize().y - pixels.y) / s};
}

Placement Canvas::RootPlacement() const {
  Placement p;
  p.local = {{0.0f, 0.0f}, Size()};
  return p;
}

void Canvas::BindKey(input::Key key, std::string controlAction) {
  keys_.emplace_back(key, std::move(controlAction));
}

void Canvas::UnbindKey(input::Key key) {
  // Removes every binding of the key, not just the first.
  std::erase_if(keys_, [key](const auto& k) { return k.first == key; });
}

void Canvas::OnCreate() { scene().System<InputRouter>().Bind(scene()); }

void Canvas::Collect(std::vector<Drawn>& out) const {
  const Object& o = object();
  // The root checks its ancestors too; below it `activeSelf` is enough, because the walk never
  // enters an inactive object.
  if (!o.ActiveInHierarchy()) return;
  const Placement root = RootPlacement();
  Color tint = kWhite;
  if (const Control* c = o.Get<Control>()) tint = c->StateTint();
  for (Graphic* g : o.GetAll<Graphic>())
    if (g->Enabled()) out.push_back({g, root, false, {}, tint});
  for (const auto& child : o.children()) CollectChild(*child, root, false, {}, tint, out);
}

void Canvas::CollectChild(const Object& o, const Placement& parentPlace, bool clipped, Box clip,
                          Color tint, std::vector<Drawn>& out) const {
  if (!o.activeSelf()) return;
  const Placement place = PlaceChild(parentPlace, o);
  // `tint` and `clip` are passed by value, so changes reach this object and its descendants but
  // not its siblings. Nested controls multiply their tints.
  if (const Control* c = o.Get<Control>()) tint = tint * c->StateTint();
  for (Graphic* g : o.GetAll<Graphic>())
    if (g->Enabled()) out.push_back({g, place, clipped, clip, tint});
  // Comes after the object's own graphics are added, so a scroll view clips its children but not
  // its own background.
  if (o.Get<ScrollView>()) {
    const Box view = place.CanvasBounds();
    if (clipped) {
      clip.min = glm::max(clip.min, view.min);
      // Holding max at or above min turns views that don't overlap into an empty box: x ranges
      // 0–100 and 150–200 give 150–150, not an inverted 150–100.
      clip.max = glm::max(glm::min(clip.max, view.max), clip.min);
    } else {
      clip = view;
    }
    clipped = true;
  }
  for (const auto& child : o.children()) CollectChild(*child, place, clipped, clip, tint, out);
}

Graphic* Canvas::Raycast(glm::vec2 canvasPoint) const {
  std::vector<Drawn> drawn;
  Collect(drawn);
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    if (!it->graphic->raycastTarget) continue;
    // Parts scrolled out of view are not drawn, so they must not take hits either.
    if (it->clipped && !it->clip.Contains(canvasPoint)) continue;
    if (it->place.Contains(canvasPoint)) return it->graphic;
  }
  return nullptr;
}

glm::vec4 ScreenBoxOf(const Canvas& canvas, const Placement& place) {
  const Box b = place.CanvasBounds();
  // The y axis flips between canvas and window, so the top left corner pairs the smallest x with
  // the largest y.
  const glm::vec2 topLeft = canvas.ToScreen({b.min.x, b.max.y});
  const glm::vec2 bottomRight = canvas.ToScreen({b.max.x, b.min.y});
  return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

void Canvas::DrawScreen(DrawList& list, glm::vec2) {
  std::vector<Drawn> drawn;
  Collect(drawn);
  for (const Drawn& d : drawn) {
    if (d.clipped) {
      // The clip is already in canvas units, hence the identity matrix.
      const glm::vec4 box = ScreenBoxOf(*this, Placement{glm::mat3(1.0f), d.clip});
      list.PushClip({box.x, box.y, box.z, box.w});
    }
    d.graphic->Draw(list, *this, d);
    if (d.clipped) list.PopClip();
  }
}

}  // namespace engine::ui
