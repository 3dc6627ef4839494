// The awards: the window that lists every achievement with its tier, points and progress, and
// the pop-up that drops in when a tier is earned, during a run as in the menu.

#include "Scenes/AwardsScreen.h"

#include <fmt/format.h>
#include <string>
#include <vector>

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Progress/AchSlot.h"
#include "Scripts/Progress/Achievements.h"
#include "platform/animation/Animation.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollView.h"

namespace scenes {
namespace {
using kit::Tone;

constexpr glm::vec2 kWindow{940, 548};
// Rows repeat every 104 + 10 = 114 units, so three take 10 + 3 * 114 = 352 and the remaining 40
// show the top of a fourth, a hint that the list scrolls.
constexpr glm::vec2 kList{870, 392};
constexpr glm::vec2 kRow{850, 104};
constexpr float kRowGap = 10.0f;
constexpr engine::Color kInkText = engine::Color::Hex(0x1f2440);
constexpr engine::Color kTrack = engine::Color::Hex(0x1f2440, 0.22f);

// Builds the widgets of row `i` and hands each one that changes to the row's AchSlot. Its texts
// start empty and its bar at zero: nothing here reads the achievement itself.
void Row(Object& content, Achievements& achievements, int i) {
  // Offsets run downward from the content's top: row 0 lies at -10, row 1 at -124, row 2 at -238.
  // The content's height in AwardsWindow uses the same sum, so change both together.
  Object& row = kit::Box(content, fmt::format("Row{}", i), kit::kTop,
                         {0, -(kRowGap + i * (kRow.y + kRowGap))}, kRow);
  auto& slot = row.Add<AchSlot>();
  kit::Picture(row, "Card", "art/ui/card.svg", kit::kCenter, {0, 0}, kRow, 36);
  kit::Picture(row, "Cup", "art/ui/icons/cup.svg", kit::kLeft, {18, 0}, {72, 72});

  ui::Text& name = kit::Label(row, "Name", "", kit::kTopLeft, {106, -10}, {470, 40}, 28);
  name.align = ui::Align::Left;
  slot.achName = &name;
  ui::Text& text = kit::Label(row, "Description", "", kit::kBottomLeft, {106, 8}, {470, 52}, 22);
  text.align = ui::Align::Left;
  text.bold = false;
  text.wrap = true;  // a long tier text takes two lines rather than a tiny size
  text.outline = 0.0f;
  text.SetColor(kInkText);
  slot.description = &text;

  // This column begins at 850 - 20 - 230 = 600 and the name and description end at 106 + 470 =
  // 576, which leaves 24 units between them. Widening either side has to keep that gap.
  Object& points = kit::Box(row, "Points", kit::kTopRight, {-20, -12}, {230, 40});
  kit::Picture(points, "Star", "art/ui/icons/star.svg", kit::kLeft, {0, 0}, {38, 38});
  ui::Text& value = kit::Label(points, "Value", "", kit::kRight, {0, 0}, {180, 40}, 28);
  value.align = ui::Align::Left;
  slot.point = &value;

  Object& bar = kit::Box(row, "Progress", kit::kBottomRight, {-20, 16}, {230, 34});
  kit::Picture(bar, "Track", "art/ui/progress_track.svg", kit::kCenter, {0, 0}, {230, 34}, 14)
      .SetColor(kTrack);
  // Three units smaller than the track on each side, so the track shows as a rim around it.
  ui::Image& fill =
      kit::Picture(bar, "Fill", "art/ui/progress_fill.svg", kit::kCenter, {0, 0}, {224, 28}, 12);
  fill.fill = ui::Image::FillMethod::Horizontal;
  fill.SetFill(0.0f);
  slot.slider = &fill;
  ui::Text& count = kit::Label(bar, "Count", "", kit::kCenter, {0, 0}, {220, 36}, 20);
  count.language = 0;  // digits and a slash read the same in every language, in the Latin face
  slot.progressCount = &count;

  // A completed row wears a check over its cup and a gold edge.
  ui::Image& done =
      kit::Picture(row, "done", "art/ui/icons/check.svg", kit::kLeft, {52, -22}, {52, 52});
  // The slot gets the object, not the image, because the mark is shown and hidden as a whole; the
  // gold edge below works the same way.
  done.object().SetActive(false);
  slot.done = &done.object();
  // 80 units tall in a row of 104, so it stops 12 short of the card's top and bottom.
  ui::Image& edge = kit::Picture(row, "doneImg", "art/ui/button_amber.svg", kit::kLeft, {0, 0},
                                 {10, kRow.y - 24}, 4);
  edge.object().SetActive(false);
  slot.doneImg = &edge.object();
  (void)achievements;
}

}  // namespace

// Builds the window hidden and registers it with both the menu and the achievements. `achQuantity`
// must hold its final value before this call, since the rows are built once from it. The close
// button keeps a reference to `menu`, which therefore has to outlive the button.
void AwardsWindow(Object& canvas, Menu& menu, Achievements& achievements) {
  Object& win = kit::Box(canvas, "achievWin", kit::kCenter, {0, -14}, kWindow);
  win.SetActive(false);
  menu.achievWin = &win;
  kit::Picture(win, "Frame", "art/ui/window.svg", kit::kCenter, {0, 0}, kWindow, 60);
  ui::Text& title = kit::Label(win, "Title", "awards.title", kit::kTop, {-120, -24}, {520, 60}, 42);
  title.outline = 4.0f;
  Object& total = kit::Box(win, "Total", kit::kTopRight, {-110, -30}, {220, 52});
  kit::Picture(total, "Star", "art/ui/icons/star.svg", kit::kLeft, {0, 0}, {48, 48});
  ui::Text& totalText = kit::Label(total, "Value", "", kit::kRight, {0, 0}, {164, 50}, 34);
  totalText.align = ui::Align::Left;
  totalText.cachedGlyphs = true;
  // The callback may be called long after this function has returned, so it holds a handle and
  // checks it each time: a total that comes when the text is gone is dropped.
  engine::Handle<ui::Text> totalRef(totalText);
  achievements.totalAchievs.setText = [totalRef](const std::string& s) {
    if (ui::Text* t = totalRef.Get()) t->SetText(s);
  };
  kit::Button(
      win, "Close", Tone::Red, "Menu.OpenAchievWin(false)", [&menu] { menu.OpenAchievWin(false); },
      kit::kTopRight, {10, 10}, {72, 72}, "", "art/ui/icons/close.svg");

  Object& viewObj = kit::Box(win, "List", kit::kBottom, {0, 36}, kList);
  // A clear face over the whole list, so a drag anywhere on it takes the list along.
  viewObj.Add<ui::Image>().SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  auto& view = viewObj.Add<ui::ScrollView>();
  view.horizontal = false;
  Object& content = viewObj.AddChild("Content");
  auto& rect = content.Add<ui::Rect>();
  // Anchored and pivoted at the top centre, so a taller content grows downward and row 0 stays at
  // the top of the list.
  rect.anchorMin = rect.anchorMax = {0.5f, 1.0f};
  rect.pivot = {0.5f, 1.0f};
  const int rows = achievements.achQuantity;
  // One gap above each row and one below the last: 5 rows give 10 + 5 * 114 = 580, which is 188
  // more than the list shows at once. No rows leave just the 10.
  rect.sizeDelta = {kList.x, kRowGap + rows * (kRow.y + kRowGap)};
  view.content = rect;
  for (int i = 0; i < rows; ++i) Row(content, achievements, i);
  achievements.achievmentPanel = &content;
  achievements.achievMain = &win;
  // With no animation behind the handle the window is still built and registered; only its clip
  // goes unlisted.
  if (engine::Animation* clips = menu.winControl.Get()) clips->clips.push_back("ShowAchievWin");
}

// Builds a single pop-up and leaves `achievEarn` as the way to show it. Each award reuses the same
// widgets, so a second one replaces the texts of the first and nothing queues them.
void AwardPopup(engine::Scene& scene, Achievements& achievements) {
  Object& canvas = kit::Canvas(scene, "awards", 40);
  // A positive y lifts it above the canvas's top edge, where it rests out of sight.
  Object& popup = kit::Box(canvas, "achievEarn", kit::kTop, {0, 160}, {600, 116});
  kit::Picture(popup, "Back", "art/ui/window.svg", kit::kCenter, {0, 0}, {600, 116}, 40);
  kit::Picture(popup, "Cup", "art/ui/icons/cup.svg", kit::kLeft, {22, 0}, {80, 80});
  ui::Text& name = kit::Label(popup, "Name", "", kit::kTopLeft, {118, -12}, {440, 46}, 32);
  name.align = ui::Align::Left;
  Object& pts = kit::Box(popup, "Points", kit::kBottomLeft, {118, 12}, {200, 40});
  kit::Picture(pts, "Star", "art/ui/icons/star.svg", kit::kLeft, {0, 0}, {36, 36});
  ui::Text& points = kit::Label(pts, "Value", "", kit::kRight, {0, 0}, {156, 40}, 28);
  points.align = ui::Align::Left;
  ui::Text& tier = kit::Label(popup, "Tier", "", kit::kBottomRight, {-28, 12}, {220, 40}, 28);
  tier.align = ui::Align::Right;
  // The pop-up never takes a tap meant for the pedals or the menu below it.
  std::vector<ui::Graphic*> graphics;
  // Must come after the last child is added: a graphic added below this loop would keep its own
  // raycast setting.
  popup.GetAllInChildren<ui::Graphic>(graphics, true);
  for (ui::Graphic* g : graphics) g->raycastTarget = false;

  auto& clip = popup.Add<engine::Animation>();
  clip.clips = {"AchievEarn"};
  engine::Handle<engine::Animation> player(clip);
  engine::Handle<ui::Text> nameRef(name), pointsRef(points), tierRef(tier);
  // Captures by value, since the handles are locals of this function. Each is checked separately,
  // so losing one widget doesn't stop the others from being updated.
  achievements.achievEarn = [=](const std::string& achName, int value, const std::string& label,
                                int colour) {
    if (engine::Animation* a = player.Get()) a->Play("AchievEarn");
    if (ui::Text* t = nameRef.Get()) t->SetText(achName);
    if (ui::Text* t = pointsRef.Get()) t->SetText(std::to_string(value));
    if (ui::Text* t = tierRef.Get()) {
      constexpr engine::Color kColours[] = {
          {0.15f, 0.9f, 0.15f, 1.0f}, {0.9f, 0.55f, 0.15f, 1.0f}, {0.9f, 0.18f, 0.18f, 1.0f}};
      // 0 is green, 1 orange and 2 red. Any other number leaves the colour of the award shown
      // before, because the text is reused.
      if (colour >= 0 && colour < 3) t->SetColor(kColours[colour]);
      t->SetText(label);
    }
  };
}

}  // namespace scenes
