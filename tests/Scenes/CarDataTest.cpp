/*
 * Checks the reading of car files: that the shipped ones load and name pictures that exist, that
 * drawing points turn into metres, and that a faulty file is refused with a message naming the
 * file and field. The first test goes through the files by id with ReadCarData. The others take
 * the JSON of car0 from Car0File, change it where needed and pass it to ParseCarData, so no file
 * on disk is altered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>
#include <string>

#include "Scenes/Cars/CarData.h"
#include "platform/services/Assets.h"

namespace {

using nlohmann::json;

json Car0File() {
  engine::Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/assets");
  json doc;
  std::string error;
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot stand
  // in a function that returns one.
  EXPECT_TRUE(engine::Assets::ReadJson("cars/car0.json", doc, error)) << error;
  return doc;
}

TEST(CarDataTest, EveryCarFileReadsCleanlyAndDrawsWhatItNames) {
  engine::Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/assets");
  int found = 0;
  for (int id = 0; id < scenes::kCarCount; ++id) {
    scenes::CarData design;
    std::string error;
    // An id without a file is passed over here; the count at the end keeps a wrong asset root from
    // passing with nothing read.
    if (!std::filesystem::exists(engine::Assets::Path("cars/car" + std::to_string(id) + ".json")))
      continue;
    ++found;
    // Stops the test on failure, as the checks below use the paths and points that this call fills
    // in.
    ASSERT_TRUE(scenes::ReadCarData(id, design, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(engine::Assets::Path(design.Art(design.body)))) << id;
    for (const scenes::WheelData& w : design.wheels)
      EXPECT_TRUE(std::filesystem::exists(engine::Assets::Path(design.Art(w.picture))))
          << id << " " << w.name;
    // The driver must sit within the body's drawing, or the card and the cab show a gap.
    for (glm::dvec2 p : {design.neck, design.head, design.hat}) {
      // These points are in the drawing's own units, from 0 to its width or height with both edges
      // allowed.
      EXPECT_GE(p.x, 0.0) << id;
      EXPECT_LE(p.x, design.drawing.x) << id;
      EXPECT_GE(p.y, 0.0) << id;
      EXPECT_LE(p.y, design.drawing.y) << id;
    }
  }
  EXPECT_GE(found, 1);
}

TEST(CarDataTest, DrawingPointsBecomeMetresAboutTheChassisCentre) {
  scenes::CarData design;
  std::string error;
  ASSERT_TRUE(scenes::ParseCarData(Car0File(), "cars/car0.json", design, error)) << error;
  // The rear axle lies behind and below the chassis centre, so both of its coordinates are
  // negative in metres.
  const glm::dvec2 rear = design.Metres(design.wheels[1].axle);
  EXPECT_DOUBLE_EQ(rear.x, -0.9);
  EXPECT_DOUBLE_EQ(rear.y, -0.55);
  EXPECT_TRUE(design.wheels[1].rear);
  EXPECT_FALSE(design.wheels[0].rear);
  // Fills and strokes of the paint have rules of their own.
  const std::string style = design.PaintStyle(1);
  EXPECT_NE(style.find(".paint{fill:#4f8fe0}"), std::string::npos) << style;
  EXPECT_NE(style.find(".paint-shade-line{stroke:#3567b0}"), std::string::npos) << style;
  // A car has ten paints, numbered 0 to 9, so 10 is the first index past the end and gives an
  // empty style.
  EXPECT_TRUE(design.PaintStyle(10).empty());
}

TEST(CarDataTest, AFileReadIntoARecordAgainGivesTheSameCar) {
  scenes::CarData design;
  std::string error;
  ASSERT_TRUE(scenes::ParseCarData(Car0File(), "cars/car0.json", design, error)) << error;
  const size_t hull = design.hull.size(), wheels = design.wheels.size(),
               paints = design.paints.size();
  // The record is reused on purpose: its lists must be replaced and not added to. Appending would
  // turn the two wheels into four.
  ASSERT_TRUE(scenes::ParseCarData(Car0File(), "cars/car0.json", design, error)) << error;
  EXPECT_EQ(design.hull.size(), hull);
  EXPECT_EQ(design.wheels.size(), wheels);
  EXPECT_EQ(design.paints.size(), paints);
}

TEST(CarDataTest, AFaultNamesTheFileAndTheField) {
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    const char* field;
  };
  // Each row spoils a good file in one way and gives the start of the expected complaint. In the
  // concave hull, the point (50,20) cuts in from the edge at x = 100; in the next row, the first
  // two points are only 0.5 apart.
  const Case cases[] = {
      {"missing hull", [](json& d) { d.erase("hull"); }, "hull: is missing"},
      {"concave hull",
       [](json& d) { d["hull"] = json::parse("[[[0,0],[100,0],[50,20],[100,40],[0,40]]]"); },
       "hull[0]: is not a convex piece"},
      {"points too close",
       [](json& d) { d["hull"] = json::parse("[[[0,0],[0.5,0],[100,40],[0,40]]]"); }, "hull[0][0]"},
      {"wheel radius", [](json& d) { d["wheels"][1]["radius"] = 900; }, "wheels[1].radius"},
      {"forward speed", [](json& d) { d["maxSpeed"] = 1550; }, "maxSpeed"},
      {"nine paints", [](json& d) { d["paints"].erase(9); }, "paints: has 9 paints"},
      {"bad colour", [](json& d) { d["paints"][2][1] = "red"; }, "paints[2][1]"},
      {"three wheels needed", [](json& d) { d["threeWheel"] = true; }, "wheels: has 2 wheels"},
      {"no driver", [](json& d) { d.erase("driver"); }, "driver: is missing"},
      {"id out of range", [](json& d) { d["id"] = 40; }, "id:"},
      {"tank without force bodies",
       [](json& d) {
         d["tank"] = true;
         // Seven copies of the rear wheel join the car's two, making nine, so that the complaint
         // is about the force bodies and not about the wheels.
         for (int i = 0; i < 7; ++i) d["wheels"].push_back(d["wheels"][1]);
       },
       "force: has 0 bodies where a tank is moved by 2"},
      {"one-wheel drive with one force body",
       [](json& d) {
         d["monoCar"] = true;
         d["force"] = json::parse(R"([{"at": [100, 150]}])");
       },
       "force: has 1 bodies where a one-wheel-drive car is moved by 2"},
      {"force bodies on a car that nothing pushes",
       [](json& d) { d["force"] = json::parse(R"([{"at": [100, 150]}, {"at": [250, 150]}])"); },
       "force: is only for a tank"},
      {"force body without a place",
       [](json& d) {
         // Force bodies are refused on a car that nothing pushes, so the drive is set too; what is
         // left to complain of is the first body, which has a mass but no place.
         d["monoCar"] = true;
         d["force"] = json::parse(R"([{"mass": 5}, {"at": [250, 150]}])");
       },
       "force[0].at"},
      {"one bike part", [](json& d) { d["motoPart"] = json::parse(R"([{"at": [250, 150]}])"); },
       "motoPart: has 1 parts"},
      {"bike part too light",
       [](json& d) {
         // The first part is sound, so the index in the message must be 1, that of the part with
         // no mass.
         d["motoPart"] = json::parse(R"([{"at": [250, 150]}, {"at": [90, 150], "mass": 0}])");
       },
       "motoPart[1].mass"},
  };
  for (const Case& c : cases) {
    // Read anew for each row, so that the faults do not add up.
    json doc = Car0File();
    c.spoil(doc);
    scenes::CarData design;
    std::string error;
    EXPECT_FALSE(scenes::ParseCarData(doc, "cars/car0.json", design, error)) << c.what;
    // The field must follow the file name directly, as in "cars/car0.json: hull: is missing"; a
    // field named later in the message would not match.
    EXPECT_NE(error.find(std::string("cars/car0.json: ") + c.field), std::string::npos)
        << c.what << ": " << error;
  }
}

}  // namespace
