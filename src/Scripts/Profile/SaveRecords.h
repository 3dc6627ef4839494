#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The six records of the profile, kept as JSON text in the preference store and carried as
/// they are by the cloud copy and the server: one compact object, one member per field, in
/// the order the fields are declared here. Each kind is a pair of classes with the same
/// fields: the Save class collects what is written, the Load class holds what was last read.

/// Upgrade levels of every car, one array per upgrade kind, indexed by car id.
struct DataRecord {
  std::vector<int> upMotor, upSuspension, upTire, upWD, upRotate, upStability, upDownForce,
      upBigTire, upTransmission, upFuel;

  /// Makes the ten arrays with `cars` elements each.
  void UpgradeInit(int cars);

  template <class Self, class F>
  static void Visit(Self& r, F&& f) {
    f("upMotor", r.upMotor);
    f("upSuspension", r.upSuspension);
    f("upTire", r.upTire);
    f("upWD", r.upWD);
    f("upRotate", r.upRotate);
    f("upStability", r.upStability);
    f("upDownForce", r.upDownForce);
    f("upBigTire", r.upBigTire);
    f("upTransmission", r.upTransmission);
    f("upFuel", r.upFuel);
  }
};
struct SaveData : DataRecord {};
struct LoadData : DataRecord {};

/// The level-target index of every stage, indexed by stage id.
struct StageRecord {
  std::vector<int> stage;

  /// Makes `stage` with `cars` elements (one per stage, despite the name).
  void UpgradeInit(int cars);

  template <class Self, class F>
  static void Visit(Self& r, F&& f) {
    f("stage", r.stage);
  }
};
struct SaveStage : StageRecord {};
struct LoadStage : StageRecord {};

/// Car parts of every car: the state of each slot (0 locked, 1 installed, 2 owned but removed)
/// and, in the arrays ending in L, its level 0-9; indexed by car id.
struct PartsRecord {
  std::vector<int> magnet, turbo, spoiler, nitro, coinT, rudder, wTire;
  std::vector<int> magnetL, turboL, spoilerL, nitroL, coinTL, rudderL, wTireL;

  /// Makes the fourteen arrays with one element per car.
  void PartsInit();

  template <class Self, class F>
  static void Visit(Self& r, F&& f) {
    f("magnet", r.magnet);
    f("turbo", r.turbo);
    f("spoiler", r.spoiler);
    f("nitro", r.nitro);
    f("coinT", r.coinT);
    f("rudder", r.rudder);
    f("wTire", r.wTire);
    f("magnetL", r.magnetL);
    f("turboL", r.turboL);
    f("spoilerL", r.spoilerL);
    f("nitroL", r.nitroL);
    f("coinTL", r.coinTL);
    f("rudderL", r.rudderL);
    f("wTireL", r.wTireL);
  }
};
struct SaveParts : PartsRecord {};
struct LoadParts : PartsRecord {};

/// The task kind of each of the three task slots; 99 once the slot's reward is paid.
struct TasksRecord {
  std::vector<int> taskKey = std::vector<int>(3, 0);

  template <class Self, class F>
  static void Visit(Self& r, F&& f) {
    f("taskKey", r.taskKey);
  }
};
struct SaveTasks : TasksRecord {};
struct LoadTasks : TasksRecord {};

/// The tier state 0-3 of every achievement in `achVal`; `achKey` is carried but never set.
struct AchievsRecord {
  std::vector<int> achKey = std::vector<int>(50, 0);
  std::vector<int> achVal = std::vector<int>(50, 0);

  template <class Self, class F>
  static void Visit(Self& r, F&& f) {
    f("achKey", r.achKey);
    f("achVal", r.achVal);
  }
};
struct SaveAchievs : AchievsRecord {};
struct LoadAchievs : AchievsRecord {};

/// The garage's ownership tables of paints, wheels, special wheels and driver items.
struct ColorRecord {
  std::vector<bool> carBody, wheel, wheelX, hat, headM, headF, bodyM, bodyF;

  template <class Self, class F>
  static void Visit(Self& r, F&& f) {
    f("carBody", r.carBody);
    f("wheel", r.wheel);
    f("wheelX", r.wheelX);
    f("hat", r.hat);
    f("headM", r.headM);
    f("headF", r.headF);
    f("bodyM", r.bodyM);
    f("bodyF", r.bodyF);
  }
};
struct SaveColor : ColorRecord {};
struct LoadColor : ColorRecord {};

/// The record as its compact JSON text.
std::string ToJson(const DataRecord& r);
std::string ToJson(const StageRecord& r);
std::string ToJson(const PartsRecord& r);
std::string ToJson(const TasksRecord& r);
std::string ToJson(const AchievsRecord& r);
std::string ToJson(const ColorRecord& r);

/// Reads a record from its text. A member that is missing reads as an empty array; text that
/// is not a JSON object, or a member of the wrong type, gives nothing.
template <class Record>
std::optional<Record> FromJson(std::string_view text);
