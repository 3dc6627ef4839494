#include "Scenes/Kit.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animation.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PressedLook.h"

namespace kit {
namespace {
constexpr float kButtonSlice = 28.0f;  // the lip and rounded corners of every button face
constexpr float kPillSlice = 28.0f;
constexpr float kIconGap = 12.0f;

/// Plays its clip on its object's animation whenever the object comes on.
class PlayOnShow : public engine::Component {
 public:
  explicit PlayOnShow(std::string clip) : clip_(std::move(clip)) {}
  void OnEnable() override {
    if (auto* anima = object().Get<engine::Animation>()) anima->Play(clip_);
  }

 private:
  std::string clip_;
};

// Keeps an icon and a left-aligned label side by side in the middle of their box.
class IconLabelGroup : public engine::Component {
 public:
  engine::Handle<ui::Rect> box, icon, label;
  engine::Handle<ui::Text> text;
  float labelLeft = 0.0f;  // where the label's box starts when nothing is shifted
  static constexpr float kGap = 10.0f;

  void OnLateFrame() override {
    ui::Rect *b = box.Get(), *i = icon.Get(), *l = label.Get();
    ui::Text* t = text.Get();
    if (!b || !i || !l || !t) return;
    const float room = b->Size().x;
    const float side = i->sizeDelta.x;
    const float group = side + kGap + std::min(t->TextSize().x, l->Size().x);
    const float left = std::max(0.0f, (room - group) * 0.5f);
    i->anchoredPosition.x = left;
    l->anchoredPosition.x = labelLeft * 0.5f + (left + side + kGap - labelLeft);
  }
};

std::string Face(Tone tone, bool pressed) {
  const char* names[] = {"slate", "amber", "green", "red", "icon"};
  return std::string("art/ui/button_") + names[static_cast<int>(tone)] +
         (pressed ? "_pressed" : "") + ".svg";
}
}  // namespace

Object& Canvas(engine::Scene& scene, const std::string& name, int order) {
  Object& o = scene.Create(name);
  o.Add<ui::Canvas>().sortOrder = order;
  return o;
}

Object& Box(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
            glm::vec2 size) {
  Object& o = parent.AddChild(name);
  o.Add<ui::Rect>().Anchor(anchor, pos, size);
  return o;
}

Object& Fill(Object& parent, const std::string& name) {
  Object& o = parent.AddChild(name);
  o.Add<ui::Rect>().Stretch();
  return o;
}

ui::Image& Picture(Object& parent, const std::string& name, const std::string& svg,
                   glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, float slice) {
  Object& o = Box(parent, name, anchor, pos, size);
  ui::Image& image = o.Add<ui::Image>(svg);
  image.raycastTarget = false;
  if (slice > 0.0f) image.slice = glm::vec4(slice);
  return image;
}

ui::Image& Backdrop(Object& parent, const std::string& name, const std::string& svg) {
  ui::Image& image = Fill(parent, name).Add<ui::Image>(svg);
  image.raycastTarget = false;
  return image;
}

ui::Text& Label(Object& parent, const std::string& name, const std::string& key, glm::vec2 anchor,
                glm::vec2 pos, glm::vec2 size, float fontSize) {
  Object& o = Box(parent, name, anchor, pos, size);
  ui::Text& text = o.Add<ui::Text>();
  text.fontSize = fontSize;
  text.bold = true;
  if (!key.empty()) text.SetKey(key);
  return text;
}

ui::Button& Button(Object& parent, const std::string& name, Tone tone, const std::string& action,
                   std::function<void()> onClick, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                   const std::string& labelKey, const std::string& icon) {
  Object& o = Box(parent, name, anchor, pos, size);
  ui::Button& button = o.Add<ui::Button>(action, std::move(onClick));
  // The face carries the pressed look itself, so the control's own sink is not added.
  button.pressedTint = engine::kWhite;
  Object& face = Fill(o, "Face");
  ui::Image& image = face.Add<ui::Image>(Face(tone, false));
  image.slice = glm::vec4(kButtonSlice);
  face.Add<ui::PressedLook>(Face(tone, false), Face(tone, true));

  // Content sits on the face, above its lip.
  Object& content = o.AddChild("Content");
  content.Add<ui::Rect>().Stretch({0, 0}, {1, 1}, 10, 14, 10, 4);
  float left = 0.0f;
  if (!icon.empty()) {
    const float side = std::min(size.y - 34.0f, 56.0f);
    const bool alone = labelKey.empty();
    Picture(content, "Icon", icon, alone ? kCenter : kLeft, {alone ? 0.0f : 6.0f, 0}, {side, side});
    left = alone ? 0.0f : side + kIconGap;
  }
  if (!labelKey.empty()) {
    Object& lo = content.AddChild("Label");
    lo.Add<ui::Rect>().Stretch({0, 0}, {1, 1}, left, 0, 0, 0);
    ui::Text& text = lo.Add<ui::Text>();
    text.SetKey(labelKey);
    text.bold = true;
    text.fontSize = std::min(34.0f, size.y * 0.42f);
  }
  return button;
}

void CentreIconAndLabel(ui::Button& button) { CentreIconAndLabel(button.object()); }

void CentreIconAndLabel(Object& plate) {
  Object* content = plate.Find("Content");
  Object* icon = content ? content->Find("Icon") : nullptr;
  Object* label = content ? content->Find("Label") : nullptr;
  if (!icon || !label) return;
  auto* text = label->Get<ui::Text>();
  auto* labelRect = label->Get<ui::Rect>();
  if (!text || !labelRect) return;
  text->align = ui::Align::Left;
  auto& group = content->Add<IconLabelGroup>();
  group.box = content->Get<ui::Rect>();
  group.icon = icon->Get<ui::Rect>();
  group.label = labelRect;
  group.text = text;
  // The label's box was inset from the left by the icon's room; its centre sat half of that
  // to the right.
  group.labelLeft = labelRect->anchoredPosition.x * 2.0f;
}

ui::Text& Counter(Object& parent, const std::string& name, const std::string& icon,
                  glm::vec2 anchor, glm::vec2 pos, float width) {
  constexpr float kHeight = 52.0f;
  Object& o = Box(parent, name, anchor, pos, {width, kHeight});
  ui::Image& pill = o.Add<ui::Image>("art/ui/pill.svg");
  pill.slice = glm::vec4(kPillSlice);
  pill.raycastTarget = false;
  Picture(o, "Icon", icon, kLeft, {-2, 0}, {kHeight + 4, kHeight + 4});
  Object& label = o.AddChild("Value");
  label.Add<ui::Rect>().Stretch({0, 0}, {1, 1}, kHeight + 4, 0, 14, 0);
  ui::Text& text = label.Add<ui::Text>("0");
  text.fontSize = 30.0f;
  text.bold = true;
  text.align = ui::Align::Left;
  text.cachedGlyphs = true;  // balances change on every coin
  return text;
}

Object& Leaning(Object& parent, const std::string& name, float lean) {
  // A lean is the shear (x, y) -> (x + lean * y, y). Split into a turn, a stretch along the
  // axes and a second turn, it is what two nested boxes can carry: the outer one turns and
  // stretches, the inner one turns back part of the way.
  const float e = 1.0f, g = lean * 0.5f, h = -lean * 0.5f;
  const float q = std::sqrt(e * e + h * h), r = std::abs(g);
  const float a1 = std::atan2(g, 0.0f), a2 = std::atan2(h, e);
  Object& outer = Fill(parent, "Lean");
  outer.localRotation = glm::degrees((a2 + a1) * 0.5f);
  outer.localScale = {q + r, q - r, 1.0f};
  Object& inner = Fill(outer, name);
  inner.localRotation = glm::degrees((a2 - a1) * 0.5f);
  return inner;
}

ui::Text& Number(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                 glm::vec2 size, float fontSize) {
  Object& box = Box(parent, name + "Box", anchor, pos, size);
  // The text's own object carries the name, so that it reads as the label it is.
  Object& lean = Leaning(box, name);
  ui::Text& text = lean.Add<ui::Text>();
  text.fontSize = fontSize;
  text.bold = true;
  return text;
}

ui::Text& Tally(Object& parent, const std::string& name, const std::string& icon, glm::vec2 anchor,
                glm::vec2 pos, float width) {
  constexpr float kHeight = 52.0f;
  constexpr float kIconSide = kHeight + 4.0f;
  // The lean carries the foot of the first digit left by a few units: keep a gap for it.
  constexpr float kGap = 10.0f;
  Object& o = Box(parent, name, anchor, pos, {width, kHeight});
  ui::Image& pill = o.Add<ui::Image>("art/ui/pill.svg");
  pill.slice = glm::vec4(kPillSlice);
  pill.raycastTarget = false;
  Object& number = Box(o, "Number", kLeft, {kIconSide - 2.0f + kGap, 0},
                       {width - kIconSide - kGap - 14.0f, kHeight});
  Picture(o, "Icon", icon, kLeft, {-2, 0}, {kIconSide, kIconSide});
  Object& lean = Leaning(number, "Value");
  ui::Text& text = lean.Add<ui::Text>("0");
  text.fontSize = 30.0f;
  text.bold = true;
  text.align = ui::Align::Left;
  text.cachedGlyphs = true;  // balances change on every coin
  return text;
}

ui::Button& WideButton(Object& parent, const std::string& name, Tone tone,
                       const std::string& action, std::function<void()> onClick, glm::vec2 anchor,
                       glm::vec2 pos, glm::vec2 size, const std::string& labelKey,
                       const std::string& icon) {
  ui::Button& button =
      Button(parent, name, tone, action, std::move(onClick), anchor, pos, size, {}, icon);
  Object* content = button.object().Find("Content");
  const float side = icon.empty() ? 0.0f : std::min(size.y - 34.0f, 56.0f) + kIconGap;
  Object& lo = content->AddChild("Label");
  // The same room on both sides, so the label's centre is the face's.
  lo.Add<ui::Rect>().Stretch({0, 0}, {1, 1}, side, 0, side, 0);
  ui::Text& text = lo.Add<ui::Text>();
  if (!labelKey.empty()) text.SetKey(labelKey);
  text.bold = true;
  text.fontSize = std::min(34.0f, size.y * 0.42f);
  if (Object* iconBox = content->Find("Icon"))
    if (auto* iconRect = iconBox->Get<ui::Rect>())
      // A lone icon is centred on the face; beside a label it stands at the left end.
      iconRect->Anchor(kLeft, {6.0f, 0}, iconRect->sizeDelta);
  return button;
}

void PopOnShow(Object& window, const std::string& clip) {
  engine::Animation* anima = window.Get<engine::Animation>();
  if (!anima) anima = &window.Add<engine::Animation>();
  anima->clips.push_back(clip);
  // After the animation, so that it is running by the time this one hears of the showing.
  window.Add<PlayOnShow>(clip);
}

}  // namespace kit
