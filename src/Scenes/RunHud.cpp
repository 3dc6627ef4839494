// The driving screen: wallet, progress and fuel at the top, pedals, gauges and nitro below,
// and the pause, result, air-time and level windows that its clips bring in.

#include "Scenes/Run.h"

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Race/AirTimer.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Race/GameManager.h"
#include "platform/animation/Animation.h"
#include "platform/input/Events.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"

namespace scenes {
namespace {

using kit::Object;
namespace ui = engine::ui;

constexpr glm::vec2 kPedalSize{170, 150};
constexpr float kGripWidth = 110.0f, kGripHeight = 8.0f;

// The distance bar. The car icon stands still and the road, the target flag and the best
// distance come toward it: the markers run 2 units a metre in the bar's road frame, from 388 m
// ahead to the car, and the road strip moves with them and jumps back by its own width.
constexpr glm::vec2 kRoadSize{420, 52};
constexpr float kLaneStart = 14.0f;       ///< where the dashes begin, from the bar's left end
constexpr float kCarAt = 46.0f;           ///< the car icon's centre, from the bar's left end
constexpr float kFlagAt = 284.0f;         ///< the target flag's centre
constexpr float kMarkerReached = 337.0f;  ///< a marker's run from where it is reached to zero
constexpr float kMarkerRun = 776.0f;      ///< the whole run of a marker, 388 m at 2 units a metre
constexpr float kRoadScale = (kFlagAt - kCarAt) / kMarkerRun;
constexpr float kStripWidth = 924.0f;  ///< a whole number of dashes; the art is twice as wide
static_assert(kStripWidth * kRoadScale >= kFlagAt - kLaneStart,
              "the strip covers the lane wherever it has scrolled to");

constexpr glm::vec4 kWindowSlice{40, 40, 40, 96};  ///< the header band keeps its height
constexpr float kTitleTop = 12.0f;  ///< a 56-unit title from here sits in the header band

TextLabel Bind(ui::Text& text) {
  engine::Handle<ui::Text> handle(text);
  // The pulse belongs to the counter's number box, an ancestor of the text.
  engine::Handle<engine::Animation> pulse;
  for (Object* o = &text.object(); o && !pulse; o = o->parent())
    if (auto* a = o->Get<engine::Animation>()) pulse = engine::Handle<engine::Animation>(*a);
  return TextLabel{[handle](const std::string& s) {
                     if (ui::Text* t = handle.Get()) t->SetText(s);
                   },
                   [pulse] {
                     if (engine::Animation* a = pulse.Get()) a->Play("Pulse");
                   }};
}

/// A counter of the top bar whose number pulses when it changes.
ui::Text& PulsingTally(Object& parent, const std::string& name, const std::string& textName,
                       const std::string& icon, glm::vec2 pos, float width) {
  ui::Text& text = kit::Tally(parent, name, icon, kit::kTopLeft, pos, width);
  text.object().name = textName;
  parent.Find(name + "/Number")->Add<engine::Animation>().clips = {"Pulse"};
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
  kit::Number(o, "Label", kit::kBottom, {0, 30}, {150, 40}, 30).SetKey(key);
  return image;
}

/// A dial with its needle; `label` is the same in every language, or empty for `icon` alone.
Object& Gauge(Object& parent, const std::string& name, const std::string& needleName,
              const char* label, const std::string& icon, glm::vec2 pos) {
  Object& o = kit::Box(parent, name, kit::kBottom, pos, {130, 130});
  o.Add<ui::Image>("art/ui/gauge.svg").raycastTarget = false;
  if (*label) kit::Label(o, "Label", "", kit::kBottom, {0, 22}, {90, 32}, 18).SetText(label);
  if (!icon.empty()) kit::Picture(o, "Icon", icon, kit::kBottom, {0, 24}, {30, 30});
  ui::Image& needle =
      kit::Picture(o, needleName, "art/ui/gauge_needle.svg", kit::kCenter, {0, 0}, {130, 130});
  return needle.object();
}

Object& Window(Object& parent, const std::string& name, glm::vec2 size) {
  Object& o = kit::Box(parent, name, kit::kCenter, {0, 0}, size);
  kit::Backdrop(o, "Panel", "art/ui/window.svg").slice = kWindowSlice;
  return o;
}

Object& Shade(Object& parent, const std::string& name) {
  Object& shade = kit::Fill(parent, name);
  shade.Add<ui::Image>().SetColor(engine::Color::Hex(0x1f2440, 0.55f));
  return shade;
}

void PauseWindow(Object& hud, GameManager& game) {
  Object& lock = Shade(hud, "lockPanel");
  Object& win = Window(hud, "pauseWin", {560, 346});
  kit::Label(win, "Title", "run.paused", kit::kTop, {0, -kTitleTop}, {480, 56}, 40);
  kit::WideButton(
      win, "Resume", kit::Tone::Green, "GameManager.OpenMenu(false)",
      [&game] { game.OpenMenu(false); }, kit::kTop, {0, -100}, {440, 88}, "run.resume",
      "art/ui/icons/play.svg");
  kit::Button(
      win, "Restart", kit::Tone::Amber, "GameManager.Restart()", [&game] { game.Restart(); },
      kit::kTop, {-113, -208}, {214, 82}, "run.restart", "art/run/restart.svg");
  kit::Button(
      win, "Exit", kit::Tone::Slate, "GameManager.ExitGame()", [&game] { game.ExitGame(); },
      kit::kTop, {113, -208}, {214, 82}, "run.exit", "art/ui/icons/exit.svg");
  kit::PopOnShow(win, "PausePop");
  lock.SetActive(false);
  win.SetActive(false);
  game.lockPanel = lock;
  game.pauseWin = win;
}

void ResultWindow(Object& hud, GameManager& game) {
  // The window itself stays active while driving; its clips show and hide the shade and the
  // panel, and the panel's clip brings in the bonus offer.
  Object& result = kit::Fill(hud, "resultWin");
  Object& shade = Shade(result, "Shade");
  Object& win = Window(result, "Window", {680, 572});
  game.titleResult = kit::Label(win, "titleResult", "", kit::kTop, {0, -kTitleTop}, {600, 56}, 40);

  // The counts of the run: the distance on its own plate, then two columns and the air time.
  constexpr float kColumn = 151.0f, kCellWidth = 294.0f, kCellHeight = 52.0f, kRow = 60.0f;
  constexpr float kFirstRow = 162.0f;  ///< top of the first row, below the distance plate
  constexpr glm::vec2 kCell{kCellWidth, kCellHeight};
  game.resultDistance = ResultCell(win, "resultDistance", "", {0, -92}, {600, 60}, 36);
  game.resultCoins =
      ResultCell(win, "resultCoins", "art/ui/icons/coin.svg", {-kColumn, -kFirstRow}, kCell, 28);
  game.resultGems =
      ResultCell(win, "resultGems", "art/ui/icons/gem.svg", {kColumn, -kFirstRow}, kCell, 28);
  game.resultFlip = ResultCell(win, "resultFlip", "", {-kColumn, -kFirstRow - kRow}, kCell, 26);
  game.resultBackFlip =
      ResultCell(win, "resultBackFlip", "", {kColumn, -kFirstRow - kRow}, kCell, 26);
  game.resultAirTime = ResultCell(win, "resultAirTime", "", {0, -kFirstRow - 2 * kRow}, kCell, 26);

  // The doubled-coins offer, with its own way to turn it down.
  Object& offer = kit::Box(win, "bonusWin", kit::kBottom, {0, 140}, {600, 80});
  ui::Button& bonus = kit::WideButton(
      offer, "bonusBut", kit::Tone::Green, "GameManager.GetBonus(false)",
      [&game] { game.GetBonus(false); }, kit::kCenter, {0, 0}, {400, 80}, "",
      "art/ui/icons/video.svg");
  Object& offerLabel = *bonus.object().Find("Content/Label");
  offerLabel.name = "bonusText";
  ui::Text& offerText = *offerLabel.Get<ui::Text>();
  offerText.cachedGlyphs = true;
  game.bonusText = offerText;
  game.bonusBut = bonus.object();
  kit::Button(
      offer, "NoBonus", kit::Tone::Icon, "GameManager.CloseBonusWin(false)",
      [&game] { game.CloseBonusWin(false); }, kit::kRight, {-4, 0}, {64, 64}, "",
      "art/ui/icons/close.svg");
  offer.SetActive(false);
  game.bonusWin = offer;

  ResultButtons(win, game);

  // Once the result has sunk in, a tap below the window drives again.
  Object& tap = kit::Box(result, "tapContinue", kit::kBottom, {0, 10}, {520, 50});
  tap.Add<ui::Button>("GameManager.Restart()", [&game] { game.Restart(); }).pressedTint =
      engine::kWhite;
  ui::Text& tapText =
      kit::Label(tap, "Label", "run.tapContinue", kit::kCenter, {0, 0}, {520, 50}, 28);
  tapText.raycastTarget = true;
  engine::Animation& beckon = tap.Add<engine::Animation>();
  beckon.defaultClip = "TapContinue";
  beckon.playOnStart = true;
  tap.SetActive(false);
  game.tapContinue = tap;
  shade.SetActive(false);
  win.SetActive(false);
  game.resultWin = result;
}

/// The bar at the top: the car icon on a scrolling road, the next target's flag and distance,
/// and the best distance's dot, which slide in along the road once they are near.
void RoadBar(Object& hud, GameManager& game, CarManager& cars) {
  Object& road = kit::Box(hud, "Road", kit::kTop, {0, -20}, kRoadSize);
  road.Add<ui::Image>("art/ui/pill.svg").slice = glm::vec4(28.0f);

  // The lane clips the road strip to the bar; it takes no touch.
  Object& lane =
      kit::Box(road, "Lane", kit::kLeft, {kLaneStart, 0}, {kFlagAt - kLaneStart, kRoadSize.y});
  ui::ScrollView& clip = lane.Add<ui::ScrollView>();
  clip.interactable = false;
  clip.disabledTint = engine::kWhite;
  clip.horizontal = clip.vertical = false;
  clip.edges = ui::ScrollView::Edges::Unrestricted;

  // The road frame: 0 is where a marker is reached (at the car), kMarkerRun is 388 m ahead.
  const auto frame = [&](Object& parent, float carX) -> Object& {
    Object& f = kit::Box(parent, "RoadFrame", kit::kLeft, {carX, 0},
                         {kMarkerRun, kRoadSize.y / kRoadScale});
    f.localScale = {kRoadScale, kRoadScale, 1.0f};
    return f;
  };
  Object& lanes = frame(lane, kCarAt - kLaneStart);
  Object& strip = kit::Box(lanes, "roadSlider", kit::kLeft,
                           {-(kCarAt - kLaneStart) / kRoadScale, 0}, {kStripWidth, 30.0f});
  kit::Picture(strip, "Dashes", "art/run/progress_dashes.svg", kit::kLeft, {0, 0},
               {2.0f * kStripWidth, 30.0f});
  cars.roadSlider = strip.Get<ui::Rect>();

  // The fixed labels at the lane's far end, shown while their distance is still far ahead.
  ui::Image& bestLabel = kit::Picture(road, "Best", "art/run/progress_marker.svg", kit::kLeft,
                                      {kFlagAt - 40.0f, -6}, {22, 22});
  ui::Image& flagLabel = kit::Picture(road, "Flag", "art/ui/icons/flag.svg", kit::kLeft,
                                      {kFlagAt - 18.0f, 2}, {38, 38});

  // The sliding markers, in the road frame so that they keep pace with the dashes.
  Object& markers = frame(road, kCarAt);
  const auto marker = [&](const std::string& name, const std::string& svg, glm::vec2 size,
                          float y) -> Object& {
    // Centred on its place: the pictures' pivot is their left end.
    const glm::vec2 at{kMarkerReached - size.x * 0.5f / kRoadScale, y / kRoadScale};
    return kit::Picture(markers, name, svg, kit::kLeft, at, size / kRoadScale).object();
  };
  Object& bestMarker = marker("BestMarker", "art/run/progress_marker.svg", {26, 26}, 0);
  Object& flagMarker = marker("TargetMarker", "art/ui/icons/flag.svg", {38, 38}, 2);
  cars.recordObj = {bestLabel.object(), bestMarker};
  cars.targetObj = {flagLabel.object(), flagMarker};

  kit::Picture(road, "Car", "art/run/progress_car.svg", kit::kLeft, {kCarAt - 26.0f, 2}, {52, 33});
  game.nextTargetText = kit::Number(road, "nextTargetText", kit::kRight, {-12, 0}, {102, 40}, 26);
}

/// The best distance under the bar, and the cup that comes up once it is beaten.
void BestDistance(Object& hud, GameManager& game, CarManager& cars) {
  Object& best = kit::Box(hud, "Record", kit::kTop, {156, -78}, {140, 44});
  kit::Picture(best, "Icon", "art/ui/icons/star.svg", kit::kLeft, {0, 0}, {30, 30});
  Object& number = kit::Box(best, "Number", kit::kLeft, {36, 0}, {104, 44});
  ui::Text& record = kit::Leaning(number, "recordDistanceText").Add<ui::Text>();
  record.fontSize = 24.0f;
  record.bold = true;
  record.align = ui::Align::Left;
  game.recordDistanceText = record;

  Object& badge = kit::Box(hud, "curRecordImg", kit::kTop, {-160, -78}, {150, 44});
  kit::Picture(badge, "Cup", "art/ui/icons/cup.svg", kit::kLeft, {0, 0}, {40, 40});
  kit::Label(badge, "Label", "run.best", kit::kLeft, {44, 0}, {106, 44}, 24).align =
      ui::Align::Left;
  badge.Add<engine::Animation>().defaultClip = "NewRecord";
  cars.newRecordAnima = *badge.Get<engine::Animation>();
  badge.SetActive(false);
  cars.curRecordImg = badge;
}

}  // namespace

ui::Text& ResultCell(Object& win, const std::string& name, const std::string& icon, glm::vec2 pos,
                     glm::vec2 size, float fontSize) {
  Object& cell =
      kit::Picture(win, name + "Plate", "art/run/result_cell.svg", kit::kTop, pos, size, 24.0f)
          .object();
  const float left = icon.empty() ? 14.0f : size.y + 6.0f;
  if (!icon.empty()) kit::Picture(cell, "Icon", icon, kit::kLeft, {8, 0}, {size.y - 8, size.y - 8});
  Object& box = kit::Fill(cell, "Box");
  box.Get<ui::Rect>()->Stretch({0, 0}, {1, 1}, left, 4, 14, 4);
  ui::Text& text = kit::Leaning(box, name).Add<ui::Text>();
  text.fontSize = fontSize;
  text.bold = true;
  text.align = icon.empty() ? ui::Align::Center : ui::Align::Left;
  return text;
}

void ResultButtons(Object& win, GameManager& game) {
  kit::Button(
      win, "Restart", kit::Tone::Amber, "GameManager.Restart()", [&game] { game.Restart(); },
      kit::kBottom, {-124, 40}, {236, 80}, "run.restart", "art/run/restart.svg");
  kit::Button(
      win, "Exit", kit::Tone::Slate, "GameManager.ExitGame()", [&game] { game.ExitGame(); },
      kit::kBottom, {124, 40}, {236, 80}, "run.exit", "art/ui/icons/exit.svg");
}

void BuildRunUI(Object& gameObj, GameManager& game, CarManager& cars, Resources& wallet) {
  Object& hud = kit::Fill(gameObj, "Interface");
  engine::Animation& interfaceClips = hud.Add<engine::Animation>();
  interfaceClips.clips = {GameManager::kShowInterface, GameManager::kGameOverClip, "FinishLevel",
                          "DefeteLevel"};
  game.gameOverAnima = interfaceClips;
  engine::Animation& winClips = gameObj.Add<engine::Animation>();
  winClips.clips = {GameManager::kTransRestart, GameManager::kExitGameClip,
                    GameManager::kStopRestart, GameManager::kFuelEndClip};
  game.winControl = winClips;
  game.gameObj = gameObj;

  // Top: the wallet, the road to the next target, the fuel and the pause button.
  wallet.coinsText =
      Bind(PulsingTally(hud, "Coins", "coinsText", "art/ui/icons/coin.svg", {24, -20}, 200));
  // The gems go under the coins: beside them they would meet the distance bar on a 4:3 screen.
  wallet.gemText =
      Bind(PulsingTally(hud, "Gems", "gemText", "art/ui/icons/gem.svg", {24, -80}, 150));
  // The distance run's own counters: the road to the next target, the metres and the best.
  Object& distanceUI = kit::Fill(hud, "distanceUI");
  RoadBar(distanceUI, game, cars);
  cars.curDistanceText =
      kit::Number(distanceUI, "curDistanceText", kit::kTop, {0, -80}, {300, 64}, 48);
  cars.curDistanceText->cachedGlyphs = true;
  BestDistance(distanceUI, game, cars);
  if (Menu* menu = game.menu.Get()) menu->distantionUI[0] = distanceUI;
  BuildTrialUI(hud, game, cars);
  cars.fuelDistance =
      kit::Tally(hud, "Fuel", "art/ui/icons/fuel.svg", kit::kTopRight, {-110, -20}, 140);
  cars.fuelDistance->object().name = "fuelDistance";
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
  cars.rpmArrow = Gauge(hud, "Rpm", "rpmArrow", "RPM", {}, {-72, 20});
  cars.fuelArrow = Gauge(hud, "FuelGauge", "fuelArrow", "", "art/ui/icons/fuel.svg", {72, 20});
  // The low-fuel warning above the gauges: the "FuelEnd" clip brings it in and makes it beat.
  Object& warning = kit::Box(hud, "fuelEnd", kit::kBottom, {0, 162}, {270, 50});
  ui::Image& plate = warning.Add<ui::Image>("art/run/low_fuel.svg");
  plate.slice = glm::vec4(28.0f);
  plate.raycastTarget = false;
  kit::Picture(warning, "Icon", "art/ui/icons/fuel.svg", kit::kLeft, {10, 2}, {38, 38});
  kit::Label(warning, "fuelEndLabel", "run.lowFuel", kit::kLeft, {52, 2}, {204, 42}, 24);
  warning.SetActive(false);
  game.fuelEnd = warning;
  Object& nitro = kit::Box(hud, "turboBut", kit::kBottomRight, {-230, 24}, {104, 104});
  nitro.Add<ui::Hold>(
      "CarManager.TurboDown", [&cars] { cars.TurboDown(); }, "CarManager.TurboUp",
      [&cars] { cars.TurboUp(); });
  nitro.Add<ui::Image>("art/ui/nitro_ring.svg");
  ui::Image& ring = kit::Picture(nitro, "boostImg", "art/ui/nitro_ring_fill.svg", kit::kCenter,
                                 {0, 0}, {104, 104});
  ring.fill = ui::Image::FillMethod::Radial;
  kit::Picture(nitro, "Icon", "art/ui/icons/lightning.svg", kit::kCenter, {0, 0}, {50, 50});
  cars.boostImg = ring;
  cars.turboBut = nitro;

  // Banners over the road: air time and the level targets.
  hud.Add<AirTimer>();
  Object& airUI = kit::Box(hud, "airUI", kit::kTop, {0, -212}, {400, 84});
  cars.air = airUI.Add<engine::Animation>();
  cars.air->clips = {AirTimer::kShowClip, AirTimer::kIdleClip, AirTimer::kHideClip};
  // The banner's plate comes and goes with its texts, by the same clips.
  kit::Picture(airUI, "airBack", "art/ui/pill.svg", kit::kCenter, {0, 0}, {400, 84}, 28.0f)
      .object()
      .SetActive(false);
  cars.airText = kit::Label(airUI, "airText", "", kit::kTop, {0, -4}, {380, 40}, 30);
  cars.airRewardText = kit::Number(airUI, "airRewardText", kit::kBottom, {0, 4}, {260, 38}, 30);
  cars.airRewardText->SetColor(engine::Color::Hex(0xffb02e));  // coins on offer, in amber
  game.airUI = airUI;
  // The level banner's clip plays on its box and brings the plate and text in and out.
  Object& level = kit::Box(hud, "targetLevel", kit::kTop, {0, -150}, {600, 56});
  Object& banner = kit::Fill(level, "Banner");
  kit::Picture(banner, "Back", "art/ui/pill.svg", kit::kCenter, {0, 0}, {600, 56}, 28.0f);
  game.targetLevelText =
      kit::Label(banner, "targetLevelText", "", kit::kCenter, {0, 0}, {560, 50}, 34);
  banner.SetActive(false);
  engine::Animation& levelClip = level.Add<engine::Animation>();
  levelClip.defaultClip = "TargetLevel";
  game.targetLevelAnima = levelClip;
  cars.flipTimeText = kit::Label(hud, "flipTimeText", "", kit::kCenter, {0, 60}, {500, 50}, 34);

  PauseWindow(hud, game);
  ResultWindow(hud, game);
  BuildTrialResult(hud, game);
}

}  // namespace scenes
