/*
 * Pins the text form of the save records: ToJson of a filled struct must match a literal string
 * character for character, and FromJson must bring the values back, accept a missing member and
 * refuse a wrong shape. The records live in memory only, with no store or scene, so the tests do
 * not depend on each other. Renaming, reordering or retyping a member changes the text and fails
 * the first test.
 */
#include "Scripts/Profile/SaveRecords.h"

#include <gtest/gtest.h>

namespace {

TEST(SaveRecords, AreCompactJsonWithMembersInDeclarationOrder) {
  SaveData data;
  // UpgradeInit(2) gives each list two zeros, so the eight lists not set below print as [0,0]
  // rather than [].
  data.UpgradeInit(2);
  data.upMotor = {3, 1};
  data.upFuel = {1, 10};
  EXPECT_EQ(ToJson(data),
            R"({"upMotor":[3,1],"upSuspension":[0,0],"upTire":[0,0],"upWD":[0,0],)"
            R"("upRotate":[0,0],"upStability":[0,0],"upDownForce":[0,0],"upBigTire":[0,0],)"
            R"("upTransmission":[0,0],"upFuel":[1,10]})");

  SaveStage stage;
  stage.stage = {4, 0, 12};
  EXPECT_EQ(ToJson(stage), R"({"stage":[4,0,12]})");

  SaveParts parts;
  parts.magnet = {1};
  parts.turbo = {2};
  parts.spoiler = {0};
  parts.nitro = {1};
  parts.coinT = {0};
  parts.rudder = {2};
  parts.wTire = {1};
  parts.magnetL = {9};
  parts.turboL = {0};
  parts.spoilerL = {3};
  parts.nitroL = {0};
  parts.coinTL = {0};
  parts.rudderL = {5};
  parts.wTireL = {1};
  EXPECT_EQ(ToJson(parts),
            R"({"magnet":[1],"turbo":[2],"spoiler":[0],"nitro":[1],"coinT":[0],"rudder":[2],)"
            R"("wTire":[1],"magnetL":[9],"turboL":[0],"spoilerL":[3],"nitroL":[0],"coinTL":[0],)"
            R"("rudderL":[5],"wTireL":[1]})");

  SaveTasks tasks;
  tasks.taskKey = {2, 99, 0};
  EXPECT_EQ(ToJson(tasks), R"({"taskKey":[2,99,0]})");

  SaveAchievs achievs;
  achievs.achKey = {0, 0};
  achievs.achVal = {3, 1};
  EXPECT_EQ(ToJson(achievs), R"({"achKey":[0,0],"achVal":[3,1]})");

  SaveColor color;
  color.carBody = {true, false};
  color.wheel = {true};
  color.wheelX = {false};
  color.hat = {true, true};
  color.headM = {true};
  color.headF = {false, true};
  color.bodyM = {true};
  // An empty list must still be written, as [], and not dropped from the text.
  color.bodyF = {};
  EXPECT_EQ(ToJson(color),
            R"({"carBody":[true,false],"wheel":[true],"wheelX":[false],"hat":[true,true],)"
            R"("headM":[true],"headF":[false,true],"bodyM":[true],"bodyF":[]})");
}

TEST(SaveRecords, ReadBackWhatWasWrittenAndRefuseTextOfAnotherShape) {
  SaveAchievs achievs;
  // The entry is assigned without sizing the list, so a default SaveAchievs must already hold at
  // least eight.
  achievs.achVal[7] = 2;
  const auto back = FromJson<AchievsRecord>(ToJson(achievs));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->achVal, achievs.achVal);
  EXPECT_EQ(back->achKey, achievs.achKey);

  // A member missing from the text reads as empty, so the loader can grow it.
  const auto partial = FromJson<StageRecord>(R"({"other":[1]})");
  ASSERT_TRUE(partial);
  EXPECT_TRUE(partial->stage.empty());

  // Numbers beyond int are held at its ends rather than wrapped.
  const auto huge = FromJson<StageRecord>(R"({"stage":[99999999999,-99999999999]})");
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->stage,
            (std::vector<int>{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}));

  // In turn: no text, an unclosed object, an array and a null at the top, a number in place of the
  // list, then a fraction, a boolean and a string as list items.
  for (const char* bad : {"", "{", "[1,2]", "null", R"({"stage":3})", R"({"stage":[1.5]})",
                          R"({"stage":[true]})", R"({"stage":["1"]})"})
    EXPECT_FALSE(FromJson<StageRecord>(bad)) << bad;
  // Strict the other way too: 1 and 0 do not pass for booleans.
  EXPECT_FALSE(FromJson<ColorRecord>(R"({"carBody":[1,0]})"));
}

}  // namespace
