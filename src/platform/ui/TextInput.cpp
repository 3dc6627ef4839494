/*
 * Runs a one-line text field and a draggable slider. In the field, typing, deleting and focus
 * changes update the stored text and then call Show, which redraws the label, while OnLateFrame
 * moves and blinks the caret every frame. Lengths count characters, though the text is stored as
 * UTF-8 bytes. In the slider, presses and drags become a value, SetValue limits it, and Place
 * moves the anchors to match.
 */
#include "platform/ui/TextInput.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Window.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/InputRouter.h"

namespace engine::ui {
namespace {

constexpr float kPlaceholderAlpha = 0.5f;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é", two bytes long,
// counts as one.
size_t CodePoints(const std::string& s) {
  return static_cast<size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

}  // namespace

void TextInput::OnCreate() {
  if (!label) {
    Object& child = object().AddChild("text");
    child.Add<Rect>().Stretch({0, 0}, {1, 1}, 12, 4, 12, 4);
    Text& t = child.Add<Text>();
    t.align = Align::Left;
    label = t;
  }
  Object& caret = label->object().AddChild("caret");
  caret.Add<Rect>();
  Image& image = caret.Add<Image>();
  image.SetColor(label->GetColor());
  image.raycastTarget = false;
  caret_ = image;
  Show();
}

void TextInput::SetValue(std::string value) {
  // Cutting an overlong value goes through Backspace, so onChanged runs once per character cut; a
  // value that fits calls nothing.
  value_ = std::move(value);
  while (CodePoints(value_) > static_cast<size_t>(maxLength)) Backspace();
  Show();
}

bool TextInput::CaretShown() const {
  if (!focused_) return false;
  // Phase is measured from the moment of focus: 0.2 s in the caret shows, at 0.7 s it is hidden,
  // at 1.1 s it shows again.
  return std::fmod(Time::unscaledTime - focusTime_, 2.0 * kBlinkSeconds) < kBlinkSeconds;
}

void TextInput::SetFocused(bool focused) {
  // A repeated call must stop here, or onSubmit would fire again and the blink would restart.
  if (focused_ == focused) return;
  focused_ = focused;
  focusTime_ = Time::unscaledTime;
  if (Window* w = Window::Current()) w->SetTextInput(focused);
  if (!focused && onSubmit) onSubmit(value_);
  Show();
}

void TextInput::Type(const std::string& utf8) {
  if (!interactable) return;
  bool changed = false;
  for (size_t i = 0; i < utf8.size();) {
    size_t n = 1;
    while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xc0) == 0x80) ++n;
    const std::string ch = utf8.substr(i, n);
    i += n;
    if (ch[0] == '\n' || ch[0] == '\r' || ch[0] == '\t') continue;
    // Characters that fitted before the limit stay, and the rest of the input is dropped.
    if (CodePoints(value_) >= static_cast<size_t>(maxLength)) break;
    value_ += ch;
    changed = true;
  }
  if (!changed) return;
  Show();
  if (onChanged) onChanged(value_);
}

void TextInput::Backspace() {
  if (value_.empty()) return;
  // Steps back to the lead byte so that a multi-byte character goes as a whole.
  size_t end = value_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(value_[end]) & 0xc0) == 0x80) --end;
  value_.erase(end);
  Show();
  if (onChanged) onChanged(value_);
}

void TextInput::OnPress(const Pointer&) {
  if (auto* router = scene().GetSystem<InputRouter>()) router->Focus(this);
}

void TextInput::Show() {
  Text* t = label.Get();
  if (!t) return;
  t->markup = false;  // a player's name is never read as markup
  const bool hint = value_.empty() && !focused_;
  t->SetText(hint ? placeholder : value_);
  Color c = t->GetColor();
  c.a = hint ? kPlaceholderAlpha : 1.0f;
  t->SetColor(c);
}

void TextInput::OnLateFrame() {
  Image* caret = caret_.Get();
  Text* t = label.Get();
  if (!caret || !t) return;
  const bool shown = CaretShown();
  if (caret->object().activeSelf() != shown) caret->object().SetActive(shown);
  if (!shown) return;
  Rect* r = caret->object().Get<Rect>();
  const float height = std::min(t->UsedSize() * 1.2f, PlaceOf(t->object()).local.Size().y);
  const Box box = PlaceOf(t->object()).local;
  // The caret's rectangle is anchored at the middle of the text's box.
  const float x = value_.empty() ? box.min.x + (t->RightToLeft() ? box.Size().x : 0.0f) : t->EndX();
  // Turns x into an offset from the box's middle: with a box from 0 to 200 and text ending at 60,
  // that is 60 - 100 + 3 = -37.
  r->Anchor({0.5f, 0.5f}, {x - box.Center().x + kCaretWidth, 0.0f}, {kCaretWidth, height});
}

void Slider::SetValue(float v) {
  // std::clamp needs its bounds in order, hence the min and max.
  v = std::clamp(v, std::min(min, max), std::max(min, max));
  if (wholeNumbers) v = std::round(v);
  const bool changed = v != value_;
  value_ = v;
  // Runs even for an unchanged value, since the range may have changed.
  Place();
  if (changed && onValueChanged) onValueChanged(value_);
}

void Slider::Follow(const Pointer& p) {
  const Placement place = PlaceOf(object());
  const glm::vec2 local = place.FromCanvas(p.position);
  const int axis = vertical ? 1 : 0;
  const float span = place.local.Size()[axis];
  if (span <= 0.0f) return;
  // On a bar from -100 to 100, a pointer at 50 gives 150 / 200 = 0.75.
  const float share = std::clamp((local[axis] - place.local.min[axis]) / span, 0.0f, 1.0f);
  SetValue(min + share * (max - min));
}

void Slider::Place() {
  const int axis = vertical ? 1 : 0;
  const float share = Normalized();
  if (Rect* f = fillRect.Get()) {
    f->anchorMin[axis] = 0.0f;
    f->anchorMax[axis] = share;
  }
  if (Rect* h = handleRect.Get()) {
    h->anchorMin[axis] = share;
    h->anchorMax[axis] = share;
  }
}

}  // namespace engine::ui
