#pragma once

#include <array>
#include <string>
#include <vector>

#include "Scripts/Progress/LeaderBoard.h"

#include "platform/scene/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/services/Locale.h"

namespace engine {
class Camera;
class Animation;
class FollowCamera;
class Object;
class SpriteRenderer;
class Vignette;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class CarManager;
class LeaderBoard;
class Menu;
class Paralax;
class SaveLoadManager;

/// The life of a run around the driving: its set-up, the pause, the ways it ends and its
/// result screen, the level targets it passes, the restart, the way back to the menu and the
/// backgrounds it is driven in front of. One lives in the main scene for the whole launch.
///
/// A run has one result: once a result screen is up, or while the run is being left, every
/// further ending is ignored. A restart or an exit runs a short sequence; until it ends, a
/// second restart, exit or pause does nothing, so a run is never built or paid twice.
class GameManager : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::Object>;
  using TextRef = engine::Handle<engine::ui::Text>;

  // Clips of the run's windows.
  static inline const char* kTransRestart = "TransRestart";
  static inline const char* kExitGameClip = "ExitGame";
  static inline const char* kStopRestart = "StopRestart";
  static inline const char* kFuelEndClip = "FuelEnd";
  static inline const char* kShowInterface = "ShowInterface";
  static inline const char* kGameOverClip = "GameOver";

  static constexpr float kRunVignette = 0.5f;
  static constexpr float kTrialVignette = 1.1f;
  static constexpr float kRestDamping = 5.0f;  ///< how the car comes to rest on a result
  static constexpr int kStageCount = 15;       ///< stages whose targets the profile keeps
  static constexpr int kStageEffectStage = 2;  ///< the moon's dust effect
  static constexpr int kFrontStage = 9, kArenaStage = 13;
  static constexpr int kDistanceAchiev = 3, kTargetAchiev = 4;
  static constexpr int kPointsPerMetres = 10;  ///< metres of best distance per distance point
  static constexpr int kCloudSaveOdds = 5;     ///< an exit uploads the profile one time in five

  static inline GameManager* instance = nullptr;
  static inline int gameCount = 0;           ///< result screens shown since install
  static inline bool gameOver = false;       ///< the run is being left or restarted
  static inline bool isShownReward = false;  ///< the result's coin bonus was watched
  /// The story mission's own pause; the clock stands still while either pause is set.
  static inline bool missionPause = false;

  // ---- Run state
  bool isPause = false;
  bool isShowResult = false;  ///< a result screen is up: the run has had its one result
  bool isVictory = false;
  bool lowFuel = false;  ///< the low-fuel warning shows
  ObjectRef carPosition;

  // ---- Wiring
  engine::Handle<CarManager> carManager;
  engine::Handle<Menu> menu;
  engine::Handle<LeaderBoard> lb;
  engine::Handle<SaveLoadManager> saveLoadManager;
  engine::Handle<engine::Vignette> postProcessor;
  engine::Handle<engine::FollowCamera> followCamera;
  engine::Handle<engine::Animation> winControl;     ///< restart, exit and low-fuel clips
  engine::Handle<engine::Animation> gameOverAnima;  ///< the interface and result clips
  ObjectRef pauseWin, lockPanel, transPanel, transGame, backGrounds, cheering;
  ObjectRef menuUI, gameObj, carObj;
  std::vector<std::string> stage;  ///< map templates of the second start
  ObjectRef resultWin, trialResultWin;
  TextRef trialTimeText;

  // ---- Trial result
  float trialTime = 0.0f;  ///< seconds of the trial run, from the first press to the result
  TextRef levelCompleteText, timeText, needFuelText, currentFuelText;
  ObjectRef trialCup;
  engine::Handle<engine::ui::Image> trialCupImg, trialFlagImg;
  std::array<std::string, 5> trialCupSprite;  ///< one cup for each group of five trials
  std::array<ObjectRef, 5> trialStar;
  std::array<ObjectRef, 2> confetti;
  int needFuel = 0;
  RecordTime recTime;
  std::array<float, RecordTime::kTrials> timeRecord{};
  std::array<int, RecordTime::kTrials> carRecord{};
  engine::LocalizedText complete, time;
  ObjectRef stageEffect3, fuelEnd, airUI;

  // ---- Result screen
  TextRef titleResult, resultDistance, resultCoins, resultGems;
  TextRef resultAirTime, resultBackFlip, resultFlip, bonusText, bonusMisText;
  ObjectRef bonusWin, bonusBut, tapContinue;
  int bonusCoin = 0, bonusCoinMis = 0;
  engine::LocalizedText distanceT, moneyT, gemsT;
  engine::LocalizedText levelComplete1, levelComplete2, bonusLevel, levelText, reach, airTime,
      flipBack, flip, bonus;

  // ---- Level targets
  /// Distance in metres of each target level, one ladder for all endless stages. Past its end
  /// the targets go on by its last step.
  std::vector<int> targetDistance{500, 1000, 1750, 2500, 3500, 4500, 6000, 7500, 9000, 11000};
  /// Index of each stage's current target on the ladder, by stage id.
  std::vector<int> curTargetDistance;
  std::vector<int> recordDistance = std::vector<int>(kStageCount, 0);
  TextRef recordDistanceText, nextTargetText, targetLevelText;
  engine::Handle<engine::Animation> targetLevelAnima;

  // ---- Backgrounds, pictures by stage id
  std::vector<std::string> skys, backA, backB, backC, backD, trialBackA;
  /// The plain colour above each stage's sky picture, by stage id, and the camera it fills.
  std::vector<engine::Color> skyColour;
  engine::Color trialSkyColour = engine::kWhite;  ///< the same above every trial
  engine::Handle<engine::Camera> mainCamera;
  std::vector<engine::Handle<engine::SpriteRenderer>> skysImg, backAImg, backBImg, backCImg,
      backDImg;
  ObjectRef backFront, backArena;
  std::vector<engine::Handle<Paralax>> paralax;

  GameManager();

  // ---- Lifecycle
  /// Per-run set-up, after the launcher has spawned the car.
  void InitStart();
  /// The pause window on or off; ignored on a result screen or while a run is started or left.
  void OpenMenu(bool open);
  void Restart();
  void ExitGame();
  void ShowAd(bool exit);
  /// Every how many restarts and exits an interstitial may follow, by the ad counter `c`.
  static int AdDivisor(bool exit, bool trial, int c);
  void ExitRace();
  void AfterAdExit();
  void StartGame();
  /// A run is being driven: built, not paused by a result, not being left.
  bool IsRunning() const;
  /// A start, restart or exit is under way.
  bool InSequence() const;

  // ---- Endings
  /// The free-ride result screen with the cause of the end; a run has one result.
  void GameOver(const std::string& title);
  /// A lost trial, which has one result like a free ride; nothing once the trial is won.
  void DefeateLevel(const std::string& title);
  /// The trial won at the finish line: cup, stars, time, first-finish reward and record.
  void GameOver();
  /// The best times of every trial, as stored.
  void LoadRecord();
  /// The cup and stars of a won trial, or the energy texts of a lost one.
  void SetTrialResult(bool win);
  /// The trial clock runs from the first press until a result is up, on game time.
  void StepTrialClock();
  void GetBonus(bool mission);
  void CloseBonusWin(bool bonus);
  void ShowBonusMis();
  void GetBonusResult();

  // ---- Targets
  /// The distance of target level `level`; past the ladder's end it goes on by its last step.
  int TargetAt(int level) const;
  void ChangeTarget();
  engine::Routine ShowTargetLevel(int lvl, TextRef nextTarget);
  int GetDistanceAchiev();
  void SaveDistancePoins();
  /// The bonus coins of target level `lvl`.
  static int LevelBonus(int lvl) { return 1500 * lvl + 3000; }

  // ---- Backgrounds
  void SetBackGround();

  void OnCreate() override;
  void OnFrame() override;
  void OnFocus(bool focused) override;
  void OnDestroy() override;

 private:
  // Set-up and sequences.
  void SetUpTargets(int s);
  void ResetRunCounters();
  void UpdateBestDistance(int s);
  void ReportDistance();
  engine::Routine RestartSequence();
  engine::Routine ReturnSequence();
  engine::Routine SecondStart();
  void BackToMenu();
  void LeaveToMenu();
  void Play(const engine::Handle<engine::Animation>& anima, const char* clip);
  void StopFuelWarning();
  /// The banner that a result brings up, unless the player bought the game free of ads.
  void ResultBanner();
  /// One more result screen since install, stored.
  void CountResult();
  void SetVignette(float strength);
  void BringCarToRest();
  void ClearRunCounters();
  void ScheduleTapContinue();
  void CancelTapContinue();
  int Language() const;
  int Stage() const;
  int StageCount() const;

  bool leaving_ = false;  ///< a restart or exit sequence runs
};
