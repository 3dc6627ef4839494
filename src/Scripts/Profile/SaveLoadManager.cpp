/*
 * Moves the structured profile between live components and stored texts. A Save method updates its
 * save-side record, such as data, and passes it to Store; those called in a loop do so only when
 * the iteration index marks the end. A Load method gets a record from Read, completes short
 * tables, corrects the numbers, fills the load-side record such as dataLoad, and hands values to
 * the owning component if there is one. The repairs come before the hand-over because the copies
 * rely on the lengths. Outside the loading scene, PreLoad reads only parts and looks.
 */
#include "Scripts/Profile/SaveLoadManager.h"

#include <algorithm>

#include "Scripts/Garage/Garage.h"
#include "Scripts/Garage/Upgrade.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Progress/Achievements.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Tasks/Tasks.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"

namespace prefs = engine::prefs;

namespace {

constexpr int kLastCar = SaveLoadManager::kCars - 1;
constexpr int kFreshUpgradeLevel = 1;

bool InRange(int i, size_t size) { return i >= 0 && static_cast<size_t>(i) < size; }

// Grows a short stored array with the values a fresh profile has there.
template <class T, class Fresh>
void GrowTo(std::vector<T>& a, size_t size, Fresh fresh) {
  // Existing elements stay as they are and a longer array is not cut; fresh receives the element's
  // own index.
  for (size_t i = a.size(); i < size; ++i) a.push_back(fresh(i));
}

void GrowTo(std::vector<int>& a, size_t size, int fresh) {
  if (a.size() < size) a.resize(size, fresh);
}

void Clamp(std::vector<int>& a, int lowest, int highest) {
  for (int& v : a) v = std::clamp(v, lowest, highest);
}

}  // namespace

// A missing key, an empty text and an unreadable text all give nothing, but only the last is
// logged and kept. There is one kept copy per key, so a different unreadable text replaces the
// earlier one.
template <class Record>
std::optional<Record> SaveLoadManager::Read(std::string_view key) {
  if (!prefs::HasKey(key)) return std::nullopt;
  const std::string text = prefs::GetString(key);
  if (text.empty()) return std::nullopt;
  std::optional<Record> record = FromJson<Record>(text);
  if (!record && prefs::GetString(keys::Damaged(key)) != text) {
    // Losing the player's progress to one bad write is worse than a fresh record: keep the
    // text where the next save cannot reach it. Once it is kept, later reads stay quiet.
    engine::log::Error("The stored {} does not read; kept as {}", key, keys::Damaged(key));
    prefs::SetString(keys::Damaged(key), text);
    prefs::Save();
  }
  return record;
}

template <class Record>
void SaveLoadManager::Store(std::string_view key, const Record& record) {
  prefs::SetString(key, ToJson(record));
  prefs::Save();
}

void SaveLoadManager::OnStart() { PreLoad(startLoad); }

void SaveLoadManager::PreLoad(bool startLoadScene) {
  // The loading scene only starts the cloud restore, which belongs to the leaderboard; its
  // hand-over to the menu waits for that or gives up on its own.
  if (startLoadScene) {
    LoadGameProgress(false);
    return;
  }
  data.UpgradeInit(kCars);
  dataLoad.UpgradeInit(kCars);
  stage.UpgradeInit(qStage);
  stageLoad.UpgradeInit(qStage);
  parts.PartsInit();
  partsLoad.PartsInit();
  LoadParts(true);
  LoadColor(true);
}

// ---- Upgrade levels ----

void SaveLoadManager::SaveUpgrade(int iter, int carID, int valMotor, int valSusp, int valTire,
                                  int valWD, int valRot, int valStab, int valDF, int valBT,
                                  int valTrans, int valFuel) {
  // The order has to match DataRecord::Visit, since kind pairs the two by position: the third
  // table visited takes values[2], which is valTire.
  const std::array<int, Upgrade::kKinds> values{valMotor, valSusp, valTire, valWD,    valRot,
                                                valStab,  valDF,   valBT,   valTrans, valFuel};
  size_t kind = 0;
  DataRecord::Visit(data, [&](const char*, std::vector<int>& levels) {
    GrowTo(levels, kCars, 0);  // a write before start-up still stores every car
    if (InRange(carID, levels.size())) levels[carID] = values[kind];
    ++kind;
  });
  // With 32 cars the write happens at iter 31; earlier calls change only memory.
  if (iter == kLastCar) Store(keys::kData, data);
}

void SaveLoadManager::LoadData(bool /*local*/) {
  std::optional<DataRecord> record = Read<DataRecord>(keys::kData);
  if (!record) return;
  // Tables are completed to at least 32 cars, or more if the save-side record already has more, so
  // a car index is valid in each.
  const size_t cars = std::max<size_t>(data.upMotor.size(), kCars);
  DataRecord::Visit(*record, [&](const char*, std::vector<int>& levels) {
    GrowTo(levels, cars, kFreshUpgradeLevel);
    Clamp(levels, 0, Upgrade::kMaxLevel);
  });
  static_cast<DataRecord&>(dataLoad) = *record;
  if (!upgrade) return;
  upgrade->motor = record->upMotor;
  upgrade->suspension = record->upSuspension;
  upgrade->tire = record->upTire;
  upgrade->wd = record->upWD;
  upgrade->rotate = record->upRotate;
  upgrade->stability = record->upStability;
  upgrade->downForce = record->upDownForce;
  upgrade->bigTire = record->upBigTire;
  upgrade->transmission = record->upTransmission;
  upgrade->fuel = record->upFuel;
}

// ---- Stage targets ----

void SaveLoadManager::SaveStage(int iter, int s) {
  GrowTo(stage.stage, std::max(qStage, 0), 0);
  // An iter out of range changes no element. With qStage at 15, iter 14 triggers the write.
  if (InRange(iter, stage.stage.size())) stage.stage[iter] = s;
  if (iter + 1 == qStage) Store(keys::kStageLevel, stage);
}

void SaveLoadManager::LoadStage(bool /*local*/) {
  std::optional<StageRecord> record = Read<StageRecord>(keys::kStageLevel);
  if (!record) return;
  const int stages = std::max(qStage, 0);
  GrowTo(record->stage, stages, 0);
  // A target past the end of the ladder would read beyond it: hold it at the last target.
  const int ladder = gameManager ? static_cast<int>(gameManager->targetDistance.size()) : 0;
  // With six targets a stored 9 becomes 5; with no ladder to compare against, only negative values
  // are corrected.
  for (int& level : record->stage) {
    level = std::max(level, 0);
    if (ladder > 0) level = std::min(level, ladder - 1);
  }
  stageLoad.stage = record->stage;
  if (!gameManager) return;
  std::vector<int>& cur = gameManager->curTargetDistance;
  // Both sides must hold the full stage count before copy_n, which checks no bounds: the record
  // was grown above, and cur is grown here.
  if (static_cast<int>(cur.size()) < stages) cur.resize(stages, 0);
  std::copy_n(record->stage.begin(), stages, cur.begin());
}

// ---- Car parts ----

void SaveLoadManager::SaveParts(int iter, int carID, const std::array<int, 7>& ex,
                                const std::array<int, 7>& lvl) {
  // Counts tables in visiting order: 0 to 6 take the states in ex, 7 to 13 the levels in lvl, so
  // field 9 takes lvl[2].
  size_t field = 0;
  PartsRecord::Visit(parts, [&](const char*, std::vector<int>& a) {
    GrowTo(a, kCars, Garage::kPartLocked);
    const int value = field < ex.size() ? ex[field] : lvl[field - ex.size()];
    if (InRange(carID, a.size())) a[carID] = value;
    ++field;
  });
  // The write waits for the call whose iter is one past carID.
  if (iter == carID + 1) Store(keys::kDataParts, parts);
}

void SaveLoadManager::LoadParts(bool /*local*/) {
  std::optional<PartsRecord> record = Read<PartsRecord>(keys::kDataParts);
  if (record) {
    size_t field = 0;
    PartsRecord::Visit(*record, [&](const char*, std::vector<int>& a) {
      GrowTo(a, kCars, Garage::kPartLocked);
      // States and levels have different upper bounds, so the slot count decides which applies;
      // this relies on Visit giving the state tables first.
      if (field < Garage::kPartSlots)
        Clamp(a, 0, Garage::kPartStates - 1);
      else
        Clamp(a, 0, Garage::kPartLevels - 1);
      ++field;
    });
    static_cast<PartsRecord&>(partsLoad) = *record;
  }
  if (!gar) return;
  // Appends one pair per car, so exPart must be empty beforehand for its index to be the car's.
  // Without a record the pairs hold zeros.
  for (int car = 0; car < kCars; ++car) {
    Garage::PartPair pair{};
    if (record) {
      const PartsRecord& r = *record;
      pair.first = {r.magnet[car], r.turbo[car],  r.spoiler[car], r.nitro[car],
                    r.coinT[car],  r.rudder[car], r.wTire[car]};
      pair.second = {r.magnetL[car], r.turboL[car],  r.spoilerL[car], r.nitroL[car],
                     r.coinTL[car],  r.rudderL[car], r.wTireL[car]};
    }
    gar->exPart.push_back(pair);
  }
}

// ---- Tasks ----

void SaveLoadManager::SaveTasks(int id, int val) {
  if (InRange(id, tasks.taskKey.size())) tasks.taskKey[id] = val;
  Store(keys::kDataTasks, tasks);
}

void SaveLoadManager::LoadTasks(bool /*local*/) {
  std::optional<TasksRecord> record = Read<TasksRecord>(keys::kDataTasks);
  if (!record) return;
  std::vector<int>& keysRead = record->taskKey;
  // Slots missing from a short record take the running Tasks value, or kDone when there is no
  // instance, and then pass the same validity step as stored ones.
  for (size_t slot = keysRead.size(); slot < Tasks::kSlots; ++slot)
    keysRead.push_back(Tasks::instance ? Tasks::instance->rand[slot] : Tasks::kDone);
  for (int& v : keysRead) v = Tasks::ValidSlotState(v);
  tasksLoad.taskKey = keysRead;
  if (!Tasks::instance) return;
  std::copy_n(keysRead.begin(), Tasks::kSlots, Tasks::instance->rand.begin());
}

// ---- Achievements ----

void SaveLoadManager::SaveAchiev(int id, int val, int iter) {
  if (InRange(id, achievs.achVal.size())) achievs.achVal[id] = val;
  if (iter == id + 1) Store(keys::kDataAchievs, achievs);
}

void SaveLoadManager::LoadAchievs(bool /*local*/) {
  std::optional<AchievsRecord> record = Read<AchievsRecord>(keys::kDataAchievs);
  if (record) {
    GrowTo(record->achKey, Achievements::kStored, 0);
    GrowTo(record->achVal, Achievements::kStored, 0);
    Clamp(record->achVal, 0, Achievements::kTiers - 1);
    static_cast<AchievsRecord&>(achievsLoad) = *record;
  }
  if (!achCollection) return;
  const std::vector<AchievClass>& list = achCollection->achievements;
  std::vector<Achievements::Entry>& entries = achCollection->achievs;
  // Entries are rebuilt from the list, so achievements must be filled before this runs; repeated
  // loads do not pile up entries.
  entries.clear();
  // The shorter length bounds the loop, so neither the list nor the record is overrun. With no
  // record the whole list gets tier 0.
  const size_t count = record ? std::min(list.size(), record->achVal.size()) : list.size();
  for (size_t i = 0; i < count; ++i) entries.emplace_back(&list[i], record ? record->achVal[i] : 0);
}

// ---- Owned looks ----

void SaveLoadManager::SaveColor(const std::vector<bool>& carBody, const std::vector<bool>& wheel,
                                const std::vector<bool>& wheelX, const std::vector<bool>& hat,
                                const std::vector<bool>& headM, const std::vector<bool>& bodyM,
                                const std::vector<bool>& headF, const std::vector<bool>& bodyF) {
  // Tables arrive whole, so one call replaces the full record and writes it.
  color.carBody = carBody;
  color.wheel = wheel;
  color.wheelX = wheelX;
  color.hat = hat;
  color.headM = headM;
  color.headF = headF;
  color.bodyM = bodyM;
  color.bodyF = bodyF;
  Store(keys::kDataColor, color);
}

void SaveLoadManager::LoadColor(bool /*local*/) {
  std::optional<ColorRecord> record = Read<ColorRecord>(keys::kDataColor);
  ColorRecord fresh;
  // The table references need something to bind to when nothing was stored; fresh serves for that
  // and is not copied out.
  ColorRecord& r = record ? *record : fresh;
  Garage* g = gar.Get();
  struct Table {
    std::vector<bool>& stored;
    std::vector<bool>* garage;  ///< unset without a garage
    size_t length;              ///< the garage's length, which a short stored table grows to
    bool (*fresh)(size_t);
  };
  auto table = [g](std::vector<bool>& stored, std::vector<bool> Garage::*field, size_t length,
                   bool (*freshValue)(size_t)) {
    // The garage's own length wins over the constant when a garage is attached, so short tables
    // are completed to match it.
    std::vector<bool>* garage = g ? &(g->*field) : nullptr;
    return Table{stored, garage, garage ? garage->size() : length, freshValue};
  };
  const std::array<Table, 8> tables{
      table(r.carBody, &Garage::carColors, Garage::kCarColorsLength, Garage::FreshCarColor),
      table(r.wheel, &Garage::wheelColors, Garage::kWheelColorsLength, Garage::FreshWheelColor),
      table(r.wheelX, &Garage::wheelsXColors, Garage::kWheelsXColorsLength,
            Garage::FreshWheelXColor),
      table(r.hat, &Garage::hatColors, Garage::kHatColorsLength, Garage::FreshDriverItem),
      table(r.headM, &Garage::headMaleColors, Garage::kHeadColorsLength, Garage::FreshDriverItem),
      table(r.headF, &Garage::headFemaleColors, Garage::kHeadColorsLength, Garage::FreshDriverItem),
      table(r.bodyM, &Garage::bodyMaleColors, Garage::kBodyColorsLength, Garage::FreshDriverItem),
      table(r.bodyF, &Garage::bodyFemaleColors, Garage::kBodyColorsLength, Garage::FreshDriverItem),
  };
  for (const Table& t : tables) {
    if (record) {
      // A short stored table is completed with what a fresh profile owns there.
      GrowTo(t.stored, t.length, t.fresh);
      if (t.garage) *t.garage = t.stored;
    } else if (t.garage) {
      // With no record the garage keeps its table lengths and is filled with fresh ownership.
      for (size_t i = 0; i < t.garage->size(); ++i) (*t.garage)[i] = t.fresh(i);
    }
  }
  // Comes after the loop because t.stored refers into the record, so colorLoad receives the
  // completed tables.
  if (record) static_cast<ColorRecord&>(colorLoad) = *record;
}
