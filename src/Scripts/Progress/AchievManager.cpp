/*
 * Stores an achievement's new progress and passes it to the achievement list if one is live.
 */
#include "Scripts/Progress/AchievManager.h"

#include "Scripts/Profile/Keys.h"
#include "Scripts/Progress/Achievements.h"
#include "platform/services/Prefs.h"

void AchievManager::Check(int id, int val) {
  engine::prefs::SetInt(keys::Indexed(keys::kAchiev, id), val);
  if (Achievements::instance) Achievements::instance->CheckAchiev(id, val);
  // Saving last also covers store changes made during CheckAchiev.
  engine::prefs::Save();
}

void AchievManager::OnCreate() {
  if (!instance) instance = this;
}

void AchievManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}
