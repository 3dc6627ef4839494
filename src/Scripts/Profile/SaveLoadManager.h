#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "Scripts/Profile/GameData.h"
#include "Scripts/Profile/SaveRecords.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class Achievements;
class GameManager;
class Garage;
class LeaderBoard;
class Upgrade;

/// Keeps the structured parts of the profile (upgrade levels, stage targets, car parts, tasks,
/// achievement tiers, owned looks) as records in the preference store, and hands them back to
/// the components that own them. Writers loop over every element; the whole text is stored
/// and flushed when the loop reaches its last element.
///
/// Every Load takes `local`, which callers pass as true: the record is read from its entry.
/// A stored text that does not read as its record counts as no record; it is logged and kept
/// under the entry's damaged key, so the next write cannot lose it.
class SaveLoadManager : public engine::Component {
 public:
  static constexpr int kCars = 32;

  bool startLoad = false;  ///< true in the loading scene only

  ::SaveData data;
  ::LoadData dataLoad;
  ::SaveStage stage;
  ::LoadStage stageLoad;
  ::SaveTasks tasks;
  ::LoadTasks tasksLoad;
  ::SaveAchievs achievs;
  ::LoadAchievs achievsLoad;
  ::SaveParts parts;
  ::LoadParts partsLoad;
  ::SaveColor color;
  ::LoadColor colorLoad;

  engine::Handle<Achievements> achCollection;
  engine::Handle<GameManager> gameManager;
  engine::Handle<LeaderBoard> leaderBoard;
  engine::Handle<Upgrade> upgrade;
  engine::Handle<Garage> gar;

  int qStage = 15;  ///< number of stages kept

  void OnStart() override;

  void PreLoad(bool startLoad);

  void SaveUpgrade(int iter, int carID, int valMotor, int valSusp, int valTire, int valWD,
                   int valRot, int valStab, int valDF, int valBT, int valTrans, int valFuel);
  void LoadData(bool local);

  void SaveStage(int iter, int s);
  void LoadStage(bool local);

  void SaveParts(int iter, int carID, const std::array<int, 7>& ex, const std::array<int, 7>& lvl);
  void LoadParts(bool local);

  void SaveTasks(int id, int val);
  void LoadTasks(bool local);

  void SaveAchiev(int id, int val, int iter);
  void LoadAchievs(bool local);

  void SaveColor(const std::vector<bool>& carBody, const std::vector<bool>& wheel,
                 const std::vector<bool>& wheelX, const std::vector<bool>& hat,
                 const std::vector<bool>& headM, const std::vector<bool>& bodyM,
                 const std::vector<bool>& headF, const std::vector<bool>& bodyF);
  void LoadColor(bool local);

  // ---- The cloud copy ----

  /// The copy last downloaded, kept while the loading scene lives.
  GameData gameDataServer;
  std::optional<ColorRecord> colorServer;
  std::optional<AchievsRecord> achievsServer;
  std::optional<TasksRecord> tasksServer;
  std::optional<StageRecord> stageServer;
  std::optional<PartsRecord> partsServer;
  std::optional<DataRecord> upgradeServer;

  /// Builds the copy from the profile as it stands and sends it.
  void SaveGameProgress();
  /// What `SaveGameProgress` sends: the flat part of the profile.
  static GameData BuildGameData();
  /// Keeps a downloaded copy and writes it into the profile. A record it lacks (nothing)
  /// stores the empty text, which reads as no record.
  void LoadGameData(const GameData& gameData, const std::optional<ColorRecord>& loadColor,
                    const std::optional<AchievsRecord>& loadAchievs,
                    const std::optional<TasksRecord>& loadTasks,
                    const std::optional<StageRecord>& loadStage,
                    const std::optional<PartsRecord>& loadParts,
                    const std::optional<DataRecord>& loadData);
  void LoadGameProgress(bool inputPlayerID);

 private:
  template <class Record>
  static std::optional<Record> Read(std::string_view key);
  template <class Record>
  static void Store(std::string_view key, const Record& record);
  void LoadGameDataServer();
};
