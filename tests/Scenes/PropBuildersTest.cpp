#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../Scripts/World/WorldFixture.h"
#include "Scenes/Props/Props.h"
#include "Scripts/ElementObj/Props.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Vehicle/CarController.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

namespace {

using engine::Object;

/// Props built by kind on a flat road, with the stand-in car carried into them.
class PropBuildersTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    scenes::RegisterProps();
  }
  /// A flat road from -100 m to 100 m with its top at `top`.
  void Road(double top = 0.0, double from = -100.0, double to = 100.0) {
    Object& road = S().Create("road");
    road.tag = std::string(tags::kGround);
    road.layer = layers::kGround;
    road.localPosition = {(from + to) * 0.5, top - 0.5};
    road.Add<engine::BoxCollider>(glm::vec2{static_cast<float>(to - from), 1.0f});
  }
  Object& Build(const char* kind, nlohmann::json params = nlohmann::json::object()) {
    Object& parent = S().Create("content");
    scenes::PropPlace place;
    Object* prop = scenes::BuildProp(kind, parent, params, place);
    EXPECT_NE(prop, nullptr) << kind;
    return *prop;
  }
  void DriveTo(double x, double y, int frames = 30) {
    const glm::dvec2 from = carBody->object().Position();
    for (int i = 1; i <= frames; ++i) {
      carBody->SetPosition(from + (glm::dvec2{x, y} - from) * (double(i) / frames));
      carBody->SetVelocity({0.0f, 0.0f});
      Frames();
    }
  }
};

TEST_F(PropBuildersTest, EveryKindTheStagesNameIsKnown) {
  for (const char* kind :
       {"hay", "crate", "boulder", "dumpster", "pipe", "tires", "crane", "liftbridge", "firering"})
    EXPECT_TRUE(scenes::PropKnown(kind)) << kind;
}

TEST_F(PropBuildersTest, AStruckCrateBurstsIntoBoardsThatFlyAndAreGoneAfterFiveSeconds) {
  Road();
  Car({-5.0, 0.8});
  Object& crate = Build("crate");
  engine::Handle<Object> whole(crate);
  Frames(2);
  DriveTo(0.0, 0.8, 20);
  EXPECT_FALSE(whole);
  std::vector<BoxPiece*> boards;
  S().Root().GetAllInChildren<BoxPiece>(boards);
  ASSERT_GE(boards.size(), 5u);
  std::vector<engine::Handle<Object>> left;
  for (BoxPiece* b : boards) left.emplace_back(b->object());
  Frames(3);
  int flying = 0;
  for (BoxPiece* b : boards)
    if (glm::length(b->rb->Velocity()) > 1.0f) ++flying;
  EXPECT_GE(flying, 5);
  Frames(60 * 5 + 10);
  for (const auto& h : left) EXPECT_FALSE(h);
}

TEST_F(PropBuildersTest, ACarSmashesThroughARowOfCratesAndKeepsMostOfItsSpeed) {
  Road();
  Object& car = Car({-20.0, 0.8});
  car.Get<engine::BoxCollider>()->SetDensity(250.0f / (2.8f * 0.5f));  // a small car's weight
  // Three crates a hand apart: the boards of the first must not shove the others ahead.
  std::vector<engine::Handle<Object>> crates;
  for (double x : {0.0, 1.5, 3.0}) {
    Object& crate = Build("crate");
    crate.localPosition = {x, 0.0};
    crate.Get<engine::BoxCollider>()->Rebuild();
    crates.emplace_back(crate);
  }
  Frames(2);
  carBody->SetVelocity({11.0f, 0.0f});
  Frames(180);  // three seconds at that speed take it well past the row
  for (const auto& crate : crates) EXPECT_FALSE(crate);
  EXPECT_GT(carBody->object().Position().x, 5.0);
  EXPECT_GT(carBody->Velocity().x, 8.0f);
}

TEST_F(PropBuildersTest, ACarThroughARingsOpeningMeetsItsGreenFirstAndOneOnTheRimBurns) {
  // The ring's middle stands 4 m over the road; its opening reaches 1.35 m up and down from
  // there, and the stand-in car is 2.8 m long and 0.5 m tall.
  struct Case {
    const char* way;
    double y;
    float angle;
    bool passed, burnt;
  };
  const Case cases[] = {
      {"level through the middle", 4.0, 0.0f, true, false},
      {"high in the opening", 4.9, 0.0f, true, false},
      {"low in the opening", 3.1, 0.0f, true, false},
      {"nose down", 4.0, -25.0f, true, false},
      {"nose up", 4.0, 25.0f, true, false},
      {"grazing the rim from inside the opening", 5.3, 0.0f, true, false},
      {"into the top of the rim", 5.8, 0.0f, false, true},
      {"into the bottom of the rim", 2.2, 0.0f, false, true},
      {"under it along the road", 0.8, 0.0f, false, false},
  };
  for (const Case& c : cases) {
    SetUp();
    GameManager& game = S().Create("managers").Add<GameManager>();
    Road();
    Car({-12.0, c.y});
    carBody->SetRotation(c.angle);
    Object& ring = Build("firering", {{"height", 4.0}});
    Frames(2);
    DriveTo(12.0, c.y, 80);  // 0.3 m a frame, as a car at speed
    FireRing* fire = ring.GetInChildren<FireRing>();
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->check, c.passed) << c.way;
    EXPECT_EQ(game.isShowResult || game.gameOver, c.burnt) << c.way;
    TearDown();
  }
}

TEST_F(PropBuildersTest, ACraneDrawsTheCarUpToItsMagnetAndLetsItGoPastIt) {
  Road();
  Car({-10.0, 0.8});
  Build("crane");
  Frames(2);
  DriveTo(0.0, 0.8);
  EXPECT_LT(carBody->GravityScale(), 0.0f);
  Frames(90);  // left alone under the magnet, the car floats up to its face and stays there
  const double y = carBody->object().Position().y;
  EXPECT_GT(y, 3.5);
  EXPECT_LT(y, 5.2);
  DriveTo(10.0, y);
  EXPECT_FLOAT_EQ(carBody->GravityScale(), 1.0f);
}

TEST_F(PropBuildersTest, ABoulderWaitsForTheCarThenRollsAtItAndRidesUpOverIt) {
  Road();
  Car({-95.0, 0.3});
  Object& boulder = Build("boulder", {{"speed", 300}});
  Object* stone = boulder.Find("Stone");
  ASSERT_NE(stone, nullptr);
  Frames(30);
  EXPECT_EQ(stone->Get<engine::Body>(), nullptr);  // fixed while the car is far
  DriveTo(-40.0, 0.3);
  const double start = stone->Position().x;
  RollingBall* ball = nullptr;
  double highest = 0.0;
  for (int i = 0; i < 60 * 12; ++i) {
    carBody->SetPosition({-40.0, 0.3});
    carBody->SetVelocity({0.0f, 0.0f});
    Frames();
    ball = stone->Get<RollingBall>();
    if (ball && ball->isCarCol) highest = std::max(highest, stone->Position().y);
    if (ball && ball->isCol && stone->Position().x < -41.0) break;
  }
  ASSERT_NE(ball, nullptr);
  EXPECT_LT(stone->Position().x, start - 20.0);  // it came rolling down the road
  EXPECT_TRUE(ball->isCol);
  EXPECT_GT(highest, 1.3);  // on the car it rose off the road
}

TEST_F(PropBuildersTest, ABridgeOfTyresGivesWayHalfByHalfUnderTheCar) {
  // A gap under the bridge, from 0 to 10 m, with a floor 4 m down.
  Road(0.0, -100.0, 0.0);
  Road(0.0, 10.0, 100.0);
  Road(-4.0, 0.0, 10.0);
  Car({-50.0, 0.8});
  Object& bridge = Build("tires", {{"length", 10}});
  Object* first = bridge.Find("FirstHalf");
  Object* second = bridge.Find("SecondHalf");
  Object* near = bridge.Find("Tyre1");
  Object* far = bridge.Find("Tyre10");
  ASSERT_TRUE(first && second && near && far);
  Frames(30);
  DriveTo(2.0, 0.5);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  Frames(30);
  EXPECT_LT(near->Position().y, -0.5);  // its tyres drop into the gap
  EXPECT_GT(far->Position().y, 0.0);
  DriveTo(8.0, 0.5);
  EXPECT_FALSE(second->activeSelf());
  carBody->SetPosition({-30.0, 3.0});
  Frames(60);
  EXPECT_LT(far->Position().y, -0.5);
}

TEST_F(PropBuildersTest, ALiftingBridgeRisesAsTheCarComesNearAndStopsUp) {
  Road();
  Object& car = Car({-95.0, 0.8});
  // The bridge watches the run's car; this one is only carried, so it drives nothing itself.
  car.Add<CarController>().SetEnabled(false);
  ASSERT_TRUE(CarController::instance);
  Object& bridge = Build("liftbridge", {{"length", 16}});
  Object* a = bridge.Find("LeafA");
  Object* b = bridge.Find("LeafB");
  ASSERT_TRUE(a && b);
  DriveTo(-60.0, 0.8);
  Frames(120);
  EXPECT_NEAR(a->localRotation, 0.0f, 0.5f);  // still down while the car is far
  DriveTo(-20.0, 0.8, 10);
  const float downA = a->localRotation, downB = b->localRotation;
  Frames(90);
  EXPECT_GT(a->localRotation, downA + 4.0f);  // the leaves turn up toward each other
  EXPECT_LT(b->localRotation, downB - 4.0f);
  Frames(60 * 20);
  // Up, and stopped there: the leaves part for the car to jump.
  const float topA = a->localRotation, topB = b->localRotation;
  EXPECT_GT(topA, 45.0f);
  EXPECT_LT(topA, 60.0f);
  EXPECT_LT(topB, -45.0f);
  EXPECT_GT(topB, -60.0f);
  EXPECT_NEAR(topB, -topA, 1.0f);  // the two leaves rise alike
  Frames(60);
  EXPECT_NEAR(a->localRotation, topA, 0.5f);
  EXPECT_NEAR(b->localRotation, topB, 0.5f);
}

TEST_F(PropBuildersTest, ALiftingBridgesLeavesCarryTheCarAndTheRoadStillCarriesItsExtraWheels) {
  // Banks on either side of a 16 m gap, the bridge over it, and a car on the first leaf.
  Road(0.0, -100.0, 0.0);
  Road(0.0, 16.0, 100.0);
  Object& car = Car({-60.0, 0.8});
  car.Add<CarController>().SetEnabled(false);  // sets up the layers of a car in a run
  // A car's extra wheels roll on the road under it.
  Object& extra = S().Create("extraWheel");
  extra.layer = layers::kExtraWheel;
  extra.localPosition = {-20.0, 0.5};
  extra.Add<engine::Body>();
  extra.Add<engine::CircleCollider>(0.3f);
  Build("liftbridge", {{"length", 16}});
  Frames(90);  // the bridge has found the car
  carBody->SetPosition({3.0, 1.5});
  carBody->SetGravityScale(1.0f);
  Frames(90);  // long enough to fall well below the road if nothing held it
  EXPECT_GT(car.Position().y, 0.0) << "the car fell through the leaf";
  EXPECT_GT(extra.Position().y, 0.0) << "the extra wheel fell through the road";
}

}  // namespace
