// Where every car carries its parts: the extra wheels clear of the car's own wheels and of each
// other, riding above the road on the flat; the other parts on the car's outline.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "Scenes/Cars/CarData.h"
#include "platform/services/Assets.h"

namespace {

// Works in the drawing's units, where y grows downward, so a wheel's lowest point is its axle's y
// plus its radius.
TEST(CarPartsTest, ExtraWheelsRubNoWheelAndRideClearOfTheRoadOnEveryCar) {
  engine::Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/assets");
  for (int id = 0; id < scenes::kCarCount; ++id) {
    scenes::CarData design;
    std::string error;
    ASSERT_TRUE(scenes::ReadCarData(id, design, error)) << error;
    SCOPED_TRACE(design.file);
    const scenes::CarData::ExtraWheels extra = design.ExtraWheelLayout();
    // Comes after the read and the layout, so the files of these two cars must still load.
    if (id == 26 || id == 29) continue;  // tracks carry no extra wheels
    ASSERT_FALSE(extra.axles.empty());
    EXPECT_GT(extra.radius, 0.0);
    double feet = -1e9;
    // The lowest point of the car's own wheels stands for the road; the start value lies far above
    // any drawing, so the first wheel replaces it.
    for (const scenes::WheelData& w : design.wheels) feet = std::max(feet, w.axle.y + w.radius);
    for (size_t i = 0; i < extra.axles.size(); ++i) {
      const glm::dvec2 a = extra.axles[i];
      for (const scenes::WheelData& w : design.wheels)
        EXPECT_GT(std::hypot(a.x - w.axle.x, a.y - w.axle.y), extra.radius + w.radius)
            << w.name << " and extra wheel " << i;
      // Starting at i + 1 takes each pair once and never measures a wheel against itself. The two
      // radii are equal, hence twice the one.
      for (size_t j = i + 1; j < extra.axles.size(); ++j)
        EXPECT_GT(std::hypot(a.x - extra.axles[j].x, a.y - extra.axles[j].y), 2 * extra.radius);
      // Strictly less: an extra wheel level with the car's own would already touch the road on the
      // flat.
      EXPECT_LT(a.y + extra.radius, feet) << "extra wheel " << i << " touches the road";
    }
  }
}

TEST(CarPartsTest, APointGivenInTheFileWinsOverTheHullsDefault) {
  engine::Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/assets");
  nlohmann::json doc;
  std::string readError;
  ASSERT_TRUE(engine::Assets::ReadJson("cars/car0.json", doc, readError)) << readError;
  // Replaces the whole parts object, so the spoiler is the only part with a point of its own.
  doc["parts"] = {{"spoiler", {50, 90}}};
  scenes::CarData design;
  std::string error;
  ASSERT_TRUE(scenes::ParseCarData(doc, "test.json", design, error)) << error;
  // Index 2 of partAt is the spoiler and index 0 the magnet.
  EXPECT_EQ(design.partAt[2], glm::dvec2(50, 90));
  // The magnet, given nowhere, stands on the hull's top.
  EXPECT_DOUBLE_EQ(design.partAt[0].y, 95.0);
  doc.erase("parts");
  // Read into the same record again: the spoiler's point from the first read must give way to the
  // default.
  ASSERT_TRUE(scenes::ParseCarData(doc, "test.json", design, error)) << error;
  EXPECT_NE(design.partAt[2], glm::dvec2(50, 90));
  EXPECT_GT(design.partAt[0].x, 40.0);
  EXPECT_LT(design.partAt[0].x, 320.0);
}

// The layout without a given point is taken first, since its radius is the measure for the cases
// that follow. The given point places the front extra wheel; the rear one takes the mirrored x and
// the same height.
TEST(CarPartsTest, AGivenExtraWheelPointSetsTheirHeightAndStaysClearOfTheTyres) {
  engine::Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/assets");
  nlohmann::json doc;
  std::string readError;
  ASSERT_TRUE(engine::Assets::ReadJson("cars/car0.json", doc, readError)) << readError;
  doc.erase("parts");
  scenes::CarData design;
  std::string error;
  ASSERT_TRUE(scenes::ParseCarData(doc, "test.json", design, error)) << error;
  const scenes::CarData::ExtraWheels laidOut = design.ExtraWheelLayout();
  ASSERT_EQ(laidOut.axles.size(), 2u);
  EXPECT_FALSE(design.extraWheelsInFront);
  // The starter's tyres: rear 90 and front 270, radius 38, so the gap runs from 128 to 232.
  struct Case {
    glm::dvec2 given;
    double front;  // where the front extra wheel ends up
  };
  const double r = laidOut.radius;
  // The middle of the gap is 180. 206 fits and stays, with the rear wheel at 154. 400 is past the
  // front tyre and is held 3 units short of it. 150 is behind the middle and is moved to 180 + r +
  // 3, which leaves 6 units between the two extra wheels.
  for (const Case& k :
       {Case{{206, 170}, 206}, Case{{400, 168}, 232 - r - 3}, Case{{150, 166}, 180 + r + 3}}) {
    SCOPED_TRACE(k.given.x);
    doc["parts"] = {{"extraWheels", {k.given.x, k.given.y}}, {"extraWheelsInFront", true}};
    // A new record for each case, so that no point or flag of the case before can remain.
    design = scenes::CarData{};
    ASSERT_TRUE(scenes::ParseCarData(doc, "test.json", design, error)) << error;
    const scenes::CarData::ExtraWheels extra = design.ExtraWheelLayout();
    ASSERT_EQ(extra.axles.size(), 2u);
    EXPECT_DOUBLE_EQ(extra.radius, r) << "the height changes nothing of their size";
    EXPECT_DOUBLE_EQ(extra.axles[0].x, k.front);
    // Mirroring about 180 means that the two x values add up to 360, which is 128 + 232.
    EXPECT_DOUBLE_EQ(extra.axles[1].x, 128 + 232 - k.front) << "the rear one mirrors it";
    for (const glm::dvec2 a : extra.axles) EXPECT_DOUBLE_EQ(a.y, k.given.y);
    EXPECT_TRUE(design.extraWheelsInFront);
  }
}

}  // namespace
