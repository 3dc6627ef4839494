/*
 * Holds the fixed texts under which values are stored, plus helpers that build a full key or bring
 * a stored index into range. Some texts are complete keys and others are prefixes for Indexed; the
 * type does not tell them apart, so the caller has to choose rightly. A constant may be renamed
 * freely, but changing its text leaves values stored under the old one unread. ClampIndex maps 40
 * of 32 to 31 and gives 0 for an empty range, so an empty table still needs its own check.
 */
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

/// Every preference key of the profile, spelled once. Indexed keys are a prefix followed
/// directly by a decimal index: `Indexed(kBCar, 5)` is "BCar5".
namespace keys {

// Resources reads both balances at start and writes each one back whenever it changes.
inline constexpr std::string_view kTotalMoney = "TotalMoney";
inline constexpr std::string_view kTotalGems = "TotalGems";
inline constexpr std::string_view kLanguage = "Language";
inline constexpr std::string_view kSound = "Sound";
inline constexpr std::string_view kMusic = "Music";
// Upgrade levels for the whole set of cars sit in this one entry as a single text; SaveLoadManager
// writes it after the last car.
inline constexpr std::string_view kData = "Data";
// One entry holds the stage targets together, so no index is appended.
inline constexpr std::string_view kStageLevel = "StageLevel";
// Part states and levels share this entry: seven state tables come first, then seven level tables,
// each indexed by car.
inline constexpr std::string_view kDataParts = "DataParts";
inline constexpr std::string_view kDataTasks = "DataTasks";
inline constexpr std::string_view kDataAchievs = "DataAchievs";
inline constexpr std::string_view kDataColor = "DataColor";
inline constexpr std::string_view kPackStore = "PackStore";
inline constexpr std::string_view kNoAds = "NoAds";
inline constexpr std::string_view kUnLimitFuel = "UnLimitFuel";
inline constexpr std::string_view kX2Money = "X2Money";
inline constexpr std::string_view kGameCount = "GameCount";
inline constexpr std::string_view kCountAd = "CountAd";
inline constexpr std::string_view kDistancePoints = "DistancePoints";
inline constexpr std::string_view kRecordDistance = "RecordDistance";
inline constexpr std::string_view kTrialRecord = "TrialRecord";
inline constexpr std::string_view kTrialCarRecord = "TrialCarRecord";
inline constexpr std::string_view kBCar = "BCar";
inline constexpr std::string_view kBStage = "BStage";
inline constexpr std::string_view kCar = "Car";
inline constexpr std::string_view kStage = "Stage";
inline constexpr std::string_view kTrial = "Trial";
inline constexpr std::string_view kOrderDone = "OrderDone";
/// "OrderPaid" + 15, 50 or 100: the rate reward of that tier was paid.
inline constexpr std::string_view kOrderPaid = "OrderPaid";
inline constexpr std::string_view kMission = "Mission";
inline constexpr std::string_view kScenario = "Scenario";
inline constexpr std::string_view kFuelCount = "FuelCount";
inline constexpr std::string_view kFuelTime = "FuelTime";
inline constexpr std::string_view kGarage = "Garage";
inline constexpr std::string_view kGender = "Gender";
inline constexpr std::string_view kHat = "Hat";
inline constexpr std::string_view kHeadMale = "HeadMale";
inline constexpr std::string_view kHeadFemale = "HeadFemale";
inline constexpr std::string_view kBodyMale = "BodyMale";
inline constexpr std::string_view kBodyFemale = "BodyFemale";
inline constexpr std::string_view kCarBody = "CarBody";
inline constexpr std::string_view kWheel = "Wheel";
inline constexpr std::string_view kCarPart = "CarPart";
// Prefix for an achievement's running count; coins spent are read from "Achiev17".
inline constexpr std::string_view kAchiev = "Achiev";
inline constexpr std::string_view kAchievements = "Achievements";
inline constexpr std::string_view kTotalAchievs = "TotalAchievs";
inline constexpr std::string_view kTotalAchievCount = "TotalAchievCount";
// Prefix whose index is a task kind plus one: "Task3" holds coin progress and "Task5" gem
// progress.
inline constexpr std::string_view kTask = "Task";
inline constexpr std::string_view kTaskCheck = "TaskCheck";
inline constexpr std::string_view kTasksExist = "TasksExist";
inline constexpr std::string_view kNewTasks = "NewTasks";
inline constexpr std::string_view kChangeTask = "ChangeTask";
inline constexpr std::string_view kTaskChange = "TaskChange";
inline constexpr std::string_view kRewardTask = "RewardTask";
inline constexpr std::string_view kTimeReward = "TimeReward";
inline constexpr std::string_view kTimeChange = "TimeChange";
inline constexpr std::string_view kStartTime = "StartTime";
inline constexpr std::string_view kPlayerID = "PlayerID";
inline constexpr std::string_view kPlayerName = "PlayerName";
inline constexpr std::string_view kPlayerFlag = "PlayerFlag";
inline constexpr std::string_view kCountry = "Country";
inline constexpr std::string_view kProfile = "Profile";
inline constexpr std::string_view kCarFree1 = "CarFree1";
inline constexpr std::string_view kCarFree2 = "CarFree2";
inline constexpr std::string_view kTestCar = "TestCar";

/// Where a stored record that does not read is kept before anything overwrites it:
/// "Data" → "Data.damaged".
inline std::string Damaged(std::string_view key) { return std::string(key) + ".damaged"; }

/// "BCar" + 5 → "BCar5".
inline std::string Indexed(std::string_view prefix, int index) {
  // No separator or padding is added, so a prefix that ends in a digit would be ambiguous:
  // "CarFree1" with 2 gives "CarFree12".
  return std::string(prefix) + std::to_string(index);
}

/// A stored index outside [0, count) is read as the nearest valid one.
inline int ClampIndex(int value, int count) { return std::clamp(value, 0, std::max(count - 1, 0)); }

}  // namespace keys
