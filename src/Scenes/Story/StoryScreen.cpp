// The story window: the chapter card with the car and the place, the balances, the way into
// the current mission's dialogue, and the dialogue itself: the speaker's portrait over the
// chapter's backdrop and the line typed out on a card. The tuning lessons mark their slot on
// the tuning screen.

#include <fmt/format.h>

#include "Scenes/Kit.h"
#include "Scenes/Story/StoryUi.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Scenario/Scenario.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Control.h"

namespace scenes {
namespace {

using kit::Object;
using kit::Tone;
namespace ui = engine::ui;

constexpr engine::Color kInkText = engine::Color::Hex(0x1f2440);
constexpr engine::Color kAmber = engine::Color::Hex(0xffb02e);
// The tuning screen's slots, as it lays them out: their width, gap and the window's height.
constexpr float kSlotWidth = 272.0f, kSlotGap = 22.0f;

ui::Text& Ink(ui::Text& t) {
  t.SetColor(kInkText);
  t.outline = 0.0f;
  return t;
}

void ChapterCard(Object& win, Scenario& story) {
  Object& card = kit::Box(win, "Chapter", kit::kCenter, {-250, -10}, {560, 380});
  kit::Picture(card, "Card", "art/ui/card.svg", kit::kCenter, {0, 0}, {560, 380}, 36);
  story.missionText = Ink(kit::Label(card, "missionText", "", kit::kTop, {0, -22}, {500, 64}, 48));
  ui::Text& carWord =
      kit::Label(card, "CarWord", "story.car", kit::kTopLeft, {34, -94}, {300, 40}, 20);
  carWord.SetColor(engine::Color::Hex(0x5865a8));
  carWord.align = ui::Align::Left;
  story.carText = Ink(kit::Label(card, "carText", "", kit::kTopLeft, {34, -132}, {490, 44}, 30));
  ui::Text& placeWord =
      kit::Label(card, "PlaceWord", "story.place", kit::kTopLeft, {34, -178}, {300, 40}, 20);
  placeWord.SetColor(engine::Color::Hex(0x5865a8));
  placeWord.align = ui::Align::Left;
  story.mapText = Ink(kit::Label(card, "mapText", "", kit::kTopLeft, {34, -216}, {490, 44}, 30));
  for (ui::Text* t : {story.carText.Get(), story.mapText.Get(), story.missionText.Get()})
    if (t && t != story.missionText.Get()) t->align = ui::Align::Left;
  ui::Button& play = kit::WideButton(
      card, "startMissionBut", Tone::Green, "Scenario.StartDialog",
      [&story] { story.StartDialog(); }, kit::kBottom, {0, 26}, {360, 92}, "story.play",
      "art/ui/icons/play.svg");
  story.startMissionBut = play.object();
}

void Balances(Object& win, Scenario& story) {
  story.coinText =
      kit::Counter(win, "coinText", "art/ui/icons/coin.svg", kit::kTopLeft, {24, -20}, 190);
  story.gemText =
      kit::Counter(win, "gemText", "art/ui/icons/gem.svg", kit::kTopLeft, {236, -20}, 130);
}

void Dialogue(Object& win, Scenario& story) {
  Object& d = kit::Fill(win, "dialogWin");
  ui::Image& back = kit::Backdrop(d, "backImage", "art/story/back_meadow.svg");
  story.backImage = back;
  ui::Image& portrait =
      kit::Picture(d, "charImage", "art/story/rosa.svg", kit::kBottomLeft, {40, 150}, {400, 460});
  story.charImage = portrait;
  Object& card = kit::Box(d, "Line", kit::kBottom, {110, 26}, {980, 230});
  kit::Picture(card, "Card", "art/ui/card.svg", kit::kCenter, {0, 0}, {980, 230}, 36);
  ui::Text& line =
      Ink(kit::Label(card, "dialogText", "", kit::kTopLeft, {34, -24}, {640, 182}, 30));
  line.wrap = true;
  line.align = ui::Align::Left;
  story.dialogText = line;
  ui::Button& next = kit::Button(
      card, "NextDialog", Tone::Amber, "Scenario.NextDialog", [&story] { story.NextDialog(); },
      kit::kRight, {-24, 0}, {250, 150}, "", "");
  Object& content = *next.object().Find("Content");
  story.dialogButText[0] =
      kit::Label(content, "Caption", "story.next", kit::kCenter, {0, 18}, {220, 56}, 36);
  story.dialogButText[1] =
      kit::Label(content, "SubCaption", "story.nextInfo", kit::kCenter, {0, -30}, {230, 40}, 20);
  // The marker that beckons once a line is typed out.
  Object& marker = kit::Picture(card, "nextDialog", "art/story/hint_arrow.svg", kit::kRight,
                                {-290, -60}, {56, 56})
                       .object();
  marker.localRotation = -90.0f;
  engine::Animation& clips = marker.Add<engine::Animation>();
  clips.clips = {Scenario::kCurDialog, Scenario::kNextDialog};
  story.nextDialog = clips;
  // At the end of a lesson's dialogue: the way to the tuning shop.
  ui::Button& tuning = kit::WideButton(
      d, "tuningBut", Tone::Green, "Scenario.GetTuningMission",
      [&story] { story.GetTuningMission(); }, kit::kCenter, {0, 80}, {440, 100}, "story.toGarage",
      "art/ui/icons/up_motor.svg");
  tuning.object().SetActive(false);
  story.tuningBut = tuning.object();
  kit::PopOnShow(card, "PausePop");
  d.SetActive(false);
  story.dialogWin = d;
}

/// A glowing ring over the slot a lesson points at, with the words of the lesson and the way
/// back to the story.
void LessonMarks(Menu& menu, Scenario& story) {
  Object* tuning = menu.upgradeWin.Get();
  if (!tuning) return;
  for (int j = 0; j < 4; ++j) {
    const float x = (static_cast<float>(j) - 1.5f) * (kSlotWidth + kSlotGap);
    Object& mark =
        kit::Box(*tuning, fmt::format("circleTap{}", j), kit::kCenter, {0, 0}, {1200, 460});
    // The ring round the slot and an arrow over it that beckons.
    ui::Image& ring = kit::Picture(mark, "Ring", "art/story/lesson_ring.svg", kit::kCenter,
                                   {x, -56}, {kSlotWidth + 36, 380});
    ring.raycastTarget = false;
    ui::Image& arrow =
        kit::Picture(mark, "Arrow", "art/story/hint_arrow.svg", kit::kCenter, {x, 170}, {80, 80});
    arrow.raycastTarget = false;
    engine::Animation& beckon = arrow.object().Add<engine::Animation>();
    beckon.defaultClip = "TapContinue";
    beckon.playOnStart = true;
    kit::WideButton(
        mark, "Leave", Tone::Slate, "Scenario.EndTuningLesson(false)",
        [&story] { story.EndTuningLesson(false); }, kit::kBottom, {0, -110}, {380, 76},
        "story.leaveLesson", "art/ui/icons/back.svg");
    mark.SetActive(false);
    story.circleTap[static_cast<size_t>(j)] = mark;
  }
}

}  // namespace

void StoryButton(Object& canvas, Menu& menu) {
  // In the row of window buttons, before the first of them; it goes with that row when the
  // tuning screen takes the menu.
  Object* row = canvas.Find("RightMenu");
  ui::Button& button = kit::Button(
      row ? *row : canvas, "misBut", Tone::Amber, "Menu.ShowStory(true)",
      [&menu] { menu.ShowStory(true); }, kit::kLeft, {-214, 0}, {204, 64}, "story.button",
      "art/ui/icons/star.svg");
  kit::CentreIconAndLabel(button);
  menu.misBut = button.object();
}

void BuildStoryScreen(Object& canvas, Menu& menu, Scenario& story) {
  story.menu = &menu;

  Object& win = kit::Fill(canvas, "storyWin");
  kit::Backdrop(win, "Back", "art/story/back_story.svg");
  // Under the top row, clear of the coins and gems in every language.
  kit::Label(win, "Title", "story.title", kit::kTop, {0, -96}, {760, 64}, 44).SetColor(kAmber);
  ChapterCard(win, story);
  // The cast of the story beside the card.
  Object& cast = kit::Box(win, "Cast", kit::kCenter, {330, -20}, {560, 420});
  kit::Picture(cast, "Rosa", "art/story/rosa.svg", kit::kLeft, {0, 40}, {230, 264});
  kit::Picture(cast, "Bram", "art/story/bram.svg", kit::kRight, {0, 40}, {230, 264});
  kit::Picture(cast, "Pip", "art/story/pip.svg", kit::kBottom, {0, 0}, {260, 300});
  Balances(win, story);
  kit::Button(
      win, "GetMenu", Tone::Slate, "Scenario.GetMenu", [&story] { story.GetMenu(); },
      kit::kTopRight, {-24, -14}, {72, 72}, "", "art/ui/icons/back.svg");
  Object& lock = kit::Fill(win, "lockPanel");
  lock.Add<ui::Image>().SetColor(engine::Color::Hex(0x1f2440, 0.4f));
  lock.SetActive(false);
  story.lockPanel = lock;
  Dialogue(win, story);
  win.SetActive(false);
  menu.storyWin = win;
  LessonMarks(menu, story);

  story.furtherText = engine::Locales::Array("story.next");
  story.furtherInfoText = engine::Locales::Array("story.nextInfo");
  story.startText = engine::Locales::Array("story.start");
  story.startInfoText = engine::Locales::Array("story.startInfo");
  story.missionInfoText = engine::Locales::Array("story.mission");
  story.audioSource = &story.object().Add<engine::AudioSource>();
  story.audioClip = {engine::AudioClip::Load("sound/click.ogg"),
                     engine::AudioClip::Load("sound/click.ogg")};
}

}  // namespace scenes
