#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/services/Locale.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {
class AudioClip;
class Body;
class FollowCamera;
}  // namespace engine

class BotController;
class CarManager;
class GameManager;
class Scenario;

/// The mission layer of a run: a story mission is driven as an ordinary run on its own map,
/// and this adds the title and goal line, a tap to begin, the goal check of every frame and
/// one result (won or lost) with its panel, jingle and bonus offer. After the finale a won
/// result shows the end screen and closes the story.
///
/// A mission has exactly one result: `MissionCompleted` acts on its first call only, whoever
/// makes it (the goal checks, the props, the empty tank, the driver's head, a cliff).
class MissionGame : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::Object>;
  using TextRef = engine::Handle<engine::ui::Text>;
  using ImageRef = engine::Handle<engine::ui::Image>;

  static constexpr float kTapAfter = 0.5f;  ///< the title settles before the game is held
  static constexpr float kWinJingle = 0.2f, kLoseJingle = 0.38f;
  static constexpr float kFinaleScreen = 6.0f;
  static constexpr float kCloseStory = 2.0f, kCloseAll = 0.5f;
  static constexpr int kFinale = 23;
  // Clips.
  static inline const char* kMissionShow = "MissionShow";
  static inline const char* kMisDone = "MisDone";
  static inline const char* kScenarioDone = "ScenarioDone";
  static inline const char* kEndScreen = "EndScreen";
  static inline const char* kContinueScreen = "ContinueScreen";
  // The named repeating checks.
  static inline const char* kShowTractor = "ShowTractor";
  static inline const char* kShowDistance = "ShowDistance";
  static inline const char* kShowMilkDistance = "ShowMilkDistance";
  static inline const char* kShowSpeed = "ShowSpeed";
  static inline const char* kShowPolice = "ShowPolice";

  static inline MissionGame* instance = nullptr;

  // ---- State
  bool isPause = false;
  bool missionStart = false;
  bool missionStop = false;
  bool missionWon = false;  ///< the one result was a win
  int playerPosition = 0;
  int tutStep = 0;
  int countCat = 0;
  engine::Handle<Scenario> scenario;
  engine::Handle<CarManager> carManager;

  // Per mission.
  bool isBoostT = false;
  engine::Handle<BotController> beardCar;
  engine::Handle<engine::Body> rb;
  int speedMag = 0;
  float arrowSpeed = 0.0f;
  float startTimer = 0.0f;
  bool isLowSpeed = false;
  float timer = 0.0f;
  std::vector<engine::Handle<BotController>> bc;

  // ---- Wiring
  engine::Handle<GameManager> gameManager;
  engine::Handle<engine::FollowCamera> cpc;
  ObjectRef missionUI, missionWin;
  TextRef missionName, missionShort;
  engine::Handle<engine::Animation> missionAnima;
  ObjectRef tapText, tapTextDone, closePanelBut, misFinish, rewButton;
  ImageRef misStatusImg;
  std::array<std::string, 2> misStatus;  ///< badge drawings: won, lost
  TextRef missionDone, timeText, distanceText, moneyText, gemText;
  engine::LocalizedText missionNameText, missionDoneText, missionFailText;
  std::array<std::shared_ptr<engine::AudioClip>, 2> audioClip;  ///< jingles: won, lost
  ObjectRef playerSlider;
  std::vector<ImageRef> sliderObj;   ///< progress bars: 0 the player, then by mission
  std::vector<ImageRef> raceSlider;  ///< one bar per race rival
  TextRef position;
  std::vector<ObjectRef> missionInfo;        ///< goal panels
  std::array<ObjectRef, 3> missionObj;       ///< the tracked object, the speed needle, the warning
  std::array<ObjectRef, 1> missionSceneObj;  ///< the cat pick-up button
  std::vector<TextRef> missionObjText;
  ImageRef lowSpeedImg;
  std::vector<ObjectRef> catIconUI, catFailIconUI;
  std::array<ObjectRef, 3> gasT, brakeT;
  std::array<ObjectRef, 1> coinsT, gemT;
  std::array<ObjectRef, 2> fuelT;
  ObjectRef boostT;
  ObjectRef finishWin;
  engine::Handle<engine::Animation> finishAnima;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  // ---- The runner
  void MissionStart();
  void CloseMissionUI();
  void Tutorial(int k);
  void SetCat();
  void MissionCompleted(bool ok);
  void CancelGame();
  void CloseScenario();
  /// The run of a mission is left for the menu: the mission window goes and the music follows;
  /// a mission with a result goes back to the story (true), any other leaves the story, and a
  /// won one moves the story on.
  bool LeaveRun();
  /// The mission number, 1 to 23, of the story's current position.
  int MissionNumber() const;
  /// The run is a story mission whose layer is on: the goal is being checked or its result is in.
  bool Active() const { return missionStart || missionStop; }
  /// The stage a mission borrows its gravity, night and backdrop from: its chapter's.
  static int ChapterStage(int missionIndex);

  // ---- The goals
  void StartMakeMission(int num);
  void MakeMission(int num);
  void ShowTractor();
  void ShowDistance();
  void ShowMilkDistance();
  void ShowSpeed();
  void ShowPolice();
  void LowSpeed(float dt);
  void GetPosition();

  /// The first bot of the map, the one a single-bot mission watches.
  BotController* MissionBot() const;
  /// Horizontal world position of the tracked object; false when there is none.
  bool TrackedX(double& x) const;

 private:
  engine::Routine GetSound(bool ok);
  engine::Routine ShowScenarioFinish();
  engine::Routine CloseMissions();
  engine::Routine CloseAll();
  void StopRepeatingCheck(int num);
  void HidePanels();
  /// The tap prompt and the tap area that answers it.
  void PromptTap();
  void Bar(size_t k, double value);
  void SetObjText(size_t k, const std::string& s);
  void ColourObjText(size_t k, engine::Color c);
  void HintVolume(float v);
  int Language() const;
  bool tapReady_ = false;  ///< the tap prompt is up: a tap before it is ignored
};
