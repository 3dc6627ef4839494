// The trial's side of the driving screen: the clock and the road to the finish at the top,
// and the result with its cup, stars, confetti and crowd, or what a retry costs.

#include "Scenes/Run.h"

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Trials/TrialClock.h"
#include "platform/animation/Animation.h"

namespace scenes {
namespace {

using kit::Object;
namespace ui = engine::ui;

constexpr glm::vec2 kBarSize{420, 30};
constexpr glm::vec4 kWindowSlice{40, 40, 40, 96};  ///< as the run's other windows
constexpr float kTitleTop = 12.0f;

// The clock on its pill and, below it, the bar from the start line to the finish with the car
// riding along it.
void ClockAndProgress(Object& trialUI, GameManager& game, CarManager& cars) {
  Object& clock = kit::Box(trialUI, "Clock", kit::kTop, {0, -16}, {260, 64});
  clock.Add<ui::Image>("art/ui/pill.svg").slice = glm::vec4(28.0f);
  kit::Picture(clock, "Icon", "art/ui/icons/clock.svg", kit::kLeft, {8, 0}, {48, 48});
  Object& number = kit::Box(clock, "Number", kit::kLeft, {62, 0}, {186, 56});
  ui::Text& time = kit::Leaning(number, "trialTimeText").Add<ui::Text>();
  time.fontSize = 40.0f;
  time.bold = true;
  time.cachedGlyphs = true;
  time.SetText(trials::kZeroClock);
  game.trialTimeText = time;

  Object& bar = kit::Box(trialUI, "Progress", kit::kTop, {0, -92}, kBarSize);
  bar.Add<ui::Image>("art/ui/progress_track.svg").slice = glm::vec4(16.0f);
  ui::Image& fill = kit::Picture(bar, "trialSlider", "art/ui/progress_fill.svg", kit::kLeft, {4, 0},
                                 {kBarSize.x - 8, kBarSize.y - 8}, 12.0f);
  fill.fill = ui::Image::FillMethod::Horizontal;
  fill.SetFill(0.0f);
  cars.trialSlider = fill;
  kit::Picture(bar, "Finish", "art/ui/icons/flag.svg", kit::kRight, {22, 8}, {44, 44});
  // The car rides on a track as long as the bar: its place is the share of the way done.
  Object& track = kit::Box(bar, "Track", kit::kLeft, {0, 0}, {kBarSize.x, kBarSize.y});
  Object& car =
      kit::Picture(track, "Car", "art/run/progress_car.svg", kit::kLeft, {-26, 10}, {52, 33})
          .object();
  cars.trialHandle = car.Get<ui::Rect>();
}

void TrialResult(Object& hud, GameManager& game) {
  Object& result = kit::Fill(hud, "trialResultWin");
  Object& shade = kit::Fill(result, "Shade");
  shade.Add<ui::Image>().SetColor(engine::Color::Hex(0x1f2440, 0.55f));
  shade.SetActive(false);

  // The crowd behind the window, on its feet for a win.
  Object& crowd = kit::Box(result, "cheering", kit::kBottom, {0, 0}, {2560, 260});
  kit::Picture(crowd, "Crowd", "art/trials/crowd.svg", kit::kCenter, {0, 0}, {2560, 260});
  crowd.Add<engine::Animation>().defaultClip = "CrowdCheer";
  kit::PopOnShow(crowd, "CrowdCheer");
  crowd.SetActive(false);
  game.cheering = crowd;

  Object& win = kit::Box(result, "Window", kit::kCenter, {0, 0}, {680, 560});
  kit::Backdrop(win, "Panel", "art/ui/window.svg").slice = kWindowSlice;
  win.SetActive(false);
  game.levelCompleteText =
      kit::Label(win, "levelCompleteText", "", kit::kTop, {0, -kTitleTop}, {620, 56}, 38);
  game.timeText = ResultCell(win, "timeText", "art/ui/icons/clock.svg", {0, -92}, {460, 60}, 34);

  // A win: the cup of the trial's group in its rays, the chequered flag and the stars.
  Object& won = kit::Box(win, "WinInfo", kit::kTop, {0, -160}, {600, 250});
  Object& rays = kit::Box(won, "trialCup", kit::kTop, {0, 10}, {240, 240});
  kit::Picture(rays, "Rays", "art/run/cup_rays.svg", kit::kCenter, {0, 0}, {240, 240});
  rays.Add<engine::Animation>().defaultClip = "CupRays";
  kit::PopOnShow(rays, "CupRays");
  game.trialCup = rays;
  game.trialCupImg =
      kit::Picture(won, "trialCupImg", "art/trials/cup0.svg", kit::kTop, {0, -20}, {170, 170});
  game.trialFlagImg =
      kit::Picture(won, "trialFlagImg", "art/ui/icons/flag.svg", kit::kTop, {150, -40}, {80, 80});
  for (int s = 0; s < 5; ++s) {
    const glm::vec2 at{(static_cast<float>(s) - 2.0f) * 64.0f, -196};
    kit::Picture(won, "Slot" + std::to_string(s), "art/run/star_slot.svg", kit::kTop, at, {56, 56});
    Object& star = kit::Picture(won, "trialStar" + std::to_string(s), "art/run/star_gold.svg",
                                kit::kTop, at, {56, 56})
                       .object();
    star.SetActive(false);
    game.trialStar[static_cast<size_t>(s)] = star;
  }

  // A loss: what another try costs beside what is left, and when more comes.
  Object& lost = kit::Box(win, "LossInfo", kit::kTop, {0, -186}, {600, 250});
  for (const bool cost : {true, false}) {
    const float x = cost ? -140.0f : 140.0f;
    kit::Label(lost, cost ? "Retry" : "Left", cost ? "trial.retryCost" : "trial.energyLeft",
               kit::kTop, {x, 0}, {270, 40}, 26)
        .bold = false;
    ui::Text& value = ResultCell(lost, cost ? "needFuelText" : "currentFuelText",
                                 "art/ui/icons/energy.svg", {x, -46}, {200, 64}, 34);
    (cost ? game.needFuelText : game.currentFuelText) = value;
  }
  ui::Text& hint =
      kit::Label(lost, "Hint", "trial.noEnergyHint", kit::kTop, {0, -136}, {560, 80}, 24);
  hint.wrap = true;
  hint.bold = false;
  lost.SetActive(false);

  ResultButtons(win, game);

  // Two layers of confetti that fall over everything on a win.
  for (int c = 0; c < 2; ++c) {
    Object& layer = kit::Fill(result, "confetti" + std::to_string(c));
    kit::Backdrop(layer, "Paper",
                  c == 0 ? "art/trials/confetti_a.svg" : "art/trials/confetti_b.svg")
        .raycastTarget = false;
    layer.Add<engine::Animation>().defaultClip = c == 0 ? "ConfettiA" : "ConfettiB";
    kit::PopOnShow(layer, c == 0 ? "ConfettiA" : "ConfettiB");
    layer.SetActive(false);
    game.confetti[static_cast<size_t>(c)] = layer;
  }
  result.SetActive(false);
  game.trialResultWin = result;
  for (int g = 0; g < 5; ++g)
    game.trialCupSprite[static_cast<size_t>(g)] = "art/trials/cup" + std::to_string(g) + ".svg";
}

}  // namespace

void BuildTrialUI(Object& hud, GameManager& game, CarManager& cars) {
  Object& trialUI = kit::Fill(hud, "trialUI");
  ClockAndProgress(trialUI, game, cars);
  trialUI.SetActive(false);
  if (Menu* menu = game.menu.Get()) menu->distantionUI[1] = trialUI;
}

void BuildTrialResult(Object& hud, GameManager& game) { TrialResult(hud, game); }

}  // namespace scenes
