/*
 * Tracks achievement progress, pays points when a reported value reaches a target and fills the
 * list of rows. Start and refresh follow the same order: point sums, then progress values, then
 * the rows, which draw those values. Tier states come from the profile through saveLoadManager;
 * CheckAchiev raises one and writes them all back. Achievement points and distance points sit
 * under separate prefs keys and are added when the total is loaded.
 */
#include "Scripts/Progress/Achievements.h"

#include <numeric>
#include <optional>

#include <fmt/format.h>
#include <algorithm>

#include "Localization/Localization.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Saturate.h"
#include "Scripts/Profile/SaveLoadManager.h"
#include "Scripts/Progress/AchSlot.h"
#include "Scripts/Race/RaceUi.h"
#include "platform/scene/Object.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace prefs = engine::prefs;

namespace {

// What NextTier hands to CheckAchiev: the payment, the label and colour for the popup, and the
// state to store.
struct Tier {
  int points;
  int colour;  ///< 0 green, 1 orange, 2 red
  int next;    ///< tier state once earned
};

// The tier that `value` earns for an achievement at tier state `state`, if any.
std::optional<Tier> NextTier(const AchievClass& a, int state, int value) {
  // The state picks the one target that counts, so a value past several targets still earns a
  // single tier. With targets 10, 50 and 100, a value of 120 at state 0 earns tier I; tier II
  // needs another report.
  if (state == 0 && value >= a.part1) return Tier{a.points1, 0, 1};
  // A single-tier achievement past state 0 stops here, so its part2 and part3 are never compared.
  if (!a.threeParts) return std::nullopt;
  if (state == 1 && value >= a.part2) return Tier{a.points2, 1, 2};
  if (state == 2 && value >= a.part3) return Tier{a.points3, 2, 3};
  return std::nullopt;
}

}  // namespace

void Achievements::OnCreate() {
  // The first component created keeps the role; a later one does not replace it, and OnDestroy
  // clears the pointer only for its holder.
  if (!instance) instance = this;
}

void Achievements::OnStart() {
  LoadAchievPoints();
  LoadAchievsVal();
  ShowAchievements();
  ShowTotal();
}

void Achievements::UpdateAchievs() { OnStart(); }

void Achievements::ShowTotal() {
  if (totalAchievs)
    totalAchievs.Show(profile::SaturatingAdd(prefs::GetInt(keys::kAchievements),
                                             prefs::GetInt(keys::kDistancePoints)));
}

void Achievements::LoadAchievPoints() {
  // Without a stored achievement sum the total is 0 and kTotalAchievs is not written, even if
  // distance points exist.
  if (!prefs::HasKey(keys::kAchievements)) {
    achievPoints = 0;
    return;
  }
  achievPoints = profile::SaturatingAdd(prefs::GetInt(keys::kAchievements),
                                        prefs::GetInt(keys::kDistancePoints));
  prefs::SetInt(keys::kTotalAchievs, achievPoints);
  prefs::Save();
  // The rating goes to the leaderboard once the player has a name there; the online board
  // takes it from "TotalAchievs".
}

void Achievements::LoadAchievsVal() {
  // achievsVal holds kStored entries, so a longer list reads only the first 50 ids.
  for (int id = 0; id < std::min(achQuantity, kStored); ++id)
    achievsVal[static_cast<size_t>(id)] = prefs::GetInt(keys::Indexed(keys::kAchiev, id));
}

void Achievements::CollectRows() {
  // Cleared before the panel is looked up, so a missing panel leaves no rows and ShowAchievements
  // draws nothing.
  achievsSlot.clear();
  engine::Object* panel = achievmentPanel.Get();
  if (!panel) return;
  std::vector<AchSlot*> rows;
  panel->GetAllInChildren<AchSlot>(rows, true);
  for (AchSlot* row : rows) achievsSlot.emplace_back(row);
}

namespace {

// Indexed by tier 0 to 2, as kSuffix is, in the same order as Tier::colour.
constexpr engine::Color kTierColour[] = {
    {0.47f, 1.0f, 0.2f, 1.0f}, {1.0f, 0.57f, 0.2f, 1.0f}, {1.0f, 0.3f, 0.2f, 1.0f}};
constexpr const char* kSuffix[] = {"  I", "  II", "  III"};

using race::SetText;

/// One row with one tier of an achievement: its text, points and progress toward `target`.
void Fill(AchSlot& row, const std::string& name, const std::string& text, int points, int value,
          int target) {
  SetText(row.achName, name);
  SetText(row.description, text);
  SetText(row.point, std::to_string(points));
  // Progress past the target is capped: value 130 of target 100 reads "100/100" and fills the bar
  // exactly.
  const int reached = std::min(value, target);
  SetText(row.progressCount, fmt::format("{}/{}", reached, target));
  // A target of 0 or less shows a full bar and avoids dividing by zero.
  if (engine::ui::Image* bar = row.slider.Get())
    bar->SetFill(target > 0 ? static_cast<float>(reached) / static_cast<float>(target) : 1.0f);
}

void ShowDone(AchSlot& row, bool on) {
  race::Show(row.done, on);
  race::Show(row.doneImg, on);
}

}  // namespace

void Achievements::ShowAchievements() {
  if (saveLoadManager) saveLoadManager->LoadAchievs(true);
  CollectRows();
  if (achQuantity < 1) return;
  const int language = keys::ClampIndex(Localization::currentLanguage, AchievClass::kLanguages);
  // Each id below indexes both achievs and achievsVal, so the smallest limit bounds the loops.
  const int count = std::min({achQuantity, kStored, static_cast<int>(achievs.size())});
  auto rowAt = [&](int i) -> AchSlot* {
    return i >= 0 && i < static_cast<int>(achievsSlot.size()) ? achievsSlot[i].Get() : nullptr;
  };
  auto completed = [&](int id) {
    const Entry& e = achievs[static_cast<size_t>(id)];
    return e.first && (e.first->threeParts ? e.second >= 3 : e.second >= 1);
  };

  // Open achievements take the first rows, in id order.
  int done = 0;
  for (int id = 0; id < count; ++id) {
    const Entry& e = achievs[static_cast<size_t>(id)];
    if (!e.first) continue;
    if (completed(id)) {
      ++done;
      continue;
    }
    // With five achievements of which 1 and 3 are completed, open ids 0, 2 and 4 get rows 0, 1 and
    // 2; the second loop puts 1 and 3 in rows 5-2=3 and 5-1=4.
    AchSlot* row = rowAt(id - done);
    if (!row) continue;
    const AchievClass& a = *e.first;
    const int v = achievsVal[static_cast<size_t>(id)];
    row->id = id;
    ShowDone(*row, false);
    const int tier = a.threeParts ? std::clamp(e.second, 0, 2) : 0;
    const AchievClass::Texts* texts[] = {&a.description1, &a.description2, &a.description3};
    const int points[] = {a.points1, a.points2, a.points3};
    const int parts[] = {a.part1, a.part2, a.part3};
    const std::string suffix = a.threeParts ? kSuffix[tier] : "";
    Fill(*row, a.achievName[language] + suffix, (*texts[tier])[language], points[tier], v,
         parts[tier]);
    if (engine::ui::Text* name = row->achName.Get()) name->SetColor(kTierColour[tier]);
  }

  // Completed ones fill the last rows, still in id order.
  for (int id = 0; id < count && done > 0; ++id) {
    if (!completed(id)) continue;
    AchSlot* row = rowAt(achQuantity - done);
    --done;
    if (!row) continue;
    const AchievClass& a = *achievs[static_cast<size_t>(id)].first;
    // The target is passed as the value too, so a completed row reads as full whatever progress is
    // stored.
    if (a.threeParts)
      Fill(*row, a.achievName[language] + kSuffix[2], a.description3[language], a.points3, a.part3,
           a.part3);
    else
      Fill(*row, a.achievName[language], a.description1[language], a.points1, a.part1, a.part1);
    ShowDone(*row, true);
  }
}

void Achievements::Back() {
  // Steps back one level: from the parts view to the main view, otherwise from a description to
  // the parts view.
  if (race::Shown(achievParts)) {
    race::Show(achievParts, false);
    race::Show(achievMain, true);
    race::Show(back, false);
  } else {
    race::Show(achievParts, true);
    race::Show(achievDescription, false);
  }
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

  // Starts from the stored sum, not from achievPoints, which LoadAchievPoints leaves with distance
  // points included; those would otherwise be written into kAchievements.
  achievPoints = profile::SaturatingAdd(prefs::GetInt(keys::kAchievements), tier->points);
  const int language = keys::ClampIndex(Localization::currentLanguage, AchievClass::kLanguages);
  const auto& labels = tier->colour == 0 ? easy : tier->colour == 1 ? normal : hard;
  ShowAchievEarn(a.achievName[language], tier->points, labels[language], tier->colour);

  // Raised before the loop below, which saves the states from achievs.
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
  // Summed in 64 bits because 35 int values can exceed an int; SaturatingAdd then brings the sum
  // back to int.
  int64_t sum = std::accumulate(achievsTimeVal.begin(), achievsTimeVal.end(), int64_t{0});
  achievTimePoints = profile::SaturatingAdd(0, sum);
  return achievTimePoints;
}

void Achievements::ShowAchievEarn(const std::string& achName, int points, const std::string& comp,
                                  int val) {
  if (achievEarn) achievEarn(achName, points, comp, val);
}
