/*
 * Checks that trial course JSON is parsed into a `TrialData` whose `road` has the same shape as a
 * stage's data. The first two tests start from one small in-memory course and change single
 * fields, to check both the defaults and the refusals. The last two read the real files under the
 * source tree's assets folder, so they also fail when shipped data is wrong.
 */
#include "Scripts/World/TrialData.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/Assets.h"

namespace {

using nlohmann::json;

// Leaves out hills, art and pickups on purpose, so whatever the tests find there was filled in by
// `Parse`.
json Course() {
  return json::parse(R"({"trial": 3, "finish": 600, "energy": 2, "coins": 1500, "gems": 2,
    "setPieces": [{"kind": "kicker", "at": 100, "length": 12, "height": 1.0}],
    "props": [{"kind": "crate", "at": 200}]})");
}

TEST(TrialData, ACourseNamesItsPiecesAndTheRestIsTheParksLevelGround) {
  TrialData t;
  std::string error;
  ASSERT_TRUE(TrialData::Parse(Course(), "trial3.json", t, error)) << error;
  EXPECT_EQ(t.index, 3);
  EXPECT_EQ(t.needFeul, 2);
  EXPECT_EQ(t.coinReward, 1500);
  EXPECT_DOUBLE_EQ(t.road.startLength, 600 + TrialData::kRunOut);
  EXPECT_EQ(t.road.art, "art/trials");
  ASSERT_EQ(t.road.pieces.size(), 1u);
  ASSERT_EQ(t.road.props.size(), 1u);
  EXPECT_DOUBLE_EQ(t.road.hills.front().amplitude, 0.0);
  // A course may give any field of a road of its own, a pickup field alone too.
  json hilly = Course();
  hilly["hills"] = json::parse(R"([{"at": 0, "amplitude": 2, "wavelength": 50, "maxSlope": 12}])");
  hilly["pickups"] = json{{"coinEvery", json::array({json::array({0, 60})})}};
  ASSERT_TRUE(TrialData::Parse(hilly, "trial3.json", t, error)) << error;
  // The same `t` is parsed into twice, so the new hills must replace the flat ones, not follow
  // them.
  EXPECT_DOUBLE_EQ(t.road.hills.front().amplitude, 2.0);
  EXPECT_DOUBLE_EQ(t.road.coinEvery.At(0), 60.0);
  // `pickups` gave just `coinEvery`, so the first fuel distance must keep its default.
  EXPECT_DOUBLE_EQ(t.road.fuelFirst, 420.0);
}

TEST(TrialData, ACourseThatCannotBeDrivenAsWrittenIsRefusedWithItsField) {
  struct Case {
    const char* field;
    json value;
    const char* names;
  };
  // Energy is refused at 0 and at 11. The kicker starts before the finish at 600 but ends at 590 +
  // 20 = 610.
  const Case cases[] = {
      {"finish", 50, "finish"},
      {"energy", 0, "energy"},
      {"energy", 11, "energy"},
      {"trial", 25, "trial"},
      {"coins", "many", "coins"},
      {"setPieces", json::parse(R"([{"kind": "kicker", "at": 590, "length": 20, "height": 1}])"),
       "past the finish"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case leaves one fault in it, so the error can be pinned to that field.
    json doc = Course();
    doc[c.field] = c.value;
    TrialData t;
    std::string error;
    EXPECT_FALSE(TrialData::Parse(doc, "trial3.json", t, error)) << c.field;
    EXPECT_NE(error.find(c.names), std::string::npos) << error;
    EXPECT_NE(error.find("trial3.json"), std::string::npos) << error;
  }
}

TEST(TrialData, EveryCourseFileReadsAndIsTheTrialItsNameSays) {
  engine::Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/assets");
  int found = 0;
  for (int i = 0; i < TrialData::kCount; ++i) {
    const std::string file = "trials/trial" + std::to_string(i) + ".json";
    // A missing file is skipped here and shows up in the count after the loop.
    if (!std::filesystem::exists(std::string(TR_SOURCE_DIR) + "/assets/" + file)) continue;
    ++found;
    TrialData t;
    std::string error;
    ASSERT_TRUE(TrialData::Load(file, t, error)) << error;
    EXPECT_EQ(t.index, i) << file;
    EXPECT_LE(t.needFeul, 10) << file;
  }
  EXPECT_EQ(found, TrialData::kCount) << "every trial has its course";
}

TEST(StageFiles, EveryStageFileReadsAndIsTheStageItsNameSays) {
  // A stage that does not read cannot be bought and driven: the road under it would be empty.
  engine::Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/assets");
  for (int i = 0; i < 15; ++i) {
    const std::string file = "stages/stage" + std::to_string(i) + ".json";
    StageData d;
    std::string error;
    ASSERT_TRUE(StageData::Load(file, d, error)) << error;
    EXPECT_EQ(d.id, i) << file;
  }
}

}  // namespace
