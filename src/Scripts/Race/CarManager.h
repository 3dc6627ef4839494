#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

class AchievManager;
class CameraMoving;
class CarController;
class GameManager;
class Upgrade;

/// Spawns the run's car, wires it to the follow point, the camera and the run manager, and
/// drives the HUD each frame: pedals and nitro, the two needles, the distance with its record
/// and target markers, the nearest fuel canister and the distance milestones.
class CarManager : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::Object>;
  using TextRef = engine::Handle<engine::ui::Text>;

  static constexpr int kNitroSlot = 3;
  static constexpr int kTaskMetres = 1000;       ///< the distance task's report
  static constexpr float kMarkerReach = 388.0f;  ///< metres ahead that a marker shows
  static constexpr float kMarkerOffset = 168.5f;
  static constexpr float kMarkerScale = 2.0f;  ///< canvas units per metre on the road strip
  static constexpr float kTurboPressed = 1.2f;
  static constexpr int kMilestoneStages = 8;
  static constexpr std::array<int, 3> kMilestones{5000, 20000, 100000};
  static constexpr std::array<int, kMilestoneStages> kMilestoneAchiev{5,  10, 13, 16,
                                                                      19, 22, 24, 27};

  static inline CarManager* instance = nullptr;
  static constexpr int kCanOnReserve = 14;       ///< fuel units left or fewer: a can taken in need
  static constexpr float kCanNitroShare = 0.2f;  ///< of a full nitro bottle, a can adds
  static inline bool boostFuel = false;          ///< the bigger-tank booster is on for this run
  static inline bool boostSpeed = false;         ///< the top-speed booster is on for this run
  static inline bool isStartTrial = false;       ///< a pedal was pressed this run

  // ---- Wiring
  engine::Handle<GameManager> gameManager;
  engine::Handle<Upgrade> upgrade;
  engine::Handle<CameraMoving> cameraMoving;
  engine::Handle<AchievManager> achievManager;
  std::array<engine::Handle<engine::ui::Image>, 2> pedal;  ///< gas, brake
  /// Gas released, gas pressed, brake released, brake pressed.
  std::array<std::string, 4> pedalImg, pedalImgEng;
  engine::Handle<engine::Object> rpmArrow, fuelArrow;  ///< needles, turned about the screen
  engine::Handle<engine::ui::Image> boostImg;
  ObjectRef curRecordImg;
  std::array<ObjectRef, 2> recordObj, targetObj;  ///< the label at the strip's end, the marker
  engine::Handle<engine::ui::Rect> roadSlider;
  ObjectRef turboBut;
  TextRef fuelDistance, curDistanceText, flipTimeText, airText, airRewardText;
  engine::Handle<engine::Animation> newRecordAnima, flip, air;
  std::vector<std::string> carName;  ///< template path by car id
  /// The trial's progress: the bar's fill, 0 at the start line and 1 at the finish, and the
  /// car icon that rides along it.
  engine::Handle<engine::ui::Image> trialSlider;
  engine::Handle<engine::ui::Rect> trialHandle;
  ObjectRef finishPoint;  ///< the trial map's finish line

  // ---- Run state
  ObjectRef carObj;
  engine::Handle<CarController> currentCar;
  float curDistance = 0.0f;
  int curDist = 0;
  int curRecord = 0;
  float length = 0.0f;
  float temp = 0.0f;
  bool isShowRecordObj = false, isShowTargetObj = false;
  float startPitch = 1.0f;
  std::vector<ObjectRef> fuels;
  ObjectRef closest;
  bool isFuelFound = false;
  bool isBoost = false;
  float curBoost = 0.0f;
  float fullBoost = 0.0f;  ///< the most nitro the meter held this run: its full mark
  bool exBoost = false;
  bool checkTask = false;
  std::array<std::array<bool, 3>, kMilestoneStages> checkMap{};

  /// Spawns the run car when none is live and sets it up.
  void SetCar();
  /// Takes the canisters of the map; the HUD runs from then on.
  void FindFuel(const std::vector<ObjectRef>& mapFuels);
  void SetDefaultUI();
  void GasDown();
  void GasUp();
  void BrakeDown();
  void BrakeUp();
  void TurboDown();
  void TurboUp();
  void CheckTaskDistance();
  /// A fuel can taken on the road: a full tank, the low-fuel warning gone, the turbo re-armed
  /// and the nitro topped up.
  void TakeFuelCan();

  /// One frame of `dt` seconds of HUD work.
  void Step(float dt);
  void GetDistancePointer();
  void ShowDistance();
  /// The trial's progress bar; reaching the finish line wins the trial, once.
  void ShowTrialDistace();
  void FindClosestFuel();
  void GetAchiev();

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  const std::string& PedalLook(int i) const;
  void SetPedal(int which, int look);
  void Needles();
  void Marker(std::array<ObjectRef, 2>& objs, bool& showing, int goal);
  engine::Routine ShowNewTarget();
};
