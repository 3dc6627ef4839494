/*
 * Checks how the profile manager moves upgrade levels, parts, colours, stages, tasks and
 * achievement tiers between JSON records in the store and the live objects. Its start-up, or a
 * direct PreLoad call, fills the garage tables, and the separate Load calls hand the other records
 * to their owners. Save calls that run in a loop gather values in memory and write only at the
 * last element. Since the tests read and write raw JSON under the keys, they also fix the stored
 * format, with short, out-of-range and damaged records among the cases.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "Scripts/Profile/Keys.h"
#include "platform/services/Log.h"

namespace prefs = engine::prefs;

namespace {

// A stored int array of `n` copies of `v`, as JSON.
std::string Array(int n, int v) {
  // The comma goes before every element but the first, so Array(3, 4) gives [4,4,4] and a count of
  // 0 gives [].
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string(v);
  return s + "]";
}

// Builds a whole upgrade record in which neighbouring kinds differ, so that mixed-up fields show.
// Level 3 gives 3, 4, 5, 6, 7 and then 3 again; kinds five places apart, such as upMotor and
// upStability, share a value.
std::string DataOfCars(int cars, int level) {
  std::string s = "{";
  const char* names[] = {"upMotor",     "upSuspension", "upTire",    "upWD",           "upRotate",
                         "upStability", "upDownForce",  "upBigTire", "upTransmission", "upFuel"};
  for (int k = 0; k < 10; ++k)
    s += std::string(k ? "," : "") + "\"" + names[k] + "\":" + Array(cars, level + k % 5);
  return s + "}";
}

using SaveLoadManagerTest = ProfileTest;

TEST_F(SaveLoadManagerTest, FreshProfileGetsLockedPartsFirstLooksAndTierZero) {
  SaveLoadManager& m = Manager();
  // Values that no default would produce. With nothing stored, the Load calls below must leave
  // them, and the task numbers, as they are.
  upgrade->motor = {4, 4};
  game->curTargetDistance = {2, 3};
  Tasks& tasks = S().Create("tasks").Add<Tasks>();
  tasks.rand = {1, 2, 3};

  Frame();  // the manager's start-up, and the task screen takes its instance
  ASSERT_EQ(garage->exPart.size(), 32u);
  for (const auto& [states, levels] : garage->exPart) {
    EXPECT_EQ(states, Garage::PartRow{});
    EXPECT_EQ(levels, Garage::PartRow{});
  }
  // 32 cars with ten paints each, where only the first paint of a car (0, 10, 20 and so on) is
  // open. The wheel table works the same way in steps of eight: 32 * 8 = 256.
  ASSERT_EQ(garage->carColors.size(), 320u);
  for (size_t i = 0; i < garage->carColors.size(); ++i)
    EXPECT_EQ(garage->carColors[i], i % 10 == 0);
  ASSERT_EQ(garage->wheelColors.size(), 256u);
  for (size_t i = 0; i < garage->wheelColors.size(); ++i)
    EXPECT_EQ(garage->wheelColors[i], i % 8 == 0);
  EXPECT_EQ(std::count(garage->wheelsXColors.begin(), garage->wheelsXColors.end(), true), 0);
  for (const auto* table : {&garage->hatColors, &garage->headMaleColors, &garage->headFemaleColors,
                            &garage->bodyMaleColors, &garage->bodyFemaleColors}) {
    // A true first element together with a count of one means that the rest of the table is false.
    EXPECT_TRUE((*table)[0]);
    EXPECT_EQ(std::count(table->begin(), table->end(), true), 1);
  }

  m.LoadAchievs(true);
  ASSERT_EQ(achievements->achievs.size(), 50u);
  for (size_t i = 0; i < 50; ++i) {
    // Each pair points into the achievements vector itself, so resizing that vector would leave
    // these pointers dangling until the next load.
    EXPECT_EQ(achievements->achievs[i].first, &achievements->achievements[i]);
    EXPECT_EQ(achievements->achievs[i].second, 0);
  }

  m.LoadData(true);
  m.LoadStage(true);
  m.LoadTasks(true);
  EXPECT_EQ(upgrade->motor, (std::vector<int>{4, 4}));
  EXPECT_EQ(game->curTargetDistance, (std::vector<int>{2, 3}));
  EXPECT_EQ(tasks.rand, (std::array<int, 3>{1, 2, 3}));
  // Loading must not create these two records; a fresh profile has no such entry until something
  // is saved.
  EXPECT_FALSE(prefs::HasKey(keys::kData));
  EXPECT_FALSE(prefs::HasKey(keys::kDataColor));
}

TEST_F(SaveLoadManagerTest, ShortRecordsGrowWithFreshValues) {
  SaveLoadManager& m = Manager();
  m.PreLoad(false);

  prefs::SetString(keys::kData, DataOfCars(20, 3));
  m.LoadData(true);
  const std::vector<int>* kinds[] = {
      &upgrade->motor,        &upgrade->suspension, &upgrade->tire,      &upgrade->wd,
      &upgrade->rotate,       &upgrade->stability,  &upgrade->downForce, &upgrade->bigTire,
      &upgrade->transmission, &upgrade->fuel};
  for (int k = 0; k < 10; ++k) {
    ASSERT_EQ(kinds[k]->size(), 32u) << k;
    // Cars 0 to 19 keep what was stored and the 12 missing ones get level 1. For kind 3, car 19
    // reads 3 + 3 = 6 and car 20 reads 1.
    for (int car = 0; car < 32; ++car) EXPECT_EQ((*kinds[k])[car], car < 20 ? 3 + k % 5 : 1) << k;
  }
  EXPECT_EQ(m.dataLoad.upFuel, upgrade->fuel);

  // Stages grow with 0, not 1: ten stored values and five zeros make the expected 15.
  prefs::SetString(keys::kStageLevel, "{\"stage\":" + Array(10, 4) + "}");
  m.LoadStage(true);
  const std::vector<int> expected{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0};
  EXPECT_EQ(m.stageLoad.stage, expected);
  EXPECT_EQ(game->curTargetDistance, expected);
}

TEST_F(SaveLoadManagerTest, LoopedRecordsAreStoredOnlyAtTheirLastElement) {
  SaveLoadManager& m = Manager();
  m.PreLoad(false);

  // Index 14 is the last of the 15 stages and the only one that triggers the write. A caller that
  // stops its loop early leaves nothing in the store.
  for (int s = 0; s < 14; ++s) m.SaveStage(s, s % 3);
  EXPECT_FALSE(prefs::HasKey(keys::kStageLevel));
  m.SaveStage(14, 7);
  EXPECT_EQ(prefs::GetString(keys::kStageLevel), R"({"stage":[0,1,2,0,1,2,0,1,2,0,1,2,0,1,7]})");

  for (int car = 0; car < 31; ++car) m.SaveUpgrade(car, car, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1);
  EXPECT_FALSE(prefs::HasKey(keys::kData));
  m.SaveUpgrade(31, 31, 5, 1, 1, 1, 1, 1, 1, 1, 1, 1);
  const std::string stored = prefs::GetString(keys::kData);
  // Array(31, 2) ends in a bracket; turning it into a comma lets the last car's 5 follow. The
  // stored text is cut at its first bracket, so only the first kind is compared.
  std::string motor = Array(31, 2);
  motor.back() = ',';
  EXPECT_EQ(stored.substr(0, stored.find(']') + 1), "{\"upMotor\":" + motor + "5]");

  // Only columns 0 and 5 are set. They come back below as magnet and rudderL, which ties the
  // column order to the field names.
  const Garage::PartRow states{1, 0, 0, 0, 0, 2, 0}, levels{3, 0, 0, 0, 0, 9, 0};
  // The first argument is the number of cars and the second the index, so the write comes when the
  // index reaches 32 - 1 = 31.
  for (int car = 0; car < 31; ++car) m.SaveParts(32, car, states, levels);
  EXPECT_FALSE(prefs::HasKey(keys::kDataParts));
  m.SaveParts(32, 31, states, levels);
  const auto parts = FromJson<PartsRecord>(prefs::GetString(keys::kDataParts));
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->magnet, std::vector<int>(32, 1));
  EXPECT_EQ(parts->rudderL, std::vector<int>(32, 9));

  // Task and colour records are stored on every call.
  m.SaveTasks(0, 4);
  EXPECT_EQ(prefs::GetString(keys::kDataTasks), R"({"taskKey":[4,0,0]})");
  // The sixth argument is stored as bodyM and the seventh as headF, the other way round from the
  // JSON. Their different values, {false} and {true, true}, make a swap visible.
  m.SaveColor({true}, {false}, {}, {true}, {true}, {false}, {true, true}, {});
  EXPECT_EQ(prefs::GetString(keys::kDataColor),
            R"({"carBody":[true],"wheel":[false],"wheelX":[],"hat":[true],"headM":[true],)"
            R"("headF":[true,true],"bodyM":[false],"bodyF":[]})");
}

TEST_F(SaveLoadManagerTest, WritesBeforeStartUpStillStoreWholeRecords) {
  SaveLoadManager& m = Manager();
  // No frame and no PreLoad has run, so the save itself has to bring the record to its full 15
  // stages before writing the last one.
  m.SaveStage(14, 3);
  EXPECT_EQ(prefs::GetString(keys::kStageLevel), R"({"stage":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,3]})");
  // The first argument is 31 and the second 0, and the record is stored, so the first one decides
  // when to write.
  m.SaveUpgrade(31, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
  const auto data = FromJson<DataRecord>(prefs::GetString(keys::kData));
  ASSERT_TRUE(data);
  EXPECT_EQ(data->upFuel.size(), 32u);
  EXPECT_EQ(data->upFuel[0], 1);
  // With a count of 1, index 0 is already the last and this single call stores. The record must
  // still cover 32 cars.
  m.SaveParts(1, 0, {1, 1, 1, 1, 1, 1, 1}, {});
  const auto parts = FromJson<PartsRecord>(prefs::GetString(keys::kDataParts));
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->wTire.size(), 32u);
}

TEST_F(SaveLoadManagerTest, AchievementRecordIgnoresIdsPastFiftyAndNeverGrowsTheList) {
  SaveLoadManager& m = Manager();
  // Id 3 is not the last of 60, so its tier 2 waits in memory and reaches the store with the call
  // for id 50.
  m.SaveAchiev(3, 2, 60);
  EXPECT_FALSE(prefs::HasKey(keys::kDataAchievs));
  m.SaveAchiev(50, 3, 51);  // nothing to set, but the last call of a loop still stores
  const auto stored = FromJson<AchievsRecord>(prefs::GetString(keys::kDataAchievs));
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->achVal.size(), 50u);
  EXPECT_EQ(stored->achVal[3], 2);
  EXPECT_EQ(std::count(stored->achVal.begin(), stored->achVal.end(), 0), 49);

  // Each load has to rebuild the list. If it appended, five loads would leave 250 pairs.
  for (int i = 0; i < 5; ++i) m.LoadAchievs(true);
  ASSERT_EQ(achievements->achievs.size(), 50u);
  EXPECT_EQ(achievements->achievs[3].second, 2);
  prefs::SetString(keys::kDataAchievs, "");
  m.LoadAchievs(true);
  EXPECT_EQ(achievements->achievs.size(), 50u);
}

TEST_F(SaveLoadManagerTest, PartsRecordWithoutRudderGetsZerosAndFillsTheGarageInCarOrder) {
  SaveLoadManager& m = Manager();
  std::string text = "{";
  // Neither rudder list is among these names. The comma test looks at the text length because only
  // the opening brace is there before the first name.
  for (const char* name : {"magnet", "turbo", "spoiler", "nitro", "coinT", "wTire", "magnetL",
                           "turboL", "spoilerL", "nitroL", "coinTL", "wTireL"})
    text += std::string(text.size() > 1 ? "," : "") + "\"" + name + "\":" + Array(32, 1);
  prefs::SetString(keys::kDataParts, text + "}");
  m.PreLoad(false);
  ASSERT_EQ(garage->exPart.size(), 32u);
  // The 0 in column 5 is the absent rudder; the six stored kinds fill the other columns.
  EXPECT_EQ(garage->exPart[31].first, (Garage::PartRow{1, 1, 1, 1, 1, 0, 1}));
  EXPECT_EQ(garage->exPart[31].second, (Garage::PartRow{1, 1, 1, 1, 1, 0, 1}));
  EXPECT_EQ(m.partsLoad.rudderL, std::vector<int>(32, 0));
}

TEST_F(SaveLoadManagerTest, StoredColoursReplaceTheTablesAndShortOnesAreCompleted) {
  SaveLoadManager& m = Manager();
  prefs::SetString(keys::kDataColor,
                   R"({"carBody":[false,true],"wheel":[true],"wheelX":[],"hat":[false,false,true],)"
                   R"("headM":[true],"headF":[true],"bodyM":[true],"bodyF":[true]})");
  m.PreLoad(false);
  ASSERT_EQ(garage->carColors.size(), 320u);
  EXPECT_FALSE(garage->carColors[0]);  // what was stored wins over the fresh value
  EXPECT_TRUE(garage->carColors[1]);
  EXPECT_TRUE(garage->carColors[10]);  // grown with each car's first paint
  EXPECT_FALSE(garage->carColors[11]);
  // Only one wheel was stored, so index 8, the first wheel of the second car, comes from the fresh
  // values.
  EXPECT_TRUE(garage->wheelColors[8]);
  EXPECT_EQ(garage->wheelsXColors, std::vector<bool>(200, false));
  // The stored false stays, although a fresh hat table opens its first entry; only the places
  // after the third are filled in, up to 100.
  EXPECT_FALSE(garage->hatColors[0]);
  EXPECT_TRUE(garage->hatColors[2]);
  EXPECT_EQ(garage->hatColors.size(), 100u);
  EXPECT_EQ(m.colorLoad.carBody, garage->carColors);
}

TEST_F(SaveLoadManagerTest, ValuesOutsideTheirRangeReadAsTheNearestValidOne) {
  SaveLoadManager& m = Manager();
  Tasks& tasks = S().Create("tasks").Add<Tasks>();
  // Three distances make 0 to 2 the valid stages, so the stored 40 reads as 2 and the -2 as 0.
  game->targetDistance = {500, 1000, 2000};
  std::string parts = "{\"magnet\":" + Array(32, 7) + ",\"magnetL\":" + Array(32, -3) +
                      ",\"turboL\":" + Array(32, 12) + "}";
  prefs::SetString(keys::kDataParts, parts);
  prefs::SetString(keys::kDataTasks, R"({"taskKey":[42,-1,99]})");
  prefs::SetString(keys::kDataAchievs, "{\"achVal\":" + Array(50, 9) + "}");
  prefs::SetString(keys::kStageLevel, R"({"stage":[-2,1,40]})");
  prefs::SetString(keys::kData, DataOfCars(32, 90));

  Frame();
  m.LoadTasks(true);
  m.LoadAchievs(true);
  m.LoadStage(true);
  m.LoadData(true);
  // The stored state 7 comes down to kPartRemoved, the level -3 comes up to 0 and the level 12
  // comes down to 9.
  EXPECT_EQ(garage->exPart[0].first[0], Garage::kPartRemoved);
  EXPECT_EQ(garage->exPart[0].second[0], 0);
  EXPECT_EQ(garage->exPart[0].second[1], 9);
  // 42 comes down to 5 and -1 up to 0, while 99 gives kDone.
  EXPECT_EQ(tasks.rand, (std::array<int, 3>{5, 0, Tasks::kDone}));
  EXPECT_EQ(achievements->achievs[0].second, 3);
  EXPECT_EQ(game->curTargetDistance[0], 0);
  EXPECT_EQ(game->curTargetDistance[1], 1);
  EXPECT_EQ(game->curTargetDistance[2], 2);
  EXPECT_EQ(upgrade->motor[0], Upgrade::kMaxLevel);
}

TEST_F(SaveLoadManagerTest, DamagedRecordReadsAsNoneAndIsKeptAside) {
  std::vector<std::string> errors;
  engine::log::SetListener([&](engine::log::Level level, std::string_view text) {
    if (level == engine::log::Level::Error) errors.emplace_back(text);
  });
  struct Case {
    std::string_view key;
    std::string text;
  };
  // Each record is damaged differently: text cut short, an array in place of an object, a string
  // in place of a list, a fraction, text that is not JSON, and numbers in place of booleans.
  const Case cases[] = {
      {keys::kData, "{\"upMotor\":[3,3"},        {keys::kStageLevel, "[1,2,3]"},
      {keys::kDataParts, R"({"magnet":"all"})"}, {keys::kDataTasks, R"({"taskKey":[1.5]})"},
      {keys::kDataAchievs, "garbage"},           {keys::kDataColor, R"({"hat":[1,0]})"},
  };
  SaveLoadManager& m = Manager();
  Tasks& tasks = S().Create("tasks").Add<Tasks>();
  // Marks that must survive the loads, since a damaged record has to act like an absent one and
  // leave the live values alone.
  tasks.rand = {1, 2, 3};
  upgrade->motor = {6};
  game->curTargetDistance = {5};
  for (const Case& c : cases) prefs::SetString(c.key, c.text);

  Frame();
  m.LoadData(true);
  m.LoadStage(true);
  m.LoadTasks(true);
  m.LoadAchievs(true);
  EXPECT_EQ(upgrade->motor, std::vector<int>{6});
  EXPECT_EQ(game->curTargetDistance, std::vector<int>{5});
  EXPECT_EQ(tasks.rand, (std::array<int, 3>{1, 2, 3}));
  EXPECT_EQ(garage->exPart[0].first, Garage::PartRow{});
  EXPECT_TRUE(garage->hatColors[0]);
  EXPECT_EQ(achievements->achievs[0].second, 0);
  for (const Case& c : cases) EXPECT_EQ(prefs::GetString(keys::Damaged(c.key)), c.text) << c.key;
  // One error for each of the six entries, so a damaged record is reported once and not again by a
  // later load.
  EXPECT_EQ(errors.size(), 6u);

  // The next write replaces the entry; the damaged copy stays.
  m.SaveTasks(0, 2);
  EXPECT_EQ(prefs::GetString(keys::Damaged(keys::kDataTasks)), R"({"taskKey":[1.5]})");
  // The listener refers to the local `errors`, so it has to be removed before that vector goes out
  // of scope.
  engine::log::SetListener(nullptr);
}

}  // namespace
