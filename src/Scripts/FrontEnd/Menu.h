#pragma once

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Monetization/Links.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/services/Locale.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

class SnapScrolling;
class StageScrolling;
class TrialComponent;

/// The main menu: the tabs and windows of the shell, and the launcher that turns the menu's
/// choices into a run and the run back into the menu. Every run, restart, booster run and
/// test drive starts through `StartGame`.
class LeaderBoard;

class Menu : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::Object>;

  // Tabs.
  static constexpr int kTrials = 1;
  static constexpr int kStages = 2;
  static constexpr int kCars = 3;
  static constexpr int kTuning = 4;
  static constexpr int kNoTab = 5;  ///< accepted by `SelectMenu` without becoming current
  static constexpr int kCarCount = 32;
  static constexpr int kRussian = 4;  ///< the language that shows side panel 2

  // Timing of a start, seconds of game time.
  static constexpr float kBeforeMap = 0.55f;  ///< the click and the loading screen settle
  static constexpr float kBeforeCar = 0.1f;   ///< the map wakes before the car lands on it
  static constexpr float kFlagsRead = 0.9f;   ///< the splash covers the menu this long
  static constexpr float kRunLensSize = 5.5f;
  static constexpr int kTrialMods = 100;    ///< map code of every trial in `LoadStageMods`
  static constexpr int kMissionMods = 110;  ///< map code of every mission
  static constexpr int kLastMeadowMission = 9;

  // Loading bar.
  static constexpr float kFirstPhase = 0.3f;  ///< below this the bar creeps toward 0.4
  static constexpr float kFirstTarget = 0.4f;
  static constexpr float kSecondTarget = 1.1f;  ///< overshoots so the bar ends in finite time
  static constexpr float kSecondRate = 3.0f;
  static constexpr float kLoaded = 1.0f;

  // Music cues handed to the sound manager once the bar is full.
  static constexpr int kRaceMusic = 2;
  static constexpr int kMissionMusic = 4;

  static inline Menu* instance = nullptr;

  // Run mode and the run's profile flags.
  static inline bool isTrial = false;
  static inline bool isMission = false;
  static inline bool unLimitFuel = false;
  static inline int x2Money = 0;

  // Shell state.
  int currentMenu = kCars;
  bool isTuning = false;
  bool isFree = false;
  bool isUpWin = false;
  bool isTestCar = false;

  // Launcher state.
  bool boostStart = false;
  bool isBooster = false;
  bool isLoading = false;
  int curMode = kStages;
  ObjectRef mapObj;

  engine::Handle<engine::AudioSource> audioSource;
  std::vector<std::shared_ptr<engine::AudioClip>> audioClip;  ///< 0 click, 1 purchase

  // Tab buttons and markers: entries 0 and 6 tuning, 1 and 7 cars, 2 trials, 3 stages; 5 is
  // never reset by a switch. Looks 2 normal, 3 selected, 4 the look of entry 5; each look names
  // a face drawing and its pressed twin by their common stem.
  std::array<ObjectRef, 8> menuButton;
  std::array<std::string, 5> buttonSprite;
  std::array<engine::Handle<engine::ui::Image>, 4> selectBut;  ///< 0 cars, 2 stages, 3 trials
  std::array<ObjectRef, 3> subPanel;
  std::array<std::string, 3> subPanelHide{"SubBooster", "SubRightMenu", ""};
  std::array<std::string, 3> subPanelShow{"SubBoosterShow", "SubRightMenuShow", ""};

  // Windows and blockers.
  ObjectRef ScrollCarsWin, ScrollStagesWin, ScrollTrialWin, upgradeWin, upWin, settingsWin;
  std::array<ObjectRef, 2> setPanels;  ///< the settings, the exit question
  ObjectRef taskWin, achievWin, leadersWin, noFuelWin, constractWin;
  ObjectRef lockPanel, lockUpPanel, lockButPanel;
  ObjectRef misBut, vkBut, vkad, mainButs, splashScreen, buyCarWin;
  engine::Handle<engine::Animation> winControl, menuScreen;
  engine::Handle<LeaderBoard> leaderBoard;  ///< makes the player's id on a first launch

  // The launcher's scene: the map templates and where they go, the groups that a start
  // switches, and the loading screen.
  std::vector<std::string> stageText;
  std::vector<glm::dvec2> stagePosition;
  std::vector<std::string> trialText;
  std::array<glm::dvec2, 2> trialPosVal{};
  std::vector<std::string> missionText;
  ObjectRef menuUI, menuBack, gameObj, interfaceObj;
  std::array<ObjectRef, 2> distantionUI;  ///< distance-run HUD, trial HUD
  std::vector<ObjectRef> stageMod1, stageMod6;
  std::array<engine::Handle<engine::ui::ScrollView>, 2> scrollMenu;
  ObjectRef loading;
  engine::Handle<engine::ui::Image> loadBar;
  ObjectRef motoLogo;
  engine::Handle<engine::ui::Text> loadText;
  engine::Handle<engine::Animation> transaction, taskHer, achHer;
  engine::LocalizedText loadTitleText1, loadTitleText2, levelTiralText;
  engine::Handle<engine::ui::Text> curCarName;  ///< the car carousel's name label
  engine::Handle<SnapScrolling> snapScrolling;
  engine::Handle<StageScrolling> stageScrolling;

  // The rate window: five stars, a coin reward for each of three tiers of runs ended.
  static constexpr int kRateTiers[3] = {15, 50, 100};
  bool ruStore = false;  ///< the build for the alternative app store: its links, no rate window
  ObjectRef orderWin, orderButtons;
  engine::Handle<engine::ui::Text> orderCountCoins;
  std::array<ObjectRef, 5> star;  ///< the first child of each is its lit look
  int curOrderStar = 0;
  bool orderStarChange = false;
  void OpenOrderWin(int countGame);
  void GetStar(int k);
  void OpenMarket();
  void CloseRateWin();
  /// Pays the reward of the tier `count`, once per tier.
  void ChangeOrderCoin(int count);
  engine::Routine GetOrderCoins();
  /// Whether the rate window is due at this many runs ended.
  static bool OrderDue(int countGame);

  // The outside links: the maker's other games, a featured game and the community page.
  LinkSettings links;
  std::array<ObjectRef, 3> moreGamesObj;
  void OpenMoreGames(bool open);
  void MoreGames(int i);
  void PlayAdGame();
  void OpenVK();
  /// Opens a page outside the game; one that does not open is logged.
  static void OpenLink(const std::string& url);

  /// The task window's shell: the shade under it and the tuning screen it covers.
  void OpenTaskWin(bool open);

  // The buy windows: the car offered and its price, the stage offered and its price.
  int currentCar = 0, currentPrice = 0, currentStage = 0, currentStagePrice = 0;
  ObjectRef buyStageWin, testDriveBut;
  engine::Handle<engine::ui::Text> carName, carDescription, carPrice, needMoneyText, estMoneyText;
  engine::Handle<engine::ui::Text> stageName, stageDescription, stagePrice, needStageMoneyText,
      estStageMoneyText;
  engine::Handle<engine::ui::Image> carSprite, buyCarIcon, stageSprite;
  std::array<std::string, 2> buyCarSprite;  ///< the coin icon, the ad icon
  std::array<ObjectRef, 2> buyCarBut;
  /// Halves of the windows: car information, car lack of coins, stage information, stage lack.
  std::array<ObjectRef, 4> buyInfo;
  engine::LocalizedText needMoney, estMoney, moneyText, unlockCarText;

  // The booster window: one booster armed at a time, paid for by a rewarded ad.
  std::array<ObjectRef, 3> boostButton;
  std::array<engine::Handle<engine::ui::Image>, 3> boostArrow;
  ObjectRef boostImgs, boostStartBut;
  engine::Handle<engine::ui::Text> currentMode, curStageName;
  engine::LocalizedText trialModeText;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  // The shell.
  void SelectMenu(int k);
  void UpgradeCar(int k);
  void CloseUpWin();
  void OpenSettings();
  void CloseSettings();
  void OpenExit(bool open);
  void ExitGame();
  void CloseFuelWin();
  void OpenAchievWin(bool open);

  // The leaderboard window: the rating table, a trial's time table (`lvl` = trial index + 1)
  // and the profile form over the list.
  ObjectRef profileWin, leaderList, backLeaderList;
  engine::Handle<engine::ui::Text> levelTrial, leadersTitle;
  void OpenLeadersWin(bool open);
  void OpenLeadersWin(int lvl, bool open);
  void CreateProfile(bool open);
  void CloseLeaders();
  void SetLeadersTitle(const std::string& trial);

  // Buying.
  void OpenCar(int k, const std::string& name, const std::string& description,
               const std::string& sprite, int price);
  void OpenStage(int k, const std::string& name, const std::string& description,
                 const std::string& sprite, int price);
  void BuyCar();
  void BuyStage();
  void CloseCar();
  void CloseStage();
  void BuyFreeCar(int carNum);
  void BuyStageAd(int k);
  /// The car window's test drive: a short video marks the car for one drive before buying.
  void TestDrive();
  void OpenBoosterWin(bool open);
  void SelectBoost(int but);
  void StartBoostGame();
  /// The tap on an owned car's card, which opens its garage.
  void ShowConstract(bool open);
  void ShowMissions();
  /// The story's rewards for reaching mission index `m`: the chapters' cars and places, and
  /// after the finale its car.
  void UnlockMission();
  void UnlockStory(int m);
  /// The story window over the menu, opened by the story button and on the way back from a
  /// mission with a result.
  ObjectRef storyWin;
  void ShowStory(bool open);
  void CheckTestCar();
  engine::Routine LoadingCompleted();

  // The launcher.
  void StartMainGame();
  void StartGame(bool newGame, bool testDrive);
  engine::Routine StartNewGame(bool newGame);
  void LoadStageMods(int s);
  void LoadMenu();
  /// A start or restart is under way, from the checks passing until the car is in place.
  /// Every other start, restart, exit and pause waits for it to end.
  bool IsStarting() const { return starting_; }

  /// Whether a car or stage may be driven without buying it first.
  static bool CarOwned(int car);
  /// Whether a run of `card`'s trial costs more energy than is left; never with unlimited energy.
  static bool EnergyShort(const TrialComponent& card);
  static bool StageOwned(int stage);
  /// The car and stage the carousels show now.
  static int SelectedCar();
  static int SelectedStage();

 private:
  void Click();
  void PurchaseSound();
  void ShowCurrentTab();
  void Show(const ObjectRef& o, bool on);
  bool Shown(const ObjectRef& o) const;
  void PlayWin(const char* clip);
  void TabLook(int index, int look);
  void Look(const ObjectRef& button, int look);
  bool Armed(int booster) const;
  void ResetTabButtons();
  void ShowSidePanels();
  void HideSidePanels();
  void DisableMarkers();
  /// A restart that does not start leaves the race with nothing to drive: back to the menu.
  void Refused(bool newGame);
  void StepLoadingBar();
  void FinishLoading();
  std::string Caption(const engine::LocalizedText& text) const;

  engine::Routine OpenMG(bool open);
  bool starting_ = false;
};
