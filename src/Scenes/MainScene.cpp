// The main scene: the managers that keep the profile, the menu over the landscape, the run's
// loading screen and the house ads.

#include <functional>

#include "Localization/Localization.h"
#include "Scenes/AwardsScreen.h"
#include "Scenes/Cars/CarData.h"
#include "Scenes/Cars/Cars.h"
#include "Scenes/CreditsPanel.h"
#include "Scenes/GarageScreen.h"
#include "Scenes/LeadersScreen.h"
#include "Scenes/MenuScreen.h"
#include "Scenes/Registry.h"
#include "Scenes/Run.h"
#include "Scenes/Stages/Stages.h"
#include "Scenes/Story/Story.h"
#include "Scenes/Story/StoryUi.h"
#include "Scenes/TasksScreen.h"
#include "Scenes/TuningScreen.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/FrontEnd/StageScrolling.h"
#include "Scripts/Garage/Garage.h"
#include "Scripts/Garage/Upgrade.h"
#include "Scripts/Monetization/Admitad.h"
#include "Scripts/Monetization/ApplovinManager.h"
#include "Scripts/Monetization/HouseAd.h"
#include "Scripts/Monetization/Links.h"
#include "Scripts/Monetization/NetAdapter.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Profile/SaveLoadManager.h"
#include "Scripts/Profile/Settings.h"
#include "Scripts/Profile/Sound.h"
#include "Scripts/Progress/AchievementData.h"
#include "Scripts/Progress/Achievements.h"
#include "Scripts/Progress/LeaderBoard.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Scenario/MissionGame.h"
#include "Scripts/Scenario/Scenario.h"
#include "Scripts/Tasks/DailyTaskComponent.h"
#include "Scripts/Tasks/Tasks.h"
#include "Scripts/Trials/Fuel.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/Locale.h"
#include "platform/services/Log.h"
#include "platform/ui/Canvas.h"

namespace scenes {
namespace {

TextLabel Bind(ui::Text& text) {
  engine::Handle<ui::Text> handle(text);
  return TextLabel{[handle](const std::string& s) {
                     if (ui::Text* t = handle.Get()) t->SetText(s);
                   },
                   nullptr};
}

void Wallet(Object& menu, Resources& wallet) {
  ui::Text& coins =
      kit::Counter(menu, "Coins", "art/ui/icons/coin.svg", kit::kTopLeft, {24, -20}, 190);
  ui::Text& gems =
      kit::Counter(menu, "Gems", "art/ui/icons/gem.svg", kit::kTopLeft, {236, -20}, 130);
  wallet.coinsMenuText = Bind(coins);
  wallet.gemMenuText = Bind(gems);
}

/// The map template of every stage, by stage id; a stage whose file is missing has none.
void Maps(Menu& menu) {
  for (int id = 0; id < kStageCount; ++id) {
    const std::string path = StagePath(id);
    menu.stageText.emplace_back(engine::Templates::Exists(path) ? path : std::string());
    menu.stagePosition.emplace_back(0.0, 0.0);
  }
  // A mission's map by its story index; the lessons have none.
  for (int n = 1; n <= kMissionCount; ++n) {
    const std::string path = MissionMapPath(n);
    menu.missionText.emplace_back(engine::Templates::Exists(path) ? path : std::string());
  }
}

/// The game's music: one looping source a piece, the manager that cues and fades them, and the
/// switches of sound and music, live from launch so the stored choices hold from the start.
void Music(Object& managers) {
  Object& music = managers.AddChild("Music");
  struct Piece {
    const char* file;
    float volume;
  };
  const Piece pieces[] = {{"music/menu.ogg", 1.0f},     {"music/race.ogg", 1.0f},
                          {"music/story.ogg", 0.0f},    {"music/mission1.ogg", 1.0f},
                          {"music/mission2.ogg", 1.0f}, {"music/mission3.ogg", 1.0f},
                          {"music/finale.ogg", 1.0f}};
  std::vector<engine::Handle<engine::AudioSource>> sources;
  for (const Piece& p : pieces) {
    auto& source = music.AddChild(p.file).Add<engine::AudioSource>();
    source.clip = engine::AudioClip::Load(p.file);
    source.loop = true;
    source.SetVolume(p.volume);
    sources.emplace_back(source);
  }
  sources[0]->playOnStart = true;  // the menu theme, which comes back when music is switched on
  Sound& sound = music.Add<Sound>();
  sound.mainTheme = sources[0];
  sound.gameMusic = sources[1];
  sound.scenarioMusic = sources[2];
  for (size_t i = 0; i < sound.missionMusic.size(); ++i) sound.missionMusic[i] = sources[3 + i];
  sound.endMusic = sources[6];
  Settings& settings = music.Add<Settings>();
  settings.music = sources;
  settings.audioClip = {engine::AudioClip::Load("sound/click.ogg")};
}

/// The sound and music switches in the settings window, worked by the switches' component.
void SoundSwitches(Menu& menu, Settings& settings) {
  Object* panel = menu.setPanels[0].Get();
  if (!panel) return;
  auto button = [&](const char* name, const char* action, const char* key, const char* icon,
                    float x, std::function<void()> onClick) -> ui::Text* {
    ui::Button& b = kit::Button(*panel, name, kit::Tone::Slate, action, std::move(onClick),
                                kit::kCenter, {x, 42}, {240, 76}, key, icon);
    Object* label = b.object().FindDeep("Label");
    return label ? label->Get<ui::Text>() : nullptr;
  };
  engine::Handle<Settings> ref(settings);
  if (ui::Text* t = button("Sound", "Settings.SetSound", "settings.sound_on",
                           "art/ui/icons/sound_on.svg", -130, [ref] {
                             if (Settings* s = ref.Get()) s->SetSound();
                           }))
    settings.setSound = t;
  if (ui::Text* t = button("Music", "Settings.SetMusic", "settings.music_on",
                           "art/ui/icons/music_on.svg", 130, [ref] {
                             if (Settings* s = ref.Get()) s->SetMusic();
                           }))
    settings.setMusic = t;
  settings.setButtons = panel;

  // The ways to the language list and to the credits, under the switches.
  ui::Button& languages = kit::Button(
      *panel, "Language", kit::Tone::Slate, "Settings.OpenLanguage(true)",
      [ref] {
        if (Settings* s = ref.Get()) s->OpenLanguage(true);
      },
      kit::kCenter, {-130, -48}, {240, 76}, "settings.language", "art/ui/icons/globe.svg");
  kit::CentreIconAndLabel(languages);
  ui::Button& credits = kit::Button(
      *panel, "Credits", kit::Tone::Slate, "Settings.OpenCredits(true)",
      [ref] {
        if (Settings* s = ref.Get()) s->OpenCredits(true);
      },
      kit::kCenter, {130, -48}, {240, 76}, "settings.credits", "art/ui/icons/info.svg");
  kit::CentreIconAndLabel(credits);

  // Sixteen languages, each named in its own words and letters.
  Object* window = panel->parent();
  if (!window) return;
  Object& list = kit::Box(*window, "languagePanel", kit::kCenter, {0, -24}, {580, 350});
  list.SetActive(false);
  settings.languagePanel = &list;
  constexpr glm::vec2 kCell{138, 80};
  for (int i = 0; i < engine::Locales::kCount; ++i) {
    const float x = (static_cast<float>(i % 4) - 1.5f) * (kCell.x + 6.0f);
    const float y = (1.5f - static_cast<float>(i / 4)) * (kCell.y + 6.0f);
    ui::Button& b = kit::Button(
        list, std::string("Language") + std::to_string(i), kit::Tone::Slate,
        "Settings.ChangeLanguage(" + std::to_string(i) + ")",
        [ref, i] {
          if (Settings* s = ref.Get()) s->ChangeLanguage(i);
        },
        kit::kCenter, {x, y}, kCell, "language.name");  // a label, named below
    if (Object* label = b.object().FindDeep("Label"))
      if (auto* t = label->Get<ui::Text>()) {
        // Its own name in its own face, whichever language is chosen now.
        t->SetText(engine::Locales::Text("language.name", i));
        t->language = i;
        t->fontSize = 22.0f;
        t->wrap = true;  // "Bahasa Indonesia" takes two lines
      }
  }
  ui::Button& back = kit::Button(
      *window, "closeLanguage", kit::Tone::Slate, "Settings.OpenLanguage(false)",
      [ref] {
        if (Settings* s = ref.Get()) s->OpenLanguage(false);
      },
      kit::kTopLeft, {-10, 10}, {72, 72}, "", "art/ui/icons/back.svg");
  back.object().SetActive(false);
  settings.closeLanguage = &back.object();

  CreditsPanel(*window, settings);
}

}  // namespace

void BuildMainScene(engine::Scene& scene) {
  // The managers first, in the order they must wake: the language, the saved records, the
  // wallet and achievements, then the tuning screen and the menu.
  Object& managers = scene.Create("Managers");
  managers.AddChild("Localization").Add<Localization>();
  SaveLoadManager& saves = managers.AddChild("SaveLoadManager").Add<SaveLoadManager>();
  Resources& wallet = managers.AddChild("Resources").Add<Resources>();
  Achievements& achievements = managers.AddChild("Achievements").Add<Achievements>();
  std::string tableError;
  if (!LoadAchievementTable("achievements.json", achievements.achievements,
                            achievements.achQuantity, tableError))
    engine::log::Error("{}", tableError);
  achievements.easy = engine::Locales::Array("awards.easy");
  achievements.normal = engine::Locales::Array("awards.normal");
  achievements.hard = engine::Locales::Array("awards.hard");
  achievements.saveLoadManager = &saves;
  Garage& garage = managers.AddChild("Garage").Add<Garage>();
  Upgrade& upgrade = managers.AddChild("Upgrade").Add<Upgrade>();
  // The story before the menu: its position exists by the time the menu looks for it.
  Scenario& story = managers.AddChild("Scenario").Add<Scenario>();
  if (std::string error; !LoadMissions(story, error)) engine::log::Error("{}", error);
  Menu& menu = managers.AddChild("Menu").Add<Menu>();
  // The menu's own voice: a click for every button and a till for every purchase.
  menu.audioSource = &menu.object().Add<engine::AudioSource>();
  menu.audioClip = {engine::AudioClip::Load("sound/click.ogg"),
                    engine::AudioClip::Load("sound/purchase.ogg")};
  GameManager& gameManager = managers.AddChild("GameManager").Add<GameManager>();
  CarManager& carManager = managers.AddChild("CarManager").Add<CarManager>();
  MissionGame& missions = managers.AddChild("MissionGame").Add<MissionGame>();
  Tasks& tasks = managers.AddChild("Tasks").Add<Tasks>();
  DailyTaskComponent& daily = managers.AddChild("DailyTaskComponent").Add<DailyTaskComponent>();
  tasks.saveLoadManager = &saves;
  tasks.dtc = &daily;
  daily.tasks = &tasks;
  daily.serverUri = LeaderBoard::serverRoot + "time";
  if (!LoadTaskTable("tasks.json", tasks.tasks, daily.startTime, tableError))
    engine::log::Error("{}", tableError);
  // The addresses outside the game and the ad network's units, from one settings file.
  LinkSettings links;
  if (!LoadLinkSettings("links.json", links, tableError)) engine::log::Error("{}", tableError);
  menu.links = links;
  Admitad& banner = managers.AddChild("Admitad").Add<Admitad>();
  banner.bannerTimer = links.bannerTimer;
  for (size_t i = 0; i < links.creatives.size(); ++i)
    banner.adCreative.push_back(
        {static_cast<int>(i), 0, links.creatives[i].art, "", "", links.creatives[i].link});
  Fuel& energy = managers.AddChild("Fuel").Add<Fuel>();
  Music(managers);
  // Our own ads stand in for the network before the driver asks it anything.
  HouseAd& houseAd = managers.AddChild("HouseAd").Add<HouseAd>();
  NetAdapter& ads = managers.AddChild("NetAdapter").Add<NetAdapter>();
  ApplovinManager& adManager = managers.AddChild("ApplovinManager").Add<ApplovinManager>();
  if (!links.interstitialUnit.empty()) {
    adManager.adUnitId = links.interstitialUnit;
    adManager.adRewUnitId = links.rewardedUnit;
    adManager.bannerAdUnitId = links.bannerUnit;
  }
  ads.applovinManager = &adManager;
  // After an interstitial the race takes over again: its restart clip, or its way out.
  engine::Handle<GameManager> race(gameManager);
  adManager.exitRace = [race] {
    if (GameManager* g = race.Get()) g->ExitRace();
  };
  gameManager.menu = &menu;
  saves.achCollection = &achievements;
  saves.gar = &garage;
  saves.upgrade = &upgrade;
  saves.gameManager = &gameManager;
  LeaderBoard& leaders = managers.AddChild("LeaderBoard").Add<LeaderBoard>();
  leaders.achievements = &achievements;
  leaders.saveLoadManager = &saves;
  saves.leaderBoard = &leaders;
  gameManager.lb = &leaders;
  menu.leaderBoard = &leaders;

  Maps(menu);
  gameManager.carManager = &carManager;
  gameManager.saveLoadManager = &saves;
  carManager.gameManager = &gameManager;
  carManager.upgrade = &upgrade;
  carManager.carName.clear();
  for (int id = 0; id < kCarCount; ++id) carManager.carName.push_back(CarPath(id));
  BuildRunWorld(scene, gameManager, carManager);

  // The run's side: its interface over the world, hidden until a run starts.
  Object& game = kit::Canvas(scene, "gameObj", 1);
  BuildRunUI(game, gameManager, carManager, wallet);
  BuildMissionUI(game, missions, gameManager);
  missions.cpc = gameManager.followCamera;
  // On a desktop the keys press the driving screen's own controls.
  if (auto* run = game.Get<engine::ui::Canvas>()) {
    using engine::input::Key;
    for (Key k : {Key::Right, Key::D}) run->BindKey(k, "CarManager.GasDown");
    for (Key k : {Key::Left, Key::A}) run->BindKey(k, "CarManager.BrakeDown");
    run->BindKey(Key::Space, "CarManager.TurboDown");
    // Escape resumes while the pause window is up, and pauses otherwise.
    run->BindKey(Key::Escape, "GameManager.OpenMenu(false)");
    run->BindKey(Key::Escape, "GameManager.OpenMenu(true)");
  }
  menu.gameObj = &game;
  menu.interfaceObj = game.Find("Interface");
  game.SetActive(false);

  Object& canvas = MenuCanvas(scene, menu);
  StoryButton(canvas, menu);
  // The stage cards read the same ladder of targets that the runs use.
  if (StageScrolling* stages = menu.stageScrolling.Get())
    stages->targetDistance = gameManager.targetDistance;
  upgrade.resources = &wallet;
  upgrade.saveLoadManager = &saves;
  TuningTab(canvas, menu, upgrade);
  Wallet(canvas, wallet);
  TrialScreens(canvas, menu, energy);
  // The menu's own buttons lie under the shade of its windows.
  Object& left = MenuLeftColumn(canvas, menu);
  PromoBanner(left, banner);
  MoreGamesButton(left, menu);
  TasksButton(left, tasks);
  MenuWindows(canvas, menu);
  TrialWindows(canvas, menu, energy);
  TuningWindow(canvas, menu, upgrade);
  if (Object* music = managers.Find("Music"))
    if (Settings* switches = music->Get<Settings>()) SoundSwitches(menu, *switches);
  garage.saveLoadManager = &saves;
  GarageScreen(canvas, menu, garage);
  AwardsWindow(canvas, menu, achievements);
  std::vector<std::string> covers;
  for (const auto& c : links.creatives) covers.push_back(c.art);
  MoreGamesPanel(canvas, menu, covers);
  TasksWindow(canvas, menu, tasks, daily);
  RateWindow(canvas, menu);
  LeadersWindow(canvas, menu, leaders);
  BuildStoryScreen(canvas, menu, story);
  MenuSplash(canvas, menu);
  RunLoadingCanvas(scene, menu);
  AwardPopup(scene, achievements);
  TaskPopup(scene, menu, tasks);
  AdsCanvas(scene, houseAd, adManager);
}

}  // namespace scenes
