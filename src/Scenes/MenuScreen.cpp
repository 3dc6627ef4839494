// The menu screen: the wallet and the top buttons, the chosen car's card, the tab row and the
// big start button, over the meadow landscape.

#include "Scenes/MenuScreen.h"

#include "Scripts/FrontEnd/Menu.h"
#include "platform/animation/Animation.h"

namespace scenes {
namespace {
using kit::Tone;

constexpr float kBarHeight = 120.0f;  // the dark band that carries the tabs and START
constexpr glm::vec2 kTabSize{200, 84};
constexpr float kTabGap = 18.0f;
constexpr glm::vec2 kCardSize{540, 350};
constexpr float kCardY = 48.0f;  // above the canvas centre, clear of the band
constexpr engine::Color kBand = engine::Color::Hex(0x2a3052, 0.94f);
constexpr engine::Color kBandRim = engine::Color::Hex(0x1f2440);
constexpr engine::Color kDim = engine::Color::Hex(0x1f2440, 0.55f);
constexpr engine::Color kGround = engine::Color::Hex(0xe9d6a8);

// A full-screen shade that takes the touches meant for the menu below a window.
Object& Blocker(Object& parent, const std::string& name, engine::Color color) {
  Object& o = kit::Fill(parent, name);
  o.Add<ui::Image>().SetColor(color);
  o.SetActive(false);
  return o;
}

// The card's picture: the car's body on its two wheels, standing on a strip of road.
void CarPicture(Object& card) {
  kit::Picture(card, "Road", "", kit::kBottom, {0, 26}, {kCardSize.x - 56, 70}).SetColor(kGround);
  // The body is drawn 360 × 200 with its wheels at (90,175) and (270,175), radius 38; the
  // wheels go first so the arches sit over the tyres.
  constexpr float kScale = 1.22f;
  Object& car = kit::Box(card, "Car", kit::kCenter, {0, 8}, {360 * kScale, 200 * kScale});
  for (auto [name, x] : {std::pair{"RearWheel", 90.0f}, std::pair{"FrontWheel", 270.0f}})
    kit::Picture(car, name, "art/cars/car0/wheel.svg", kit::kTopLeft,
                 {(x - 40.0f) * kScale, -(175.0f - 40.0f) * kScale}, {80 * kScale, 80 * kScale});
  kit::Picture(car, "Body", "art/cars/car0/body.svg", kit::kCenter, {0, 0},
               {360 * kScale, 200 * kScale});
}

// A stage card: the meadow seen through a window of the card.
void StagePicture(Object& card) {
  Object& view = kit::Box(card, "View", kit::kCenter, {0, 6}, {kCardSize.x - 56, kCardSize.y - 64});
  kit::Backdrop(view, "Sky", "art/stage0/sky.svg");
  kit::Picture(view, "Mountains", "art/stage0/far_mountains.svg", kit::kBottom, {0, 60},
               {kCardSize.x - 56, 150});
  kit::Picture(view, "Hills", "art/stage0/mid_hills.svg", kit::kBottom, {0, 0},
               {kCardSize.x - 56, 170});
  kit::Picture(view, "Flag", "art/stage0/finish_flag.svg", kit::kBottomRight, {-70, 30}, {90, 150});
}

Object& Card(Object& parent, const std::string& name, const std::string& titleKey,
             ui::Text*& title) {
  Object& win = kit::Box(parent, name, kit::kCenter, {0, kCardY}, {kCardSize.x, kCardSize.y + 90});
  ui::Text& t = kit::Label(win, "Name", titleKey, kit::kTop, {0, 0}, {kCardSize.x + 200, 72}, 58);
  t.outline = 4.0f;
  title = &t;
  kit::Picture(win, "Card", "art/ui/card.svg", kit::kBottom, {0, 0}, kCardSize, 36);
  return win;
}

void TopButtons(Object& canvas, Menu& menu) {
  Object& panel = kit::Box(canvas, "RightMenu", kit::kTopRight, {-20, -16}, {420, 64});
  kit::Button(
      panel, "Awards", Tone::Slate, "Menu.OpenAchievWin(true)",
      [&menu] { menu.OpenAchievWin(true); }, kit::kLeft, {0, 0}, {200, 64}, "menu.awards",
      "art/ui/icons/awards.svg");
  kit::Button(
      panel, "Settings", Tone::Slate, "Menu.OpenSettings", [&menu] { menu.OpenSettings(); },
      kit::kRight, {0, 0}, {200, 64}, "menu.settings", "art/ui/icons/settings.svg");
  menu.subPanel[1] = &panel;
}

void Tabs(Object& canvas, Menu& menu) {
  Object& band = kit::Box(canvas, "Band", kit::kBottom, {0, 0}, {4000, kBarHeight});
  band.Add<ui::Image>().SetColor(kBand);
  kit::Picture(band, "Rim", "", kit::kTop, {0, 0}, {4000, 5}).SetColor(kBandRim);

  Object& tabs = kit::Box(canvas, "Tabs", kit::kBottomLeft, {28, 18}, {900, kTabSize.y});
  struct Tab {
    const char* name;
    const char* key;
    const char* icon;
    int tab;
    int button;
    int marker;
  };
  const Tab list[] = {{"Stages", "menu.stages", "art/ui/icons/flag.svg", Menu::kStages, 3, 2},
                      {"Cars", "menu.cars", "art/ui/icons/star.svg", Menu::kCars, 1, 0},
                      {"Tuning", "menu.tuning", "art/ui/icons/up_motor.svg", Menu::kTuning, 0, 1}};
  float x = 0.0f;
  for (const Tab& t : list) {
    const int tab = t.tab;
    ui::Button& b = kit::Button(
        tabs, t.name, Tone::Slate, "Menu.SelectMenu(" + std::to_string(tab) + ")",
        [&menu, tab] { menu.SelectMenu(tab); }, kit::kBottomLeft, {x, 0}, kTabSize, t.key, t.icon);
    menu.menuButton[static_cast<size_t>(t.button)] = &b.object();
    // The marker: a small amber notch over the tab that is open.
    ui::Image& marker = kit::Picture(b.object(), "Marker", "art/ui/progress_fill.svg", kit::kTop,
                                     {0, 14}, {kTabSize.x - 70, 12}, 6);
    marker.SetEnabled(false);
    menu.selectBut[static_cast<size_t>(t.marker)] = &marker;
    x += kTabSize.x + kTabGap;
  }
  menu.buttonSprite = {"", "", "art/ui/button_slate", "art/ui/button_amber", "art/ui/button_slate"};

  kit::Button(
      canvas, "Start", Tone::Green, "Menu.StartMainGame", [&menu] { menu.StartMainGame(); },
      kit::kBottomRight, {-28, 14}, {300, 96}, "menu.start", "art/ui/icons/play.svg");
}

void SettingsWindow(Object& canvas, Menu& menu) {
  Object& lock = Blocker(canvas, "lockPanel", kDim);
  menu.lockPanel = &lock;

  Object& win = kit::Box(canvas, "settingsWin", kit::kCenter, {0, 10}, {620, 440});
  win.SetActive(false);
  menu.settingsWin = &win;
  kit::Picture(win, "Frame", "art/ui/window.svg", kit::kCenter, {0, 0}, {620, 440}, 60);
  ui::Text& title = kit::Label(win, "Title", "settings.title", kit::kTop, {0, -24}, {480, 64}, 44);
  title.outline = 4.0f;
  kit::Button(
      win, "Close", Tone::Red, "Menu.CloseSettings", [&menu] { menu.CloseSettings(); },
      kit::kTopRight, {10, 10}, {72, 72}, "", "art/ui/icons/close.svg");

  Object& main = kit::Box(win, "Settings", kit::kCenter, {0, -30}, {520, 300});
  menu.setPanels[0] = &main;
  ui::Text& hint = kit::Label(main, "Hint", "settings.hint", kit::kTop, {0, -10}, {500, 90}, 26);
  hint.wrap = true;
  hint.bold = false;
  kit::Button(
      main, "Exit", Tone::Slate, "Menu.OpenExit(true)", [&menu] { menu.OpenExit(true); },
      kit::kBottom, {0, 40}, {340, 84}, "settings.exit", "art/ui/icons/exit.svg");

  Object& ask = kit::Box(win, "ExitQuestion", kit::kCenter, {0, -30}, {520, 300});
  ask.SetActive(false);
  menu.setPanels[1] = &ask;
  ui::Text& q = kit::Label(ask, "Question", "exit.question", kit::kTop, {0, -20}, {500, 100}, 34);
  q.wrap = true;
  kit::Button(
      ask, "Yes", Tone::Red, "Menu.ExitGame", [&menu] { menu.ExitGame(); }, kit::kBottom,
      {-130, 40}, {220, 84}, "exit.yes", "art/ui/icons/check.svg");
  kit::Button(
      ask, "No", Tone::Green, "Menu.OpenExit(false)", [&menu] { menu.OpenExit(false); },
      kit::kBottom, {130, 40}, {220, 84}, "exit.no", "art/ui/icons/back.svg");
}

}  // namespace

Object& MenuCanvas(engine::Scene& scene, Menu& menu) {
  Object& canvas = kit::Canvas(scene, "menuUI");
  menu.menuUI = &canvas;
  Landscape(canvas);

  ui::Text* carName = nullptr;
  Object& cars = Card(canvas, "ScrollCarsWin", "car.0.name", carName);
  CarPicture(*cars.Find("Card"));
  menu.ScrollCarsWin = &cars;
  menu.curCarName = carName;

  ui::Text* stageName = nullptr;
  Object& stages = Card(canvas, "ScrollStagesWin", "stage.0.name", stageName);
  StagePicture(*stages.Find("Card"));
  stages.SetActive(false);
  menu.ScrollStagesWin = &stages;

  TopButtons(canvas, menu);
  Tabs(canvas, menu);

  engine::Animation& clips = canvas.Add<engine::Animation>();
  clips.clips = {"ShowScrollCarsWin", "ShowSettingsWin", "ShowNoFuel"};
  menu.winControl = &clips;
  return canvas;
}

void MenuWindows(Object& canvas, Menu& menu) { SettingsWindow(canvas, menu); }

void MenuSplash(Object& canvas, Menu& menu) {
  // The splash covers the menu while it wakes, then fades; it has a clip player of its own so
  // that the windows' clips do not cut it short.
  Object& screen = kit::Fill(canvas, "menuScreen");
  Object& splash = kit::Fill(screen, "splashScreen");
  kit::Backdrop(splash, "Sky", "art/menu/sky.svg");
  kit::Picture(splash, "Logo", "art/logo/logo_mark.svg", kit::kCenter, {0, 40}, {400, 312});
  menu.splashScreen = &splash;
  engine::Animation& clips = screen.Add<engine::Animation>();
  clips.clips = {"SplashScreen"};
  menu.menuScreen = &clips;
}

Object& RunLoadingCanvas(engine::Scene& scene, Menu& menu) {
  Object& canvas = kit::Canvas(scene, "loading", 50);
  canvas.SetActive(false);
  menu.loading = &canvas;
  Sky(canvas);
  ui::Image& logo = kit::Picture(canvas, "motoLogo", "art/cars/car0/wheel.svg", kit::kCenter,
                                 {0, 70}, {220, 220});
  menu.motoLogo = &logo.object();
  kit::Picture(canvas, "BarFrame", "art/logo/loading_frame.svg", kit::kBottom, {0, 92}, {512, 64},
               32.0f);
  ui::Image& fill = kit::Picture(canvas, "BarFill", "art/logo/loading_fill.svg", kit::kBottom,
                                 {0, 112}, {488, 32}, 12.0f);
  fill.fill = ui::Image::FillMethod::Horizontal;
  fill.SetFill(0.0f);
  menu.loadBar = &fill;
  ui::Text& caption =
      kit::Label(canvas, "loadText", "load.title1", kit::kBottom, {0, 36}, {800, 44}, 28.0f);
  menu.loadText = &caption;
  menu.loadTitleText1 = engine::Locales::Array("load.title1");
  menu.loadTitleText2 = engine::Locales::Array("load.title2");

  // The sky fades off the road once the bar is full; it lives apart from the loading screen,
  // which is switched off at that moment.
  Object& fadeCanvas = kit::Canvas(scene, "transaction", 49);
  Object& fade = kit::Fill(fadeCanvas, "Fade");
  kit::Backdrop(fade, "Sky", "art/menu/sky.svg").SetColor(engine::kWhite.WithAlpha(0.0f));
  fade.SetActive(false);
  engine::Animation& clips = fadeCanvas.Add<engine::Animation>();
  clips.clips = {"LoadScreenFade", "ResetLoadScreen"};
  menu.transaction = &clips;
  return canvas;
}

}  // namespace scenes
