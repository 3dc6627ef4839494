// The ladder of distance targets of the endless stages, the level banner and its bonus, and
// the distance points that the best distances add to the rating.

#include <algorithm>
#include <string>

#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Profile/Saturate.h"
#include "Scripts/Profile/SaveLoadManager.h"
#include "Scripts/Progress/AchievManager.h"
#include "Scripts/Progress/Achievements.h"
#include "Scripts/Progress/LeaderBoard.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Race/RaceUi.h"
#include "platform/services/Prefs.h"

namespace prefs = engine::prefs;
using engine::Seconds;

namespace {
// Seconds that the first two messages of the banner stay up before the next one replaces them. The
// third has no wait after it, since the routine ends there.
constexpr float kCompletedFor = 0.8f;
constexpr float kBonusFor = 1.5f;

// Level 0 stands in for a missing save manager, a stage past the end of the stored list and a
// negative stored value, so callers can use the result on the ladder without checking it again.
int StoredLevel(const SaveLoadManager* saves, int s) {
  if (!saves || s >= static_cast<int>(saves->stageLoad.stage.size())) return 0;
  return std::max(saves->stageLoad.stage[s], 0);
}
}  // namespace

// Metres for a zero-based level. Past the end the ladder goes on by its last step: with targets
// 100, 250 and 500 the step is 250, so level 4 gives 500 + 250 * 2 = 1000. A single target is its
// own step, so 300 gives 900 at level 2. An empty ladder gives 0, and a negative level counts as
// 0.
int GameManager::TargetAt(int level) const {
  if (targetDistance.empty()) return 0;
  const int last = static_cast<int>(targetDistance.size()) - 1;
  level = std::max(level, 0);
  if (level <= last) return targetDistance[level];
  const int step = last > 0 ? targetDistance[last] - targetDistance[last - 1] : targetDistance[0];
  return targetDistance[last] + step * (level - last);
}

void GameManager::SetUpTargets(int s) {
  if (static_cast<int>(recordDistance.size()) <= s) recordDistance.resize(s + 1, 0);
  if (static_cast<int>(curTargetDistance.size()) <= s) curTargetDistance.resize(s + 1, 0);
  recordDistance[s] = prefs::GetInt(keys::Indexed(keys::kRecordDistance, s));
  const int level = StoredLevel(saveLoadManager.Get(), s);
  // This list holds levels, not metres; TargetAt turns a level into the distance that the car
  // manager and the label need.
  curTargetDistance[s] = level;
  if (CarManager* cars = carManager.Get()) {
    cars->curDist = TargetAt(level);
    cars->curRecord = recordDistance[s];
  }
  race::SetText(recordDistanceText, race::Metres(recordDistance[s]));
  race::SetText(nextTargetText, race::Metres(TargetAt(level)));
}

// Raises the current stage by one level. The old level is read from the save manager after
// LoadStage, not from curTargetDistance. The label has to be set before the routine starts,
// because ShowTargetLevel reads it back for its last message.
void GameManager::ChangeTarget() {
  const int s = Stage();
  SaveLoadManager* saves = saveLoadManager.Get();
  if (saves) saves->LoadStage(true);
  const int k = StoredLevel(saves, s);
  // The ladder grows by its last step before the level is stored, so the stored level is
  // always on it when it is read back.
  while (static_cast<int>(targetDistance.size()) <= k + 1)
    targetDistance.push_back(TargetAt(static_cast<int>(targetDistance.size())));
  if (static_cast<int>(curTargetDistance.size()) < StageCount())
    curTargetDistance.resize(StageCount(), 0);
  // Levels count from 0 here but from 1 on the screen: with k = 0 the banner reports level 1 as
  // complete, and the new target, at index 1, is announced as level 2.
  curTargetDistance[s] = k + 1;
  if (CarManager* cars = carManager.Get()) cars->curDist = TargetAt(k + 1);
  race::SetText(nextTargetText, race::Metres(TargetAt(k + 1)));
  if (saves) {
    for (int j = 0; j < StageCount(); ++j) saves->SaveStage(j, curTargetDistance[j]);
  }
  StartRoutine(ShowTargetLevel(k + 1, nextTargetText));
}

// Shows three messages in turn on one text and one animation: the completed level at once, the
// bonus after 0.8 s and the next goal after 2.3 s. The clip is stopped before each new text and
// then played again.
engine::Routine GameManager::ShowTargetLevel(int lvl, TextRef nextTarget) {
  const int l = Language();
  AchievManager::Check(kTargetAchiev, lvl);
  race::SetText(targetLevelText,
                levelComplete1[l] + " " + std::to_string(lvl) + " " + levelComplete2[l]);
  race::PlayDefault(targetLevelAnima);
  co_await Seconds(kCompletedFor);
  race::Stop(targetLevelAnima);
  race::SetText(targetLevelText, bonusLevel[l] + " +" + std::to_string(LevelBonus(lvl)));
  race::PlayDefault(targetLevelAnima);
  // The bonus is paid together with its message, after the first wait, and not when ChangeTarget
  // runs.
  if (Resources::instance) Resources::instance->ChangeMoney(LevelBonus(lvl));
  co_await Seconds(kBonusFor);
  race::Stop(targetLevelAnima);
  race::SetText(targetLevelText, levelText[l] + " " + std::to_string(lvl + 1) + ": " + reach[l] +
                                     " " + race::TextOf(nextTarget));
  race::PlayDefault(targetLevelAnima);
}

// Besides returning the sum, this stores it in the preferences and refreshes the points of each
// stage in Achievements, so a call is never a plain read. Without an Achievements instance the sum
// is still worked out and stored.
int GameManager::GetDistanceAchiev() {
  const int s = Stage();
  const CarManager* cars = carManager.Get();
  const int run = cars ? static_cast<int>(cars->curDistance) : 0;
  Achievements* achievements = Achievements::instance;
  int sum = 0;
  for (int j = 0; j < StageCount(); ++j) {
    int best = prefs::GetInt(keys::Indexed(keys::kRecordDistance, j));
    // The run in progress counts even if its distance has not been stored as the record yet.
    if (j == s) best = std::max(best, run);
    // Whole-number division drops the remainder stage by stage: at 100 metres a point, two bests
    // of 150 give 1 + 1 = 2 points, not 3.
    const int points = best / kPointsPerMetres;
    if (achievements) {
      if (static_cast<int>(achievements->distanceAchiev.size()) <= j)
        achievements->distanceAchiev.resize(j + 1, 0);
      achievements->distanceAchiev[j] = points;
    }
    sum += points;
  }
  prefs::SetInt(keys::kDistancePoints, sum);
  prefs::Save();
  return sum;
}

void GameManager::SaveDistancePoins() { GetDistanceAchiev(); }

void GameManager::ReportDistance() {
  const CarManager* cars = carManager.Get();
  const int run = cars ? static_cast<int>(cars->curDistance) : 0;
  AchievManager::Check(kDistanceAchiev,
                       prefs::GetInt(keys::Indexed(keys::kAchiev, kDistanceAchiev)) + run);
  // With a name on the board the rating goes up at once; the points are stored either way.
  LeaderBoard* board = lb.Get();
  if (board && prefs::HasKey(keys::kPlayerName))
    board->SaveRating(
        profile::SaturatingAdd(prefs::GetInt(keys::kAchievements), GetDistanceAchiev()));
  else
    SaveDistancePoins();
}
