// The driving screen: wallet, progress and fuel at the top, pedals, gauges and nitro below,
// and the pause, result, air-time and level windows that its clips bring in.

#include "Scenes/Run.h"

#include "Scripts/Profile/Resources.h"
#include "Scripts/Race/AirTimer.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Race/GameManager.h"
#include "platform/animation/Animation.h"

namespace scenes {
namespace {

using kit::Object;
namespace ui = engine::ui;

constexpr glm::vec2 kPedalSize{170, 150};
constexpr float kGripWidth = 110.0f, kGripHeight = 8.0f;

TextLabel Bind(ui::Text& text) {
  engine::Handle<ui::Text> handle(text);
  engine::Handle<engine::Object> owner(text.object());
  return TextLabel{[handle](const std::string& s) {
                     if (ui::Text* t = handle.Get()) t->SetText(s);
                   },
                   [owner] {
                     if (engine::Object* o = owner.Get())
                       if (auto* a = o->Get<engine::Animation>()) a->Play("Pulse");
                   }};
}

ui::Text& Pulsing(ui::Text& text) {
  text.object().Add<engine::Animation>().clips = {"Pulse"};
  return text;
}

/// A pedal face of the game's button art with grip lines, held by any finger.
ui::Image& Pedal(Object& parent, const std::string& name, const std::string& face,
                 const std::string& press, std::function<void()> down, const std::string& release,
                 std::function<void()> up, glm::vec2 anchor, glm::vec2 pos, const char* key) {
  Object& o = kit::Box(parent, name, anchor, pos, kPedalSize);
  o.Add<ui::Hold>(press, std::move(down), release, std::move(up));
  ui::Image& image = o.Add<ui::Image>(face);
  image.slice = glm::vec4(28.0f);
  for (int i = 0; i < 3; ++i) {
    ui::Image& grip =
        kit::Picture(o, "Grip", "", kit::kTop, {0, -30.0f - 20.0f * i}, {kGripWidth, kGripHeight});
    grip.SetColor(engine::Color::Hex(0x000000, 0.28f));
  }
  kit::Label(o, "Label", key, kit::kBottom, {0, 30}, {150, 40}, 30);
  return image;
}

Object& Gauge(Object& parent, const std::string& name, const char* key, glm::vec2 pos) {
  Object& o = kit::Box(parent, name, kit::kBottom, pos, {130, 130});
  o.Add<ui::Image>("art/ui/gauge.svg").raycastTarget = false;
  kit::Label(o, "Label", key, kit::kBottom, {0, 26}, {90, 26}, 18);
  ui::Image& needle =
      kit::Picture(o, "Needle", "art/ui/gauge_needle.svg", kit::kCenter, {0, 0}, {130, 130});
  return needle.object();
}

Object& Window(Object& parent, const std::string& name, glm::vec2 size) {
  Object& o = kit::Box(parent, name, kit::kCenter, {0, 0}, size);
  kit::Backdrop(o, "Panel", "art/ui/window.svg").slice = glm::vec4(40.0f);
  return o;
}

void PauseWindow(Object& hud, GameManager& game) {
  Object& lock = kit::Fill(hud, "LockPanel");
  lock.Add<ui::Image>().SetColor(engine::Color::Hex(0x1f2440, 0.55f));
  Object& win = Window(hud, "PauseWin", {520, 400});
  kit::Label(win, "Title", "run.paused", kit::kTop, {0, -60}, {440, 60}, 44);
  kit::Button(
      win, "Resume", kit::Tone::Green, "GameManager.OpenMenu(false)",
      [&game] { game.OpenMenu(false); }, kit::kCenter, {0, 10}, {380, 84}, "run.resume",
      "art/ui/icons/play.svg");
  kit::Button(
      win, "Restart", kit::Tone::Amber, "GameManager.Restart()", [&game] { game.Restart(); },
      kit::kBottom, {-100, 60}, {180, 80}, "run.restart");
  kit::Button(
      win, "Exit", kit::Tone::Slate, "GameManager.ExitGame()", [&game] { game.ExitGame(); },
      kit::kBottom, {100, 60}, {180, 80}, "run.exit");
  lock.SetActive(false);
  win.SetActive(false);
  game.lockPanel = lock;
  game.pauseWin = win;
}

void ResultWindow(Object& hud, GameManager& game) {
  // The window itself stays active while driving; its clips show and hide the panel.
  Object& result = kit::Fill(hud, "ResultWin");
  Object& win = Window(result, "Window", {640, 520});
  game.titleResult = kit::Label(win, "Title", "", kit::kTop, {0, -56}, {560, 64}, 44);
  const float rows[] = {-130, -175, -220, -265, -310, -355};
  ui::Text* texts[6];
  for (int i = 0; i < 6; ++i)
    texts[i] = &kit::Label(win, "Row", "", kit::kTop, {0, rows[i]}, {520, 40}, 28);
  game.resultDistance = *texts[0];
  game.resultCoins = *texts[1];
  game.resultGems = *texts[2];
  game.resultAirTime = *texts[3];
  game.resultFlip = *texts[4];
  game.resultBackFlip = *texts[5];
  ui::Button& bonus = kit::Button(
      win, "BonusBut", kit::Tone::Green, "GameManager.GetBonus(false)",
      [&game] { game.GetBonus(false); }, kit::kBottom, {0, 140}, {340, 76}, "",
      "art/ui/icons/video.svg");
  game.bonusText = kit::Label(bonus.object(), "Offer", "", kit::kCenter, {24, 4}, {240, 44}, 28);
  game.bonusBut = bonus.object();
  kit::Button(
      win, "Restart", kit::Tone::Amber, "GameManager.Restart()", [&game] { game.Restart(); },
      kit::kBottom, {-120, 50}, {210, 80}, "run.restart");
  kit::Button(
      win, "Exit", kit::Tone::Slate, "GameManager.ExitGame()", [&game] { game.ExitGame(); },
      kit::kBottom, {120, 50}, {210, 80}, "run.exit");
  ui::Text& tap =
      kit::Label(result, "TapContinue", "run.tapContinue", kit::kBottom, {0, 40}, {500, 40}, 26);
  tap.object().SetActive(false);
  game.tapContinue = tap.object();
  win.SetActive(false);
  game.resultWin = result;
}

}  // namespace

void BuildRunUI(Object& gameObj, GameManager& game, CarManager& cars, Resources& wallet) {
  Object& hud = kit::Fill(gameObj, "Interface");
  engine::Animation& interfaceClips = hud.Add<engine::Animation>();
  interfaceClips.clips = {GameManager::kShowInterface, GameManager::kGameOverClip};
  game.gameOverAnima = interfaceClips;
  engine::Animation& winClips = gameObj.Add<engine::Animation>();
  winClips.clips = {GameManager::kTransRestart, GameManager::kExitGameClip,
                    GameManager::kStopRestart, GameManager::kFuelEndClip};
  game.winControl = winClips;
  game.gameObj = gameObj;

  // Top: the wallet, the road to the next target, the fuel and the pause button.
  wallet.coinsText = Bind(
      Pulsing(kit::Counter(hud, "Coins", "art/ui/icons/coin.svg", kit::kTopLeft, {24, -20}, 190)));
  wallet.gemText = Bind(
      Pulsing(kit::Counter(hud, "Gems", "art/ui/icons/gem.svg", kit::kTopLeft, {228, -20}, 130)));
  Object& road = kit::Box(hud, "Road", kit::kTop, {0, -20}, {420, 46});
  road.Add<ui::Image>("art/ui/pill.svg").slice = glm::vec4(28.0f);
  kit::Picture(road, "Track", "art/ui/progress_track.svg", kit::kLeft, {24, 0}, {260, 14});
  Object& strip = kit::Box(road, "Strip", kit::kLeft, {24, 0}, {260, 14});
  cars.roadSlider = strip.Get<ui::Rect>();
  ui::Image& target =
      kit::Picture(road, "Flag", "art/ui/icons/flag.svg", kit::kRight, {-110, 0}, {36, 36});
  cars.targetObj = {target.object(), kit::Picture(road, "TargetMarker", "art/ui/icons/flag.svg",
                                                  kit::kLeft, {24, 0}, {30, 30})
                                         .object()};
  cars.recordObj = {
      kit::Picture(road, "Best", "art/ui/icons/star.svg", kit::kLeft, {0, 0}, {30, 30}).object(),
      kit::Picture(road, "BestMarker", "art/ui/icons/star.svg", kit::kLeft, {24, 0}, {28, 28})
          .object()};
  cars.curRecordImg =
      kit::Picture(hud, "NewBest", "art/ui/icons/cup.svg", kit::kTop, {-240, -90}, {44, 44})
          .object();
  game.nextTargetText = kit::Label(road, "Next", "", kit::kRight, {-16, 0}, {90, 36}, 24);
  cars.curDistanceText = kit::Label(hud, "Distance", "", kit::kTop, {0, -96}, {260, 56}, 44);
  cars.curDistanceText->cachedGlyphs = true;
  cars.fuelDistance =
      kit::Counter(hud, "Fuel", "art/ui/icons/fuel.svg", kit::kTopRight, {-110, -20}, 140);
  kit::Button(
      hud, "Pause", kit::Tone::Slate, "GameManager.OpenMenu(true)",
      [&game] { game.OpenMenu(true); }, kit::kTopRight, {-24, -14}, {72, 72}, "",
      "art/ui/icons/pause.svg");

  // Bottom: the pedals at the corners, the gauges between them and the nitro ring.
  cars.pedalImgEng = {"art/ui/button_green.svg", "art/ui/button_green_pressed.svg",
                      "art/ui/button_red.svg", "art/ui/button_red_pressed.svg"};
  cars.pedalImg = cars.pedalImgEng;
  cars.pedal[1] = Pedal(
      hud, "Brake", cars.pedalImg[2], "CarManager.BrakeDown", [&cars] { cars.BrakeDown(); },
      "CarManager.BrakeUp", [&cars] { cars.BrakeUp(); }, kit::kBottomLeft, {26, 22}, "run.brake");
  cars.pedal[0] = Pedal(
      hud, "Gas", cars.pedalImg[0], "CarManager.GasDown", [&cars] { cars.GasDown(); },
      "CarManager.GasUp", [&cars] { cars.GasUp(); }, kit::kBottomRight, {-26, 22}, "run.gas");
  cars.rpmArrow = Gauge(hud, "Rpm", "RPM", {-72, 20});
  cars.fuelArrow = Gauge(hud, "FuelGauge", "FUEL", {72, 20});
  Object& nitro = kit::Box(hud, "Nitro", kit::kBottomRight, {-230, 24}, {104, 104});
  nitro.Add<ui::Hold>(
      "CarManager.TurboDown", [&cars] { cars.TurboDown(); }, "CarManager.TurboUp",
      [&cars] { cars.TurboUp(); });
  nitro.Add<ui::Image>("art/ui/nitro_ring.svg");
  ui::Image& ring =
      kit::Picture(nitro, "Fill", "art/ui/nitro_ring_fill.svg", kit::kCenter, {0, 0}, {104, 104});
  ring.fill = ui::Image::FillMethod::Radial;
  kit::Picture(nitro, "Icon", "art/ui/icons/lightning.svg", kit::kCenter, {0, 0}, {50, 50});
  cars.boostImg = ring;
  cars.turboBut = nitro;

  // Banners over the road: air time and the level targets.
  hud.Add<AirTimer>();
  Object& airUI = kit::Box(hud, "AirUI", kit::kTop, {0, -170}, {420, 100});
  cars.air = airUI.Add<engine::Animation>();
  cars.air->clips = {AirTimer::kShowClip, AirTimer::kIdleClip, AirTimer::kHideClip};
  cars.airText = kit::Label(airUI, "Title", "", kit::kTop, {0, 0}, {420, 50}, 36);
  cars.airRewardText = kit::Label(airUI, "Amount", "", kit::kBottom, {0, 0}, {300, 44}, 32);
  game.airUI = airUI;
  ui::Text& level = kit::Label(hud, "TargetLevel", "", kit::kCenter, {0, 120}, {700, 60}, 40);
  engine::Animation& levelClip = level.object().Add<engine::Animation>();
  levelClip.defaultClip = "TargetLevel";
  game.targetLevelText = level;
  game.targetLevelAnima = levelClip;
  cars.flipTimeText = kit::Label(hud, "Flip", "", kit::kCenter, {0, 60}, {500, 50}, 34);

  PauseWindow(hud, game);
  ResultWindow(hud, game);
}

}  // namespace scenes
