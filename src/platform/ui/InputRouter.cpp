/*
 * Delivers queued touches and keys to controls. BeforeFrame drops fingers whose control has gone
 * and then works the events through Handle; LateFrame drops once more. The map fingers_ ties it
 * together: a down adds an entry, a move looks it up, and an up or cancel erases it, so moves and
 * ups with an unknown id do nothing. Keys join the same map as made-up fingers, unless a focused
 * text input takes them.
 */
#include "platform/ui/InputRouter.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"

namespace engine::ui {
namespace {

std::vector<Canvas*> CanvasesTopFirst(Scene& scene) {
  std::vector<Canvas*> all;
  scene.Root().GetAllInChildren<Canvas>(all);
  // A stable sort keeps canvases of equal sortOrder in the order they were gathered. Canvases that
  // are not live are still in the list, so callers test for that.
  std::stable_sort(all.begin(), all.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder > b->sortOrder; });
  return all;
}

// The nearest control at or above the object, without leaving its canvas.
Control* ControlAbove(Object& o) {
  for (Object* up = &o; up; up = up->parent()) {
    if (auto* c = up->Get<Control>()) return c;
    // Tested after the control, so a control on the canvas object itself still counts.
    if (up->Get<Canvas>()) break;
  }
  return nullptr;
}

// Keys count down from just below kSyntheticFingers and the probe counts up from above it, which
// keeps their ids apart. A key of value 4 gets kSyntheticFingers - 5.
int64_t KeyFinger(input::Key key) { return InputRouter::kSyntheticFingers - 1 - int64_t(key); }

}  // namespace

Control* InputRouter::TargetAt(Scene& scene, glm::vec2 pixels, Canvas** canvasOut) {
  for (Canvas* canvas : CanvasesTopFirst(scene)) {
    if (!canvas->IsLive()) continue;
    Graphic* hit = canvas->Raycast(canvas->FromScreen(pixels));
    if (!hit) continue;
    if (canvasOut) *canvasOut = canvas;
    // The first hit ends the search even when no control is above it, so a plain picture blocks
    // the canvases below. canvasOut is set in that case too.
    return ControlAbove(hit->object());
  }
  return nullptr;
}

Control* InputRouter::FindControl(Scene& scene, std::string_view action) {
  std::vector<Control*> all;
  scene.Root().GetAllInChildren<Control>(all);
  // Unlike TargetAt this does not ask whether the control is covered, so a key can press one that
  // a finger cannot reach.
  for (Control* c : all)
    if (c->action == action && c->IsLive() && c->interactable && c->object().GetInParent<Canvas>())
      return c;
  return nullptr;
}

void InputRouter::Focus(TextInput* input) {
  TextInput* old = focused_.Get();
  if (old == input) return;
  // Set before the two calls, so code run from SetFocused already sees the new focus.
  focused_ = input;
  if (old) old->SetFocused(false);
  if (input) input->SetFocused(true);
}

void InputRouter::BeforeFrame() {
  // Goes first so that a control hidden since the last frame is cancelled before a finger up in
  // this one could click it.
  DropHidden();
  for (const input::Event& e : input::Queue::Get().Frame()) Handle(e);
}

void InputRouter::LateFrame() { DropHidden(); }

void InputRouter::Handle(const input::Event& e) {
  using T = input::Event::Type;
  switch (e.type) {
    case T::FingerDown: FingerDown(e); break;
    case T::FingerMove: FingerMove(e); break;
    case T::FingerUp: FingerUp(e); break;
    case T::KeyDown: KeyDown(e); break;
    case T::KeyUp: KeyUp(e); break;
    case T::Text:
      if (TextInput* input = focused_.Get()) input->Type(e.text);
      break;
    case T::Focus:
      if (!e.focused) CancelAll();
      break;
    case T::Resize:
    case T::Quit: break;
  }
}

void InputRouter::FingerDown(const input::Event& e) {
  // A second down with a held id is ignored; replacing the entry would leave the first control
  // without its release.
  if (!scene_ || fingers_.count(e.finger)) return;
  Canvas* canvas = nullptr;
  Control* control = TargetAt(*scene_, {e.x, e.y}, &canvas);
  auto* input = dynamic_cast<TextInput*>(control);
  // Stands before the early return, so a touch on empty space ends typing as well.
  if (!input || !input->interactable) Focus(nullptr);
  if (!control || !control->interactable) return;
  Pointer p;
  p.id = e.finger;
  p.position = p.start = canvas->FromScreen({e.x, e.y});
  // Entered before Down, so a press handler already finds this finger counted in ActivePointers.
  fingers_[e.finger] = Finger{control, canvas, p};
  control->Down(p);
}

bool InputRouter::HandOverToScroller(Finger& f) {
  Control* control = f.control.Get();
  if (!control->PassesDrags()) return false;
  // Measured from where the finger went down, so slow drags add up: 8 units across and 9 up make
  // about 12.04 and pass the threshold.
  if (glm::length(f.pointer.position - f.pointer.start) < kDragThreshold) return false;
  ScrollView* scroller = nullptr;
  // Starts at the parent so that a scroll view is not handed to itself. The nearest one decides;
  // if it is not interactable, no farther one is tried.
  for (Object* up = control->object().parent(); up && !scroller; up = up->parent())
    scroller = up->Get<ScrollView>();
  if (!scroller || !scroller->interactable) return false;
  // The old control lets go before the scroll view takes hold, so no click follows. The pointer
  // keeps its original start.
  control->Cancel(f.pointer.id);
  f.control = scroller;
  scroller->Down(f.pointer);
  return true;
}

void InputRouter::FingerMove(const input::Event& e) {
  auto it = fingers_.find(e.finger);
  if (it == fingers_.end()) return;
  Finger& f = it->second;
  if (!f.control || !f.canvas) return;
  const glm::vec2 now = f.canvas->FromScreen({e.x, e.y});
  f.pointer.delta = now - f.pointer.position;
  f.pointer.position = now;
  // This may replace f.control, in which case the move below goes to the scroll view with the same
  // delta.
  HandOverToScroller(f);
  f.control->Move(f.pointer);
}

void InputRouter::FingerUp(const input::Event& e) {
  auto it = fingers_.find(e.finger);
  if (it == fingers_.end()) return;
  // Copied and erased before Up, because a handler may change fingers_ and must find this finger
  // already gone.
  Finger f = it->second;
  fingers_.erase(it);
  Control* control = f.control.Get();
  if (!control || !f.canvas) return;
  const glm::vec2 now = f.canvas->FromScreen({e.x, e.y});
  f.pointer.delta = now - f.pointer.position;
  f.pointer.position = now;
  const bool inside = f.pointer.fromKey || PlaceOf(control->object()).Contains(now);
  control->Up(f.pointer, inside);
}

void InputRouter::KeyDown(const input::Event& e) {
  if (TextInput* input = focused_.Get()) {
    // While a name is typed, keys belong to the text field and press no pedals.
    if (e.key == input::Key::Backspace) input->Backspace();
    if (e.key == input::Key::Enter || e.key == input::Key::Escape) Focus(nullptr);
    return;
  }
  // Comes after the text branch, so a held Backspace goes on deleting while a held control key
  // presses once.
  if (e.repeat || !scene_) return;
  const int64_t id = KeyFinger(e.key);
  if (fingers_.count(id)) return;
  for (Canvas* canvas : CanvasesTopFirst(*scene_)) {
    if (!canvas->IsLive()) continue;
    for (const auto& [key, action] : canvas->KeyBindings()) {
      if (key != e.key) continue;
      Control* control = FindControl(*scene_, action);
      // A key may be bound to several actions; the first one with a usable control wins, and that
      // control may be on another canvas.
      if (!control) continue;
      Pointer p;
      p.id = id;
      p.fromKey = true;
      p.position = p.start =
          PlaceOf(control->object()).ToCanvas(PlaceOf(control->object()).local.Center());
      fingers_[id] = Finger{control, canvas, p};
      control->Down(p);
      return;
    }
  }
}

void InputRouter::KeyUp(const input::Event& e) {
  // Not diverted by a focused text input, so a key pressed before typing began still releases its
  // control.
  auto it = fingers_.find(KeyFinger(e.key));
  if (it == fingers_.end()) return;
  Finger f = it->second;
  fingers_.erase(it);
  if (Control* control = f.control.Get()) control->Up(f.pointer, true);
}

void InputRouter::CancelAll() {
  // Handlers run by Cancel may reach fingers_, so the loop walks a local map and the member is
  // emptied first.
  auto fingers = std::move(fingers_);
  fingers_.clear();
  for (auto& [id, f] : fingers)
    if (Control* c = f.control.Get()) c->Cancel(id);
  Focus(nullptr);
}

void InputRouter::DropHidden() {
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    Control* c = it->second.control.Get();
    // Asking IsHeld also clears entries whose control has let go of the finger by itself.
    if (c && c->IsLive() && c->IsHeld(it->first)) {
      ++it;
      continue;
    }
    const int64_t id = it->first;
    it = fingers_.erase(it);
    if (c) c->Cancel(id);
  }
  if (TextInput* input = focused_.Get(); input && !input->IsLive()) Focus(nullptr);
}

}  // namespace engine::ui
