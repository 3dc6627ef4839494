#include "Scripts/Progress/Achievements.h"

#include <numeric>
#include <optional>

#include "Localization/Localization.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Saturate.h"
#include "Scripts/Profile/SaveLoadManager.h"
#include "platform/services/Prefs.h"

namespace prefs = engine::prefs;

namespace {

struct Tier {
  int points;
  int colour;  ///< 0 green, 1 orange, 2 red
  int next;    ///< tier state once earned
};

// The tier that `value` earns for an achievement at tier state `state`, if any.
std::optional<Tier> NextTier(const AchievClass& a, int state, int value) {
  if (state == 0 && value >= a.part1) return Tier{a.points1, 0, 1};
  if (!a.threeParts) return std::nullopt;
  if (state == 1 && value >= a.part2) return Tier{a.points2, 1, 2};
  if (state == 2 && value >= a.part3) return Tier{a.points3, 2, 3};
  return std::nullopt;
}

}  // namespace

void Achievements::OnCreate() {
  if (!instance) instance = this;
}

void Achievements::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Achievements::CheckAchiev(int id, int value) {
  if (saveLoadManager) saveLoadManager->LoadAchievs(true);
  if (id < 0 || id >= static_cast<int>(achievs.size()) || !achievs[id].first) return;
  const AchievClass& a = *achievs[id].first;
  const std::optional<Tier> tier = NextTier(a, achievs[id].second, value);
  if (!tier) return;

  achievPoints = profile::SaturatingAdd(prefs::GetInt(keys::kAchievements), tier->points);
  const int language = keys::ClampIndex(Localization::currentLanguage, AchievClass::kLanguages);
  const auto& labels = tier->colour == 0 ? easy : tier->colour == 1 ? normal : hard;
  ShowAchievEarn(a.achievName[language], tier->points, labels[language], tier->colour);

  achievs[id].second = tier->next;
  // The record is written whole once, at its last entry.
  if (saveLoadManager) {
    const int count = static_cast<int>(achievs.size());
    for (int i = 0; i < count; ++i) saveLoadManager->SaveAchiev(i, achievs[i].second, count);
  }
  prefs::SetInt(keys::kAchievements, achievPoints);
  prefs::SetInt(keys::kTotalAchievCount,
                profile::SaturatingAdd(prefs::GetInt(keys::kTotalAchievCount), 1));
  prefs::Save();
  if (totalAchievs) totalAchievs.Show(profile::SaturatingAdd(achievPoints, GetTimeAchievPoints()));
}

int Achievements::GetTimeAchievPoints() {
  int64_t sum = std::accumulate(achievsTimeVal.begin(), achievsTimeVal.end(), int64_t{0});
  achievTimePoints = profile::SaturatingAdd(0, sum);
  return achievTimePoints;
}

void Achievements::ShowAchievEarn(const std::string& achName, int points, const std::string& comp,
                                  int val) {
  if (achievEarn) achievEarn(achName, points, comp, val);
}
