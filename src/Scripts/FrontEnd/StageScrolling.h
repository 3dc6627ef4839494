#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Scripts/FrontEnd/SnapCarousel.h"
#include "platform/animation/Animation.h"
#include "platform/scene/Handle.h"
#include "platform/services/Locale.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class SaveLoadManager;

/// What one stage card shows: the best distance, the next target and the points of an owned
/// stage, or the price and the lock of one still to buy.
class StageComponent : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> recordDistanceText, targetDistanceText, points, priceText, soon;
  engine::Handle<engine::Object> label;  ///< the price plate, shown on the selected card
  int stagePrice = 0;
  engine::Handle<engine::ui::Image> lockImg;
  engine::Handle<engine::Object> stageInfo;
  /// The card's pictures; the last four hold the locked look, and the last two of them reach
  /// full brightness even on a locked card.
  std::vector<engine::Handle<engine::ui::Image>> stageSprite;
  engine::Handle<engine::Animation> cardAnimation;
  float width = 0.0f;  ///< the template's width, canvas units
};

/// The buy side of stage cards 1 and up.
class PushStage : public engine::Component {
 public:
  int num = 0;  ///< the card's stage id
  engine::LocalizedText stageName, stageDecription;
  int stagePrice = 0;
  std::string stageSprite;

  /// The card's button, with the stage id + 1: the buy offer of a stage not yet owned.
  void OpenStage(int k);
};

/// The stage carousel: one card per stage; the card nearest the centre is the stage of the
/// next distance run.
class StageScrolling : public SnapCarousel {
 public:
  using CardBuilder = std::function<engine::Object&(engine::Object& content, int stage)>;
  static constexpr float kSpeedLimit = 400.0f;
  static constexpr int kOwnLabelFrom = 10;  ///< cards from here on carry their price as text
  static constexpr float kLockedBrightness = 0.9f;

  static inline StageScrolling* instance = nullptr;
  static inline int selectedStageID = 0;

  int stageCount = 15;
  int stageOffset = 10;
  int scaleOffset = 20;
  std::vector<engine::LocalizedText> stageNames;  ///< the editor's `stage1` … `stage15`
  std::vector<engine::LocalizedText> stageName;
  engine::Handle<engine::ui::Text> curStageName;
  CardBuilder stagePrefab;
  /// Metres of each level target; past its end the targets go on by its last step.
  std::vector<int> targetDistance;  ///< the runs' ladder of targets, set by the scene
  engine::Handle<SaveLoadManager> saveLoadManager;

  std::vector<engine::Handle<engine::Object>> instStage;
  std::vector<engine::Handle<StageComponent>> stageComponent;
  std::vector<engine::Handle<PushStage>> pushStage;
  std::vector<glm::vec2> stagesPos, stagesScale;
  std::vector<bool> bStage;
  std::vector<float> exCar;
  int startStageId = 0;
  int oldSelectedStageId = 0;
  bool isInit = false;

  void OnCreate() override;
  void OnDestroy() override;

  /// Set-up, once; later calls only claim the instance.
  void Init();
  void UpdateScrollStage();
  void UpdateStageInfo();
  /// The target of a stage at a level, in metres.
  int TargetAt(int level) const;

 protected:
  const std::vector<float>& CardStops() const override { return stops_; }
  int Selected() const override { return selectedStageID; }
  float SpeedLimit() const override { return kSpeedLimit; }
  bool Ready() const override { return isInit && !stops_.empty(); }
  void SelectionChanged() override;
  void LookPass() override;

 private:
  void WriteInfo(int i);
  std::vector<float> stops_;
};
