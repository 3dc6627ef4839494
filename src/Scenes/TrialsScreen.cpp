// The trials in the menu: the carousel of 25 cards, the energy beside the wallet and the
// window that says when the energy does not cover a run.

#include "Scenes/MenuScreen.h"

#include <fmt/format.h>

#include "Scenes/Stages/Stages.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/FrontEnd/TrialScrolling.h"
#include "Scripts/Profile/SaveLoadManager.h"
#include "Scripts/Trials/Fuel.h"
#include "Scripts/Trials/TrialClock.h"
#include "Scripts/World/TrialData.h"
#include "platform/animation/Animation.h"
#include "platform/services/Locale.h"
#include "platform/ui/ScrollView.h"

namespace scenes {
namespace {
using kit::Tone;

constexpr glm::vec2 kTrialCard{460, 400};
constexpr int kGroup = 5;  ///< trials of one cup

// The card of one trial: its number, its cup and stars, its course's park through the card's
// window, what its first finish pays, what a run costs and its best time.
Object& TrialCard(Object& content, int trial) {
  Object& card =
      kit::Box(content, "Trial" + std::to_string(trial), kit::kCenter, {0, 0}, kTrialCard);
  TrialComponent& parts = card.Add<TrialComponent>();
  parts.width = kTrialCard.x;
  parts.level = trial + 1;
  if (const TrialData* course = TrialDataOf(trial)) {
    parts.needFeul = course->needFeul;
    parts.coinReward = course->coinReward;
    parts.gemReward = course->gemReward;
  }
  kit::Picture(card, "Panel", "art/ui/card.svg", kit::kCenter, {0, 0}, kTrialCard, 36)
      .raycastTarget = true;

  const glm::vec2 window{kTrialCard.x - 40, 220};
  Object& view = kit::Box(card, "View", kit::kTop, {0, -58}, window);
  kit::Backdrop(view, "Sky", "art/trials/sky.svg");
  kit::Picture(view, "Far", "art/trials/far_stands.svg", kit::kBottom, {0, 40}, {window.x, 110});
  kit::Picture(view, "Mid", "art/trials/mid_park.svg", kit::kBottom, {0, 0}, {window.x, 150});
  // The cup this trial's group wins, and one star more for each trial further into it.
  kit::Picture(view, "Cup", fmt::format("art/trials/cup{}.svg", trial / kGroup), kit::kCenter,
               {0, 14}, {120, 120});
  for (int s = 0; s <= trial % kGroup; ++s) {
    const float x = (static_cast<float>(s) - 0.5f * static_cast<float>(trial % kGroup)) * 40.0f;
    kit::Picture(view, "Star" + std::to_string(s), "art/run/star_gold.svg", kit::kBottom, {x, 10},
                 {36, 36});
  }
  kit::Picture(card, "Frame", "art/menu/picture_frame.svg", kit::kTop, {0, -58}, window, 24);

  ui::Text& caption = kit::Label(card, "levelText", "", kit::kTop, {0, -10}, {400, 48}, 34);
  caption.outline = 4.0f;
  parts.levelText = caption;

  // What the first finish pays and what a run costs, then the best time, which opens the
  // trial's time table.
  Object& info = kit::Box(card, "Info", kit::kBottom, {0, 78}, {window.x, 52});
  // The coins take five digits on the last courses; gems and energy two at most.
  parts.coinRewardText = InfoPill(info, "Coins", "art/ui/icons/coin.svg", -125, 170);
  parts.gemRewardText = InfoPill(info, "Gems", "art/ui/icons/gem.svg", 24, 112);
  parts.needFeulText = InfoPill(info, "Energy", "art/ui/icons/energy.svg", 144, 112);
  engine::Handle<TrialComponent> handle(parts);
  ui::Button& record = kit::Button(
      card, "Record", Tone::Slate, "TrialComponent.ShowTimeRecord(" + std::to_string(trial) + ")",
      [handle] {
        if (TrialComponent* c = handle.Get()) c->ShowTimeRecord();
      },
      kit::kBottom, {0, 14}, {260, 60}, "trial.time", "art/ui/icons/clock.svg");
  if (Object* label = record.object().Find("Content/Label"))
    if (auto* text = label->Get<ui::Text>()) {
      text->SetText(trials::kNoTime);
      text->bold = true;
      text->fontSize = 28.0f;
      parts.timeRecordText = text;
    }
  kit::CentreIconAndLabel(record);

  // The lock of a trial still to open: dusk over the card, the lock on its disc.
  Object& lock = kit::Fill(card, "lockSlot");
  kit::Picture(lock, "Shade", "art/menu/stage_shade.svg", kit::kTop, {0, -58}, window);
  kit::Picture(lock, "LockDisc", "art/menu/lock_disc.svg", kit::kTop, {0, -92}, {150, 150});
  kit::Picture(lock, "Lock", "art/ui/lock.svg", kit::kTop, {0, -118}, {100, 100});
  // It takes the touches of the record button under it: a locked trial has no times yet.
  lock.Add<ui::Image>().SetColor(engine::kWhite.WithAlpha(0.0f));
  lock.SetActive(trial != 0);
  parts.lockSlot = &lock;
  return card;
}

void TrialCarousel(Object& canvas, Menu& menu) {
  ui::Text* name = nullptr;
  engine::ui::ScrollView* scroll = nullptr;
  Object& win = CarouselWindow(canvas, "ScrollTrialWin", "trial.title", name, scroll);
  TrialScrolling& trials = win.Add<TrialScrolling>();
  trials.scrollRect = scroll;
  trials.stageOffset = 120;
  trials.scaleOffset = 2;
  trials.levelText = engine::Locales::Array("trial.level");
  if (Object* saves = canvas.scene().Root().FindDeep("SaveLoadManager"))
    trials.saveLoadManager = saves->Get<SaveLoadManager>();
  trials.trialPrefab = [](Object& content, int trial) -> Object& {
    return TrialCard(content, trial);
  };
  win.SetActive(false);
  menu.ScrollTrialWin = &win;
}

// The energy beside the wallet, shown on the trial tab: the units held and, while they come
// back, the time to the next one.
void EnergyPanel(Object& canvas, Fuel& energy) {
  // At the trial carousel's top right, under the window buttons: the top row has no room.
  Object* trials = canvas.Find("ScrollTrialWin");
  Object& panel =
      kit::Box(trials ? *trials : canvas, "energyPanel", kit::kTopRight, {-24, -6}, {130, 100});
  ui::Text& count =
      kit::Counter(panel, "Energy", "art/ui/icons/energy.svg", kit::kTopLeft, {0, 0}, 130);
  energy.fuelCountText = count;
  ui::Text& timer = kit::Label(panel, "fuelTimerText", "", kit::kTopLeft, {20, -56}, {110, 34}, 24);
  timer.SetText("00:00");
  timer.object().SetActive(false);
  energy.fuelTimerText = timer;
  panel.SetActive(false);
}

// The window that a trial the energy does not cover brings up: when more comes, and a short
// video for a full bar.
void NoEnergyWindow(Object& canvas, Menu& menu, Fuel& energy) {
  constexpr glm::vec2 kSize{640, 460};
  Object& win = kit::Box(canvas, "noFuelWin", kit::kCenter, {0, 0}, kSize);
  win.SetActive(false);
  kit::Picture(win, "Frame", "art/ui/window.svg", kit::kCenter, {0, 0}, kSize, 60);
  kit::Label(win, "Title", "trial.noEnergy", kit::kTop, {0, -26}, {520, 64}, 42).outline = 4.0f;
  kit::Button(
      win, "Close", Tone::Red, "Menu.CloseFuelWin", [&menu] { menu.CloseFuelWin(); },
      kit::kTopRight, {10, 10}, {72, 72}, "", "art/ui/icons/close.svg");
  kit::Picture(win, "Icon", "art/ui/icons/energy.svg", kit::kTop, {0, -104}, {120, 120});
  ui::Text& hint =
      kit::Label(win, "Hint", "trial.noEnergyHint", kit::kTop, {0, -236}, {560, 90}, 26);
  hint.wrap = true;
  hint.bold = false;
  engine::Handle<Fuel> ref(energy);
  kit::CentreIconAndLabel(kit::Button(
      win, "AddFuel", Tone::Green, "Fuel.AddFuel",
      [ref] {
        if (Fuel* f = ref.Get()) f->AddFuel();
      },
      kit::kBottom, {0, 34}, {340, 92}, "trial.energyAd", "art/ui/icons/video.svg"));
  kit::PopOnShow(win, "PausePop");
  menu.noFuelWin = &win;
}

}  // namespace

void TrialScreens(Object& canvas, Menu& menu, Fuel& energy) {
  TrialCarousel(canvas, menu);
  EnergyPanel(canvas, energy);
  for (int trial = 0; trial < TrialData::kCount; ++trial) {
    const std::string path = TrialPath(trial);
    menu.trialText.emplace_back(engine::Templates::Exists(path) ? path : std::string());
  }
  menu.trialPosVal = {glm::dvec2{0.0, 0.0}, glm::dvec2{0.0, 0.0}};
}

void TrialWindows(Object& canvas, Menu& menu, Fuel& energy) {
  NoEnergyWindow(canvas, menu, energy);
}

}  // namespace scenes
