#pragma once

#include <functional>
#include <vector>

#include "Scripts/FrontEnd/SnapCarousel.h"
#include "platform/animation/Animation.h"
#include "platform/scene/Handle.h"
#include "platform/services/Locale.h"
#include "platform/ui/Text.h"

class SaveLoadManager;

/// What one trial card shows: its number, what its first finish pays, the best time, and the
/// lock of a trial not yet open.
class TrialComponent : public engine::Component {
 public:
  int level = 1;  ///< the trial's number on the time table, its index + 1
  int needFeul = 1;
  int coinReward = 0, gemReward = 0;
  bool exist = false;  ///< the trial is open; the first one always is
  engine::Handle<engine::ui::Text> coinRewardText, gemRewardText, levelText, timeRecordText,
      needFeulText;
  engine::Handle<engine::Object> lockSlot;
  engine::Handle<engine::Animation> cardAnimation;
  float width = 0.0f;  ///< the template's width, canvas units

  /// The card's record button: the time table of an open trial.
  void ShowTimeRecord();
};

/// The trial carousel: one card per trial; the card nearest the centre is the trial of the
/// next timed run. Trials open one after another as each is finished.
class TrialScrolling : public SnapCarousel {
 public:
  using CardBuilder = std::function<engine::Object&(engine::Object& content, int trial)>;
  static constexpr float kSpeedLimit = 400.0f;
  static constexpr float kRefreshHold = 2.0f;  ///< seconds the glide to a new trial takes

  static inline TrialScrolling* instance = nullptr;
  static inline int selectedStageID = 0;

  int stageCount = 25;
  int stageOffset = 10;
  int scaleOffset = 20;
  CardBuilder trialPrefab;
  engine::LocalizedText levelText;  ///< the card caption before the number
  engine::Handle<SaveLoadManager> saveLoadManager;

  std::vector<engine::Handle<engine::Object>> instStage;
  std::vector<engine::Handle<TrialComponent>> stageComponent;
  std::vector<glm::vec2> stagesPos, stagesScale;
  int startStageId = 0;
  int oldSelectedStageId = 0;
  bool isStartStageID = false;
  bool isInit = false;

  TrialScrolling() { loadTime = 0.5f; }

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void Init();
  /// After a trial run: the times again, and the trial a first finish has opened.
  void TrialUpdate();
  void UpdateScrollStage();
  /// The card of the selected trial, or null.
  TrialComponent* Selected();
  /// The card of the trial the next timed run drives, or null without a trial carousel.
  static TrialComponent* Current() { return instance ? instance->Selected() : nullptr; }
  /// A trial i ≥ 1 is open once the one before it has a time.
  static bool Open(int trial);

 protected:
  const std::vector<float>& CardStops() const override { return stops_; }
  int Selected() const override { return selectedStageID; }
  float SpeedLimit() const override { return kSpeedLimit; }
  bool Ready() const override { return isInit && !stops_.empty(); }
  void SelectionChanged() override;
  void LookPass() override;

 private:
  void WriteTime(int i);
  std::vector<float> stops_;
};
