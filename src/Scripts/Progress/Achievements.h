#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/Profile/TextLabel.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class AchSlot;
class SaveLoadManager;

namespace engine {
class Object;
}  // namespace engine

/// One achievement: a single tier, or three tiers with rising targets.
struct AchievClass {
  static constexpr int kLanguages = 16;
  using Texts = std::array<std::string, kLanguages>;

  Texts achievName;
  Texts description1, description2, description3;
  bool threeParts = false;
  int points1 = 0, points2 = 0, points3 = 0;
  int part1 = 0, part2 = 0, part3 = 0;  ///< progress targets of tier I, II, III
};

/// Tiers, points and the earned-tier popup. An achievement earns at most one tier a report.
class Achievements : public engine::Component {
 public:
  static constexpr int kStored = 50;  ///< achievement ids the profile keeps
  static constexpr int kTiers = 4;    ///< tier states 0 none, 1-3 tier I-III earned
  static constexpr int kTimeValues = 35;

  using Entry = std::pair<const AchievClass*, int>;  ///< the achievement and its tier state

  static inline Achievements* instance = nullptr;
  static inline int achievPoints = 0;      ///< the point sum as last computed
  static inline int achievTimePoints = 0;  ///< the last sum of `achievsTimeVal`

  engine::Handle<SaveLoadManager> saveLoadManager;
  /// Every achievement in id order; entries of `achievs` point into it, so it is filled
  /// before the first load and not resized after.
  std::vector<AchievClass> achievements;
  /// One entry per achievement, index = id, rebuilt from the profile before each use.
  std::vector<Entry> achievs;
  int achQuantity = 0;                    ///< how many achievements the list shows and reads
  std::array<int, kStored> achievsVal{};  ///< each one's progress as last loaded
  std::array<int, kTimeValues> achievsTimeVal{};
  /// Distance points of each stage, by stage id: its best distance in tens of metres.
  std::vector<int> distanceAchiev;
  std::array<std::string, AchievClass::kLanguages> easy, normal, hard;  ///< tier labels
  TextLabel totalAchievs;  ///< the point total, when shown
  /// The earned-tier popup: name, points, tier label and colour index 0-2.
  std::function<void(const std::string&, int, const std::string&, int)> achievEarn;

  /// The list's rows live under this object, in order.
  engine::Handle<engine::Object> achievmentPanel;
  std::vector<engine::Handle<AchSlot>> achievsSlot;
  engine::Handle<engine::Object> achievParts, achievDescription, achievMain, back;

  /// Earns the next tier of `id` when `value` reaches its target; called by the reporting entry.
  void CheckAchiev(int id, int value);
  /// Fills the list: open achievements first in id order, completed ones at the bottom.
  void ShowAchievements();
  /// The refresh after a run.
  void UpdateAchievs();
  void LoadAchievPoints();
  void LoadAchievsVal();
  void Back();
  int GetTimeAchievPoints();
  void ShowAchievEarn(const std::string& achName, int points, const std::string& comp, int val);

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void CollectRows();
  void ShowTotal();
};
