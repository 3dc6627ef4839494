// The profile's cloud copy: what is sent, and how a downloaded copy is written back.

#include <algorithm>

#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Profile/SaveLoadManager.h"
#include "Scripts/Progress/LeaderBoard.h"
#include "platform/services/Prefs.h"

namespace prefs = engine::prefs;

namespace {

int Stored(std::string_view prefix, size_t i) {
  return prefs::GetInt(keys::Indexed(prefix, static_cast<int>(i)));
}

void StoreAt(std::string_view prefix, size_t i, int value) {
  prefs::SetInt(keys::Indexed(prefix, static_cast<int>(i)), value);
}

// No record gives empty text, which FromJson reads as no record again, so absence survives the
// trip through the store.
template <class Record>
std::string Text(const std::optional<Record>& r) {
  return r ? ToJson(*r) : std::string();
}

}  // namespace

// The containers of a fresh GameData decide how many keys are read, so their sizes must cover
// every car, stage and trial that is to be sent.
GameData SaveLoadManager::BuildGameData() {
  GameData g;
  if (Resources::instance) {
    g.money = Resources::instance->totalMoney;
    g.gems = Resources::instance->totalGems;
  } else {
    g.money = prefs::GetInt(keys::kTotalMoney);
    g.gems = prefs::GetInt(keys::kTotalGems);
  }
  // Car 0 and stage 0 are owned from the start, with no key.
  for (size_t i = 0; i < g.bCar.size(); ++i) g.bCar[i] = i == 0 || Stored(keys::kBCar, i) == 1;
  // One loop serves both arrays, so recordDistance must have at least as many elements as bStage.
  for (size_t i = 0; i < g.bStage.size(); ++i) {
    g.bStage[i] = i == 0 || Stored(keys::kBStage, i) == 1;
    g.recordDistance[i] = Stored(keys::kRecordDistance, i);
  }
  // The challenge flag is derived from the time: 42.5 gives true, 0 gives false. The loop runs
  // over challengeTime, so the other two arrays must be at least as long.
  for (size_t i = 0; i < g.challengeTime.size(); ++i) {
    g.challengeTime[i] = prefs::GetFloat(keys::Indexed(keys::kTrialRecord, static_cast<int>(i)));
    g.challengeCarTime[i] = Stored(keys::kTrialCarRecord, i);
    g.challenge[i] = g.challengeTime[i] != 0.0f;
  }
  for (size_t i = 0; i < g.achievProgress.size(); ++i)
    g.achievProgress[i] = Stored(keys::kAchiev, i);
  for (size_t i = 0; i < g.garage.size(); ++i) g.garage[i] = Stored(keys::kGarage, i);
  for (size_t i = 0; i < g.packStore.size(); ++i) g.packStore[i] = Stored(keys::kPackStore, i);
  g.achievments = prefs::GetInt(keys::kAchievements);
  g.distancePoint = prefs::GetInt(keys::kDistancePoints);
  // The flag goes with the name: without a stored name both keep GameData's defaults.
  if (prefs::HasKey(keys::kPlayerName)) {
    g.playerName = prefs::GetString(keys::kPlayerName);
    g.playerFlag = prefs::GetInt(keys::kPlayerFlag);
  }
  return g;
}

void SaveLoadManager::SaveGameProgress() {
  if (!leaderBoard) return;
  leaderBoard->SaveGame(BuildGameData());
}

void SaveLoadManager::LoadGameProgress(bool inputPlayerID) {
  if (leaderBoard) leaderBoard->LoadGame(inputPlayerID);
}

// The whole download is kept in the members first, because LoadGameDataServer takes no arguments
// and reads from them. An absent record also replaces what an earlier download left there.
void SaveLoadManager::LoadGameData(const GameData& gameData,
                                   const std::optional<ColorRecord>& loadColor,
                                   const std::optional<AchievsRecord>& loadAchievs,
                                   const std::optional<TasksRecord>& loadTasks,
                                   const std::optional<StageRecord>& loadStage,
                                   const std::optional<PartsRecord>& loadParts,
                                   const std::optional<DataRecord>& loadData) {
  gameDataServer = gameData;
  colorServer = loadColor;
  achievsServer = loadAchievs;
  tasksServer = loadTasks;
  stageServer = loadStage;
  partsServer = loadParts;
  upgradeServer = loadData;
  LoadGameDataServer();
}

// The copy replaces the device's values without comparing them: a stored distance of 500 becomes
// 300 if the copy says 300. Left alone are a trial without a time, a garage that is not open, and
// the player's name and flag when the copy's name is empty.
void SaveLoadManager::LoadGameDataServer() {
  // Written without a save of its own: the caller stores the player id in the same frame, and
  // the store commits the frame's changes together.
  const GameData& g = gameDataServer;
  for (size_t i = 0; i < g.bCar.size(); ++i) StoreAt(keys::kBCar, i, g.bCar[i] ? 1 : 0);
  for (size_t i = 0; i < g.bStage.size(); ++i) StoreAt(keys::kBStage, i, g.bStage[i] ? 1 : 0);
  for (size_t i = 0; i < g.recordDistance.size(); ++i)
    StoreAt(keys::kRecordDistance, i, g.recordDistance[i]);
  // A trial the copy has no time for keeps the device's own record.
  const size_t trials = std::min(g.challengeTime.size(), g.challengeCarTime.size());
  for (size_t i = 0; i < trials; ++i) {
    // The car is skipped together with the time, so the two stored values of a trial still belong
    // to one record.
    if (g.challengeTime[i] == 0.0f) continue;
    prefs::SetFloat(keys::Indexed(keys::kTrialRecord, static_cast<int>(i)), g.challengeTime[i]);
    StoreAt(keys::kTrialCarRecord, i, g.challengeCarTime[i]);
  }
  for (size_t i = 0; i < g.achievProgress.size(); ++i)
    StoreAt(keys::kAchiev, i, g.achievProgress[i]);
  // A garage is open when its key exists at all: write only the open ones.
  for (size_t i = 0; i < g.garage.size(); ++i)
    if (g.garage[i] == 1) StoreAt(keys::kGarage, i, 1);
  for (size_t i = 0; i < g.packStore.size(); ++i) StoreAt(keys::kPackStore, i, g.packStore[i]);
  prefs::SetInt(keys::kTotalMoney, g.money);
  prefs::SetInt(keys::kTotalGems, g.gems);
  prefs::SetInt(keys::kAchievements, g.achievments);
  prefs::SetInt(keys::kDistancePoints, g.distancePoint);
  if (!g.playerName.empty()) {
    prefs::SetString(keys::kPlayerName, g.playerName);
    prefs::SetInt(keys::kPlayerFlag, g.playerFlag);
  }
  // All six texts are written even when a record is absent; the empty text then replaces what the
  // device had.
  prefs::SetString(keys::kDataColor, Text(colorServer));
  prefs::SetString(keys::kDataAchievs, Text(achievsServer));
  prefs::SetString(keys::kDataTasks, Text(tasksServer));
  prefs::SetString(keys::kStageLevel, Text(stageServer));
  prefs::SetString(keys::kDataParts, Text(partsServer));
  prefs::SetString(keys::kData, Text(upgradeServer));
  constexpr int kNoAdsPack = 0, kFuelPack = 1, kDoubleMoneyPack = 2;
  // These switches are read back from the pack keys, so they must come after the packStore loop.
  // With packStore[1] at 1, kUnLimitFuel becomes 1; if the copy had no such element, the device's
  // own pack value would decide.
  prefs::SetInt(keys::kNoAds, Stored(keys::kPackStore, kNoAdsPack));
  prefs::SetInt(keys::kUnLimitFuel, Stored(keys::kPackStore, kFuelPack));
  prefs::SetInt(keys::kX2Money, Stored(keys::kPackStore, kDoubleMoneyPack));
}
