// The mission layer of the driving screen: the intro with its title and the tap to begin, a
// goal panel a mission with its bars and counts, the tutorial's hints, the cat button, the
// result panel and the finale's end screen.

#include <fmt/format.h>

#include <string_view>

#include "Scenes/Kit.h"
#include "Scenes/Story/StoryUi.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Scenario/MissionGame.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Camera.h"
#include "platform/ui/Control.h"

namespace scenes {
namespace {

using kit::Object;
using kit::Tone;
namespace ui = engine::ui;

constexpr engine::Color kShade = engine::Color::Hex(0x1f2440, 0.55f);
constexpr engine::Color kCream = engine::Color::Hex(0xfff3d6);
constexpr engine::Color kInkText = engine::Color::Hex(0x1f2440);
// A panel's full size, for its box and its plate alike; Compact shrinks both afterwards.
constexpr glm::vec2 kPanel{560, 96};
constexpr glm::vec2 kBar{300, 24};
constexpr float kPanelY = -76.0f;  ///< under the player's bar, where the road bar is in a free ride
// The length of the goal table in GoalPanels. A missing row would be zero-filled, and its null
// icon and key could not become the strings that Panel takes.
constexpr int kPanels = 18;
// The rival number also picks the art, icon_rival0.svg to icon_rival2.svg, so a higher count needs
// more drawings.
constexpr int kCats = 3, kRivals = 3;

// Returns the fill rather than the bar's box, because the fill's amount is what the game writes
// later. An empty `marker` leaves the icon out.
ui::Image& Bar(Object& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
               const std::string& marker, engine::Color tint) {
  Object& bar = kit::Box(parent, name, kit::kCenter, pos, size);
  kit::Picture(bar, "Track", "art/ui/progress_track.svg", kit::kCenter, {0, 0}, size, 12);
  // Six less in both directions leaves a rim of 3 units: a 380 by 26 bar gets a fill of 374 by 20.
  ui::Image& fill = kit::Picture(bar, "Fill", "art/ui/progress_fill.svg", kit::kCenter, {0, 0},
                                 size - glm::vec2{6, 6}, 10);
  fill.fill = ui::Image::FillMethod::Horizontal;
  fill.SetFill(0.0f);
  fill.SetColor(tint);
  // The marker scales with the bar's height and hangs off its left end: a bar 26 high gets a 36.4
  // square shifted 33.8 to the left.
  if (!marker.empty())
    kit::Picture(bar, "Marker", marker, kit::kLeft, {-size.y * 1.3f, 0},
                 {size.y * 1.4f, size.y * 1.4f});
  return fill;
}

// The panels are stacked on one spot under the top edge and start switched off, so two shown
// together would cover each other. Without an icon the words move left, from 90 to 24.
Object& Panel(Object& parent, int k, const std::string& icon, const std::string& key) {
  Object& panel =
      kit::Box(parent, fmt::format("missionInfo{}", k), kit::kTop, {0, kPanelY}, kPanel);
  kit::Picture(panel, "Plate", "art/ui/pill.svg", kit::kCenter, {0, 0}, kPanel, 28.0f);
  if (!icon.empty()) kit::Picture(panel, "Icon", icon, kit::kLeft, {14, 0}, {64, 64});
  if (!key.empty())
    kit::Label(panel, "Goal", key, kit::kTopLeft, {icon.empty() ? 24.0f : 90.0f, -8}, {260, 36}, 22)
        .align = ui::Align::Left;
  panel.SetActive(false);
  return panel;
}

// Shrinks a finished panel by finding its children by the names Panel gave them. A child that is
// not found is skipped silently, so renaming one there must be matched here.
void Compact(Object& panel) {
  constexpr glm::vec2 kSmall{420, 64};
  if (auto* r = panel.Get<ui::Rect>()) r->sizeDelta = kSmall;
  if (Object* plate = panel.Find("Plate"))
    if (auto* r = plate->Get<ui::Rect>()) r->sizeDelta = kSmall;
  if (Object* icon = panel.Find("Icon"))
    if (auto* r = icon->Get<ui::Rect>()) r->sizeDelta = {48, 48};
  if (Object* goal = panel.Find("Goal"))
    if (auto* r = goal->Get<ui::Rect>()) {
      // Panel hung the words from the top left corner; anchors and pivot go to the middle of the
      // left edge so that they centre on the lower plate. They start at 74, past the icon, and end
      // at 74 + 330 = 404 of the plate's 420.
      r->anchorMin = r->anchorMax = r->pivot = {0.0f, 0.5f};
      r->anchoredPosition = {74, 0};
      r->sizeDelta = {330, 40};
    }
}

// A count measured from the panel's right edge, so a negative x moves it inwards. The box stays
// 180 by 46 whatever the type size.
ui::Text& Value(Object& panel, const std::string& name, glm::vec2 pos, float size = 32) {
  ui::Text& t = kit::Number(panel, name, kit::kRight, pos, {180, 46}, size);
  t.cachedGlyphs = true;
  return t;
}

/// A hint plate with its words, over the road, pointing at the control it speaks of.
Object& Hint(Object& parent, const std::string& name, const std::string& key, glm::vec2 anchor,
             glm::vec2 pos) {
  Object& plate = kit::Box(parent, name, anchor, pos, {520, 110});
  kit::Picture(plate, "Card", "art/ui/card.svg", kit::kCenter, {0, 0}, {520, 110}, 30);
  // The words keep 20 units clear of the card at the sides and 9 above and below; a longer
  // translation wraps inside that box.
  ui::Text& text = kit::Label(plate, "Text", key, kit::kCenter, {0, 0}, {480, 92}, 26);
  text.SetColor(kInkText);
  text.outline = 0.0f;
  text.wrap = true;
  plate.SetActive(false);
  return plate;
}

// Angle 0 shows the drawing as it is, as over the two pedals; the fuel hint passes 180. The
// beckoning clip starts by itself, so switching the object on is enough.
Object& Arrow(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
              float angle) {
  ui::Image& arrow = kit::Picture(parent, name, "art/story/hint_arrow.svg", anchor, pos, {90, 90});
  arrow.object().localRotation = angle;
  engine::Animation& beckon = arrow.object().Add<engine::Animation>();
  beckon.defaultClip = "TapContinue";
  beckon.playOnStart = true;
  arrow.object().SetActive(false);
  return arrow.object();
}

/// A see-through control over a pedal: the first press of the hint lets the game go on.
Object& PedalHint(Object& parent, const std::string& name, const std::string& action,
                  std::function<void()> onClick, glm::vec2 anchor, glm::vec2 pos) {
  Object& o = kit::Box(parent, name, anchor, pos, {190, 170});
  // At one percent alpha the button has an image of its own while the pedal under it stays
  // visible.
  o.Add<ui::Image>().SetColor(engine::kWhite.WithAlpha(0.01f));
  o.Add<ui::Button>(action, std::move(onClick));
  o.SetActive(false);
  return o;
}

// Builds the panels in table order, then stores the counts and bars in the numbered slots of
// MissionGame. Slot numbers do not follow panel numbers: text 6 is on panel 2, and text 5 is on
// panel 15.
void GoalPanels(Object& win, MissionGame& m) {
  // Panels are appended below and looked up by position, so a leftover entry would shift them.
  m.missionInfo.clear();
  m.missionObjText.assign(8, {});
  // This also empties slot 0, the player's bar, which the caller fills after this function
  // returns.
  m.sliderObj.assign(6, {});
  struct PanelKind {
    // Names the object and nothing more. The place in missionInfo comes from the row's position,
    // so the rows must stay in the order of `k`.
    int k;
    const char* icon;
    const char* key;
  };
  const PanelKind kinds[kPanels] = {
      {0, "art/story/icon_tractor.svg", "story.goal.tractor"},
      {1, "art/story/icon_cart.svg", "story.goal.cart"},
      {2, "art/story/tomato.svg", "story.goal.tomatoes"},
      {3, "art/story/icon_bale.svg", "story.goal.bales"},
      {4, "art/ui/icons/flag.svg", "story.goal.distance"},
      {5, "art/story/cat_icon.svg", "story.goal.cats"},
      {6, "art/story/icon_tow.svg", "story.goal.tow"},
      {7, "art/story/icon_sedan.svg", "story.goal.gap"},
      {8, "art/ui/icons/flag.svg", "story.goal.distance"},
      {9, "art/story/beacon.svg", "story.goal.distance"},
      {10, "art/story/icon_milk.svg", "story.goal.truck"},
      {11, "", "story.goal.speed"},
      {12, "art/ui/icons/cup.svg", "story.goal.place"},
      {13, "art/ui/icons/flag.svg", "story.goal.distance"},
      {14, "art/ui/icons/flag.svg", "story.goal.distance"},
      {15, "art/story/icon_police.svg", "story.goal.police"},
      {16, "art/ui/icons/flag.svg", "story.goal.distance"},
      {17, "art/story/icon_finish.svg", "story.goal.finish"},
  };
  for (const PanelKind& s : kinds) {
    Object& panel = Panel(win, s.k, s.icon, s.key);
    // A mission that only asks for the distance needs no room for a count: its panel is the
    // words beside the flag, the bar above it showing how far there is still to go.
    if (std::string_view(s.key) == "story.goal.distance") Compact(panel);
    m.missionInfo.emplace_back(panel);
  }
  // Usable once the loop above has filled missionInfo; `k` is not checked and must be 0 to 17.
  auto panel = [&](int k) -> Object& { return *m.missionInfo[static_cast<size_t>(k)].Get(); };
  // The counts and bars that the goals write, each on its mission's panel.
  m.missionObjText[0] = Value(panel(0), "missionObjText0", {-20, 0});
  // The bar's centre is 26 below the panel's middle and its half height 8, so it ends at 34,
  // inside the plate's 48.
  m.sliderObj[1] =
      Bar(panel(0), "sliderObj1", {60, -26}, {260, 16}, "", engine::Color::Hex(0xee6a55));
  m.sliderObj[2] =
      Bar(panel(1), "sliderObj2", {60, -22}, {300, 18}, "", engine::Color::Hex(0xffb02e));
  // Three pieces read as one from the right edge inwards: the start count at -20, the slash at -90
  // and the count left at -110, like "7/10". The slash is set as plain text, so it needs no
  // translation key.
  m.missionObjText[1] = Value(panel(2), "missionObjText1", {-110, 0});
  kit::Label(panel(2), "Of", "", kit::kRight, {-90, -2}, {30, 40}, 30).SetText("/");
  m.missionObjText[6] = Value(panel(2), "missionObjText6", {-20, -2}, 26);
  m.missionObjText[2] = Value(panel(7), "missionObjText2", {-20, 0});
  m.sliderObj[3] =
      Bar(panel(7), "sliderObj3", {60, -26}, {260, 16}, "", engine::Color::Hex(0x5865a8));
  m.missionObjText[3] = Value(panel(10), "missionObjText3", {-20, 0});
  m.sliderObj[4] = Bar(panel(10), "sliderObj4", {60, -26}, {260, 16}, "", engine::kWhite);
  m.missionObjText[5] = Value(panel(15), "missionObjText5", {-20, 0});
  m.sliderObj[5] =
      Bar(panel(15), "sliderObj5", {60, -26}, {260, 16}, "", engine::Color::Hex(0x5865a8));
  // The tomato panel's start count sits apart from the count left, as "of 10".
  if (ui::Text* t = m.missionObjText[6].Get()) t->SetColor(kCream);

  // The cats: one icon a cat, lit when picked up, crossed when missed.
  Object& cats = panel(5);
  // The slots stand at -150, -88 and -26 from the right edge, 62 apart for icons 54 wide, which
  // leaves gaps of 8.
  for (int i = 0; i < kCats; ++i) {
    const glm::vec2 at{-150.0f + 62.0f * i, -4};
    kit::Picture(cats, fmt::format("CatSlot{}", i), "art/story/cat_slot.svg", kit::kRight, at,
                 {54, 54});
    m.catIconUI.emplace_back(kit::Picture(cats, fmt::format("catIconUI{}", i),
                                          "art/story/cat_icon.svg", kit::kRight, at, {54, 54})
                                 .object());
    m.catFailIconUI.emplace_back(kit::Picture(cats, fmt::format("catFailIconUI{}", i),
                                              "art/story/cat_missed.svg", kit::kRight, at, {54, 54})
                                     .object());
    // Slot, cat and cross share one place, so with the last two off the cat shows as still to be
    // found. Index i means the same cat in both lists.
    m.catIconUI.back()->SetActive(false);
    m.catFailIconUI.back()->SetActive(false);
  }

  // The speed: a needle over a dial and a count, and the warning that fills while too slow.
  Object& speed = panel(11);
  kit::Picture(speed, "Dial", "art/ui/gauge.svg", kit::kLeft, {10, -6}, {84, 84});
  // Same anchor, offset and size as the dial, so that the two drawings line up.
  Object& needle =
      kit::Picture(speed, "missionObj1", "art/ui/gauge_needle.svg", kit::kLeft, {10, -6}, {84, 84})
          .object();
  m.missionObj[1] = needle;
  m.missionObjText[4] = Value(speed, "missionObjText4", {-20, 0});
  m.missionObjText[7] =
      kit::Label(speed, "missionObjText7", "", kit::kBottom, {0, 4}, {200, 24}, 18);
  // Hangs 40 below the panel's foot. The box goes to missionObj[2], to be switched as a whole, and
  // its fill to lowSpeedImg, to be written.
  Object& warning = kit::Box(speed, "missionObj2", kit::kBottom, {0, -40}, {300, 30});
  kit::Picture(warning, "Track", "art/ui/progress_track.svg", kit::kCenter, {0, 0}, {300, 26}, 12);
  ui::Image& fill = kit::Picture(warning, "lowSpeedImg", "art/ui/progress_fill.svg", kit::kCenter,
                                 {0, 0}, {294, 20}, 10);
  fill.fill = ui::Image::FillMethod::Horizontal;
  fill.SetColor(engine::Color::Hex(0xee6a55));
  m.lowSpeedImg = fill;
  warning.SetActive(false);
  m.missionObj[2] = warning;

  // The race: a bar a rival under the player's, and the place.
  Object& race = panel(12);
  m.position = Value(race, "position", {-20, 0}, 40);
  // The bars sit at -60, -82 and -104. The first one's top edge, at -53, clears the plate's lower
  // edge at -48, and the 22 step leaves room for markers 19.6 high.
  for (int i = 0; i < kRivals; ++i)
    m.raceSlider.emplace_back(Bar(race, fmt::format("raceSlider{}", i), {20, -60.0f - 22.0f * i},
                                  {300, 14}, fmt::format("art/story/icon_rival{}.svg", i),
                                  engine::Color::Hex(0xee6a55)));
}

// The name and the short goal are left empty here for MissionGame to write.
void Intro(Object& overlay, MissionGame& m) {
  Object& shade = kit::Fill(overlay, "Shade");
  shade.Add<ui::Image>().SetColor(kShade);
  m.missionName = kit::Label(overlay, "missionName", "", kit::kCenter, {0, 120}, {900, 90}, 64);
  ui::Text& goal = kit::Label(overlay, "missionShort", "", kit::kCenter, {0, 40}, {900, 60}, 34);
  goal.SetColor(engine::Color::Hex(0xffb02e));
  m.missionShort = goal;
  // The whole screen is the tap that begins and the tap that leaves the result.
  Object& tap = kit::Fill(overlay, "closePanelBut");
  tap.Add<ui::Image>().SetColor(engine::kWhite.WithAlpha(0.01f));
  // The callback holds `m` by reference, so the mission must outlive this screen. The white
  // pressed tint keeps a press from colouring the whole screen.
  tap.Add<ui::Button>("MissionGame.CloseMissionUI", [&m] { m.CloseMissionUI(); }).pressedTint =
      engine::kWhite;
  m.closePanelBut = tap;
  Object& prompt = kit::Box(overlay, "tapText", kit::kBottom, {0, 200}, {520, 56});
  kit::Label(prompt, "Label", "story.tap", kit::kCenter, {0, 0}, {520, 56}, 36);
  engine::Animation& beckon = prompt.Add<engine::Animation>();
  beckon.defaultClip = "TapContinue";
  beckon.playOnStart = true;
  prompt.SetActive(false);
  m.tapText = prompt;
  // No default clip is set, unlike the prompt's, so the show clip has to be started through
  // missionAnima.
  engine::Animation& clips = overlay.Add<engine::Animation>();
  clips.clips = {MissionGame::kMissionShow};
  m.missionAnima = clips;
}

// In the gas, brake and fuel sets, slot 0 is the words and slot 1 the arrow; gas and brake add the
// pedal control in slot 2. Coins and gems have words alone. The brake's layout mirrors the gas
// pedal's, with x negated.
void Tutorial(Object& overlay, MissionGame& m) {
  m.gasT[0] = Hint(overlay, "gasT0", "story.hint.gas", kit::kBottomRight, {-240, 200});
  m.gasT[1] = Arrow(overlay, "gasT1", kit::kBottomRight, {-110, 196}, 0.0f);
  // The number tells MissionGame which pedal was pressed: 1 for gas here, 2 for the brake below.
  m.gasT[2] = PedalHint(overlay, "gasT2", "MissionGame.Tutorial(1)", [&m] { m.Tutorial(1); },
                        kit::kBottomRight, {-16, 12});
  m.brakeT[0] = Hint(overlay, "brakeT0", "story.hint.brake", kit::kBottomLeft, {240, 200});
  m.brakeT[1] = Arrow(overlay, "brakeT1", kit::kBottomLeft, {110, 196}, 0.0f);
  m.brakeT[2] = PedalHint(overlay, "brakeT2", "MissionGame.Tutorial(2)", [&m] { m.Tutorial(2); },
                          kit::kBottomLeft, {16, 12});
  m.coinsT[0] = Hint(overlay, "coinsT0", "story.hint.coins", kit::kTopLeft, {280, -150});
  m.fuelT[0] = Hint(overlay, "fuelT0", "story.hint.fuel", kit::kBottom, {0, 250});
  m.fuelT[1] = Arrow(overlay, "fuelT1", kit::kBottom, {72, 150}, 180.0f);
  // The same spot as the coin hint, so the two must not be shown together.
  m.gemT[0] = Hint(overlay, "gemT0", "story.hint.gems", kit::kTopLeft, {280, -150});
}

// One window serves both outcomes: MissionGame supplies the heading, badge and figures. The bonus
// button and the closing prompt are the window's siblings, so hiding the window does not hide
// them.
void Result(Object& overlay, MissionGame& m, GameManager& game) {
  Object& win = kit::Box(overlay, "misFinish", kit::kCenter, {0, 20}, {620, 470});
  kit::Backdrop(win, "Panel", "art/ui/window.svg").slice = glm::vec4{40, 40, 40, 96};
  m.missionDone = kit::Label(win, "missionDone", "", kit::kTop, {0, -12}, {560, 56}, 40);
  ui::Image& badge =
      kit::Picture(win, "misStatusImg", "art/story/badge_won.svg", kit::kTop, {0, -92}, {120, 120});
  m.misStatusImg = badge;
  // Won first, lost second, the same order as the sounds in audioClip.
  m.misStatus = {"art/story/badge_won.svg", "art/story/badge_lost.svg"};
  auto cell = [&](const std::string& name, const std::string& icon, glm::vec2 pos) -> ui::Text& {
    // The plate is named after its text plus "Plate", which is how the time cell is found again
    // below.
    Object& c = kit::Picture(win, name + "Plate", "art/run/result_cell.svg", kit::kTop, pos,
                             {260, 52}, 24.0f)
                    .object();
    if (!icon.empty()) kit::Picture(c, "Icon", icon, kit::kLeft, {8, 0}, {44, 44});
    ui::Text& t = kit::Number(c, name, kit::kRight, {-14, 0}, {190, 44}, 30);
    t.cachedGlyphs = true;
    return t;
  };
  m.distanceText = cell("distanceText", "art/ui/icons/flag.svg", {-140, -226});
  // The cell is built although its plate is switched off next, so timeText still refers to a real
  // text that can be written to.
  m.timeText = cell("timeText", "art/ui/icons/play.svg", {140, -226});
  if (Object* plate = win.Find("timeTextPlate")) plate->SetActive(false);  // a mission is not timed
  m.moneyText = cell("moneyText", "art/ui/icons/coin.svg", {-140, -290});
  m.gemText = cell("gemText", "art/ui/icons/gem.svg", {140, -290});
  kit::Button(
      win, "Restart", Tone::Amber, "GameManager.Restart()", [&game] { game.Restart(); },
      kit::kBottom, {-150, 36}, {260, 80}, "run.restart", "art/run/restart.svg");
  ui::Button& bonus = kit::WideButton(
      overlay, "rewButton", Tone::Green, "GameManager.GetBonus(true)",
      [&game] { game.GetBonus(true); }, kit::kCenter, {150, -175}, {260, 80}, "",
      "art/ui/icons/video.svg");
  // Relies on WideButton making a "Content/Label" child even for an empty key, since the result is
  // used without a check. After the renaming that path no longer finds it.
  Object& label = *bonus.object().Find("Content/Label");
  label.name = "bonusMisText";
  // Kept by GameManager, which also handles the button's press, while the button itself goes to
  // MissionGame.
  game.bonusMisText = *label.Get<ui::Text>();
  // The word and the coins take two lines where a language's word is long.
  game.bonusMisText->wrap = true;
  m.rewButton = bonus.object();
  m.misFinish = win;
  kit::PopOnShow(win, "PausePop");
  // Separate from the intro's prompt, and lower, 24 from the foot instead of 200, because the
  // result window takes the middle.
  Object& prompt = kit::Box(overlay, "tapTextDone", kit::kBottom, {0, 24}, {520, 50});
  kit::Label(prompt, "Label", "story.tapDone", kit::kCenter, {0, 0}, {520, 50}, 30);
  engine::Animation& beckon = prompt.Add<engine::Animation>();
  beckon.defaultClip = "TapContinue";
  beckon.playOnStart = true;
  prompt.SetActive(false);
  m.tapTextDone = prompt;
  win.SetActive(false);
  bonus.object().SetActive(false);
}

// Hangs from `gameObj` rather than missionWin, so the end screen can show while the mission layer
// is off.
void Finale(Object& gameObj, MissionGame& m) {
  Object& end = kit::Fill(gameObj, "finishWin");
  kit::Backdrop(end, "Back", "art/story/finale.svg");
  Object& card = kit::Box(end, "Card", kit::kCenter, {0, -150}, {900, 230});
  kit::Picture(card, "Plate", "art/ui/card.svg", kit::kCenter, {0, 0}, {900, 230}, 30);
  kit::Label(card, "Title", "story.finale.title", kit::kTop, {0, -10}, {800, 60}, 44)
      .SetColor(engine::Color::Hex(0xffb02e));
  ui::Text& text =
      kit::Label(card, "Text", "story.finale.text", kit::kBottom, {0, 16}, {840, 140}, 24);
  text.wrap = true;
  text.SetColor(kInkText);
  text.outline = 0.0f;
  kit::WideButton(
      end, "Continue", Tone::Green, "MissionGame.CloseScenario", [&m] { m.CloseScenario(); },
      kit::kBottomRight, {-30, 24}, {320, 90}, "story.finale.continue", "art/ui/icons/play.svg");
  // Holds two clips and starts neither; both are played through finishAnima.
  engine::Animation& clips = end.Add<engine::Animation>();
  clips.clips = {MissionGame::kEndScreen, MissionGame::kContinueScreen};
  m.finishAnima = clips;
  end.SetActive(false);
  m.finishWin = end;
}

}  // namespace

// Builds the whole layer switched off and hands its pieces to `m`, which shows them as the mission
// goes on. The buttons keep references to `m` and `game`, so both must outlive these objects.
void BuildMissionUI(Object& gameObj, MissionGame& m, GameManager& game) {
  m.gameManager = &game;
  Object& win = kit::Fill(gameObj, "missionWin");
  m.missionWin = win;
  Object& bars = kit::Box(win, "playerSlider", kit::kTop, {0, -34}, {420, 40});
  m.sliderObj.assign(6, {});
  // Must run before the player's bar is stored, because it resets sliderObj.
  GoalPanels(win, m);
  // Shifted 20 to the right, the 380 wide bar ends flush with its 420 box and leaves 40 at the
  // left for the 36.4 wide marker.
  m.sliderObj[0] = Bar(bars, "sliderObj0", {20, 0}, {380, 26}, "art/story/icon_player.svg",
                       engine::Color::Hex(0x62c94a));
  bars.SetActive(false);
  m.playerSlider = bars;

  // Over the road, under the overlay: the cat button and the nitro hint.
  ui::Button& cat = kit::WideButton(
      win, "missionSceneObj0", Tone::Amber, "MissionGame.SetCat", [&m] { m.SetCat(); },
      kit::kBottom, {0, 200}, {300, 96}, "story.pickUp", "art/story/cat_icon.svg");
  cat.object().SetActive(false);
  m.missionSceneObj[0] = cat.object();
  // A child of `win`, not of the overlay, so it can show during the drive with the overlay off.
  Object& nitro = Hint(win, "boostT", "story.hint.nitro", kit::kBottomRight, {-300, 250});
  m.boostT = nitro;

  // Later siblings lie on top, so Intro comes first: its full-screen tap would otherwise cover the
  // pedal hints and the result's buttons.
  Object& overlay = kit::Fill(win, "missionUI");
  Intro(overlay, m);
  Tutorial(overlay, m);
  Result(overlay, m, game);
  // The tutorial's hints and the result are inside, so they need this switched on as well as
  // themselves.
  overlay.SetActive(false);
  m.missionUI = overlay;
  win.SetActive(false);
  Finale(gameObj, m);

  m.missionNameText = engine::Locales::Array("story.mission");
  m.missionDoneText = engine::Locales::Array("story.done");
  m.missionFailText = engine::Locales::Array("story.fail");
  // Index 0 is the win and index 1 the loss, as in misStatus.
  m.audioClip = {engine::AudioClip::Load("sound/win.ogg"),
                 engine::AudioClip::Load("sound/lose.ogg")};
}

}  // namespace scenes
