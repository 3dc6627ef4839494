/*
 * Finds controls and texts for a test driver and works controls by queueing finger events. Listing
 * and touching use the same test: the control's centre is on screen and InputRouter::TargetAt
 * returns that very control there. Press stores its finger by action in a static map shared by all
 * scenes, and Release takes it out again, so the two must name the same action.
 */
#include "platform/ui/Probe.h"

#include <fmt/format.h>

#include <map>

#include "platform/input/Events.h"
#include "platform/scene/Object.h"
#include "platform/services/Locale.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Text.h"

namespace engine::ui {
namespace {

struct Held {
  int64_t finger;
  glm::vec2 at;
};

std::map<std::string, Held, std::less<>>& HeldByAction() {
  // The transparent comparison lets a string_view be looked up without building a string.
  static std::map<std::string, Held, std::less<>> held;
  return held;
}

int64_t NextFinger() {
  // Each touch gets a fresh id, since the router ignores a down whose id is still held.
  static int64_t next = InputRouter::kSyntheticFingers + 1000;
  return ++next;
}

glm::vec2 CentreOf(const Object& o) {
  const Placement p = PlaceOf(o);
  return p.ToCanvas(p.local.Center());
}

bool OnScreen(glm::vec2 px, glm::vec2 screen) {
  // The far edges are outside: on a screen 1280 wide, 1279 passes and 1280 does not.
  return px.x >= 0.0f && px.y >= 0.0f && px.x < screen.x && px.y < screen.y;
}

// The window pixel at the centre of a reachable control with that action.
bool Locate(Scene& scene, std::string_view action, glm::vec2& px, std::string& error) {
  std::vector<Control*> all;
  scene.Root().GetAllInChildren<Control>(all);
  bool seen = false;
  for (Control* c : all) {
    if (c->action != action) continue;
    // Lets the error tell a control that cannot be reached from a name that does not exist.
    seen = true;
    const Canvas* canvas = c->object().GetInParent<Canvas>();
    if (!canvas || !c->IsLive() || !c->interactable) continue;
    px = canvas->ToScreen(CentreOf(c->object()));
    // The search goes on because several controls may share an action and a later one may be
    // reachable. px therefore means something only when true is returned.
    if (!OnScreen(px, canvas->ScreenSize())) continue;
    if (InputRouter::TargetAt(scene, px) == c) return true;
  }
  error = seen ? fmt::format("{} is hidden, disabled, covered or off screen", action)
               : fmt::format("no control {} is shown", action);
  return false;
}

void Push(input::Event::Type type, int64_t finger, glm::vec2 px) {
  input::Event e;
  e.type = type;
  e.finger = finger;
  e.x = px.x;
  e.y = px.y;
  input::Queue::Get().Push(e);
}

}  // namespace

std::vector<ReachableControl> ReachableControls(Scene& scene) {
  std::vector<ReachableControl> out;
  std::vector<Control*> all;
  scene.Root().GetAllInChildren<Control>(all);
  for (Control* c : all) {
    const Canvas* canvas = c->object().GetInParent<Canvas>();
    if (!canvas || !c->IsLive() || !c->interactable || c->action.empty()) continue;
    const glm::vec2 px = canvas->ToScreen(CentreOf(c->object()));
    if (!OnScreen(px, canvas->ScreenSize()) || InputRouter::TargetAt(scene, px) != c) continue;
    out.push_back({c->action, ScreenBoxOf(*canvas, PlaceOf(c->object()))});
  }
  return out;
}

std::vector<ShownText> ShownTexts(Scene& scene) {
  std::vector<ShownText> out;
  std::vector<Canvas*> canvases;
  scene.Root().GetAllInChildren<Canvas>(canvases);
  for (Canvas* canvas : canvases) {
    std::vector<Drawn> drawn;
    canvas->Collect(drawn);
    for (const Drawn& d : drawn) {
      auto* t = dynamic_cast<Text*>(d.graphic);
      // The text's own alpha times the inherited tint decides, so a text inside a fully faded
      // parent is left out.
      if (!t || t->String().empty() || (t->GetColor() * d.tint).a <= 0.0f) continue;
      if (d.clipped && !d.clip.Contains(d.place.CanvasBounds().Center())) continue;
      const glm::vec4 box = ScreenBoxOf(*canvas, d.place);
      if (!OnScreen({box.x + box.z * 0.5f, box.y + box.w * 0.5f}, canvas->ScreenSize())) continue;
      // A negative language means the text follows the selected locale.
      out.push_back({t->object().name, t->String(), box, t->Fits(), t->MissingGlyphs(), t->Faces(),
                     t->language >= 0 ? t->language : Locales::Selected(), t->RightToLeft()});
    }
  }
  return out;
}

bool Tap(Scene& scene, std::string_view action, std::string& error) {
  glm::vec2 px;
  if (!Locate(scene, action, px, error)) return false;
  const int64_t finger = NextFinger();
  // Both events carry one id, by which the router pairs the up with the down, and one pixel, so
  // the finger does not drag.
  Push(input::Event::Type::FingerDown, finger, px);
  Push(input::Event::Type::FingerUp, finger, px);
  return true;
}

bool Press(Scene& scene, std::string_view action, std::string& error) {
  // Without this test emplace would keep the first entry and the second finger's id would be lost,
  // never to be lifted.
  if (HeldByAction().count(action)) {
    error = fmt::format("{} is already pressed", action);
    return false;
  }
  glm::vec2 px;
  if (!Locate(scene, action, px, error)) return false;
  const Held held{NextFinger(), px};
  HeldByAction().emplace(std::string(action), held);
  Push(input::Event::Type::FingerDown, held.finger, px);
  return true;
}

bool Release(Scene&, std::string_view action, std::string& error) {
  auto it = HeldByAction().find(action);
  if (it == HeldByAction().end()) {
    error = fmt::format("{} is not pressed", action);
    return false;
  }
  // Lifts at the pixel stored by Press without locating the control again, so it works even if the
  // control has since moved or been hidden. The router ignores the up if it has already dropped
  // that finger.
  Push(input::Event::Type::FingerUp, it->second.finger, it->second.at);
  HeldByAction().erase(it);
  return true;
}

}  // namespace engine::ui
