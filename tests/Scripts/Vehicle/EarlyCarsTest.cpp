// The early cars of the lineup, each driven on the test road: every one must sit on its wheels,
// reach its own top speed, climb, put its driver down when it lands on its roof, and differ
// from its neighbours in the way its kind promises.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "CarFixture.h"
#include "platform/scene/Object.h"

namespace vehicle_test {
namespace {

/// What each car has to show at new-car levels. Speeds are level top speeds in m/s.
struct Expect {
  int id;
  const char* kind;
  float minTop, maxTop;
  double hillDegrees;  ///< a climb it takes from the foot of the hill
  double minClimb;     ///< metres of height gained on it in 15 s
};

const std::vector<Expect>& Lineup() {
  static const std::vector<Expect> cars = {
      {2, "dune buggy", 10.8f, 12.8f, 20.0, 40.0},
      {3, "city hatchback", 10.2f, 12.2f, 20.0, 35.0},
      {4, "delivery van", 9.4f, 11.4f, 20.0, 30.0},
      {5, "school bus", 8.3f, 10.2f, 20.0, 25.0},
      {6, "orchard tractor", 7.0f, 8.6f, 35.0, 30.0},
      {7, "rally coupe", 12.5f, 14.3f, 20.0, 40.0},
      {8, "patrol cruiser", 13.5f, 15.3f, 20.0, 40.0},
  };
  return cars;
}

class EarlyCarsTest : public CarTest {
 public:
  void SetUp() override {
    CarTest::SetUp();
    // Every car at new-car levels, not only the starter.
    for (auto* a : {&upgrade->motor, &upgrade->suspension, &upgrade->tire, &upgrade->wd,
                    &upgrade->rotate, &upgrade->stability, &upgrade->downForce, &upgrade->bigTire,
                    &upgrade->transmission, &upgrade->fuel})
      *a = Upgrade::Fresh();
  }
  CarController& Put(int id, glm::dvec2 at = {0.0, 1.0}) {
    SnapScrolling::selectedCarID = id;
    return Spawn(at, id);
  }
  double Mass() {
    double kg = car->rb->Mass();
    for (auto& j : car->wheelJoints)
      if (engine::Body* b = j->ConnectedBody()) kg += b->Mass();
    return kg;
  }
};

TEST_F(EarlyCarsTest, EachCarSitsOnItsWheelsAndHoldsItsOwnTopSpeedOnTheLevel) {
  for (const Expect& e : Lineup()) {
    SetUp();
    Flat(800.0);
    CarController& c = Put(e.id);
    Frame(90);
    EXPECT_LT(std::abs(c.angleCar), 8.0f) << e.kind << " settles level on its springs";
    c.GasButtonDown();
    float top = 0.0f, pitch = 0.0f;
    for (int i = 0; i < 60 * 14; ++i) {
      Frame();
      top = std::max(top, c.Velocity().x);
      pitch = std::max(pitch, std::abs(c.angleCar));
    }
    std::printf("car %d (%s): %.0f kg, level top speed %.2f m/s, %.0f m in 14 s, pitch %.1f\n",
                e.id, e.kind, Mass(), top, c.object().Position().x, pitch);
    EXPECT_GT(top, e.minTop) << e.kind;
    EXPECT_LT(top, e.maxTop) << e.kind;
    EXPECT_LT(std::abs(c.angleCar), 60.0f) << e.kind << " stays on its wheels at full gas";
    EXPECT_FALSE(game->isShowResult) << e.kind;
    TearDown();
  }
}

TEST_F(EarlyCarsTest, EachCarClimbsTheHillItsKindPromises) {
  for (const Expect& e : Lineup()) {
    SetUp();
    Hill(e.hillDegrees);
    CarController& c = Put(e.id);
    Frame(90);
    const double startY = c.object().Position().y;
    c.GasButtonDown();
    Frame(60 * 15);
    const double climbed = c.object().Position().y - startY;
    std::printf("car %d (%s) on %.0f deg: climbed %.1f m in 15 s\n", e.id, e.kind, e.hillDegrees,
                climbed);
    EXPECT_GT(climbed, e.minClimb) << e.kind;
    EXPECT_FALSE(Head::gameOver) << e.kind;
    TearDown();
  }
}

TEST_F(EarlyCarsTest, EachCarDroppedOnItsRoofPutsItsDriverDown) {
  for (const Expect& e : Lineup()) {
    SetUp();
    Flat();
    CarController& c = Put(e.id, {0.0, 2.5});
    c.object().SetRotation(180.0f);
    Frame(180);
    EXPECT_TRUE(Head::gameOver) << e.kind << ": the roof holds the head off the ground";
    EXPECT_EQ(title->String(), "DRIVER DOWN") << e.kind;
    TearDown();
  }
}

TEST_F(EarlyCarsTest, TheHatchbackKeepsItsRearWheelAtItsFixedScaleAndDrawnSize) {
  Flat();
  upgrade->bigTire[3] = 5;  // bigger tyres grow the front wheel only
  CarController& c = Put(3);
  const engine::Object& front = *c.wheel[0];
  const engine::Object& rear = *c.wheel[1];
  EXPECT_FLOAT_EQ(front.localScale.x, 1.2f);
  EXPECT_FLOAT_EQ(rear.localScale.x, 0.219f);
  EXPECT_FLOAT_EQ(rear.localScale.y, 0.219f);
  // At that scale the rear tyre still meets the road at its drawn radius.
  const float rolling = rear.Get<engine::CircleCollider>()->Radius() * rear.localScale.x;
  EXPECT_NEAR(rolling, 0.32f, 1e-4f);
  Frame(90);
  EXPECT_LT(std::abs(c.angleCar), 8.0f);
}

TEST_F(EarlyCarsTest, TheRallyCoupeCarriesItsSpinThroughTheAirWhereTheBusLosesIt) {
  // Thrown high with the same spin and left alone: how much of it is left a second later.
  auto spinLeft = [&](int id) {
    SetUp();
    CarController& c = Put(id, {0.0, 60.0});
    Frame(2);
    // The whole jointed car turns as one piece about its common centre of mass.
    std::vector<engine::Body*> bodies{c.rb.Get()};
    for (auto& j : c.wheelJoints) bodies.push_back(j->ConnectedBody());
    glm::dvec2 centre{0.0};
    double mass = 0.0;
    for (engine::Body* b : bodies) {
      centre += b->WorldCenterOfMass() * static_cast<double>(b->Mass());
      mass += b->Mass();
    }
    centre /= mass;
    const float w = 240.0f * static_cast<float>(kPi / 180.0);
    for (engine::Body* b : bodies) {
      const glm::vec2 r = glm::vec2(b->WorldCenterOfMass() - centre);
      b->SetAngularVelocity(240.0f);
      b->SetVelocity({-w * r.y, w * r.x});
    }
    Frame(60);
    const float left = c.rb->AngularVelocity() / 240.0f;
    TearDown();
    return left;
  };
  const float coupe = spinLeft(7), bus = spinLeft(5);
  std::printf("spin left after a second in the air: rally coupe %.2f, school bus %.2f\n", coupe,
              bus);
  EXPECT_GT(coupe, 0.7f);
  EXPECT_LT(bus, coupe - 0.3f);
}

TEST_F(EarlyCarsTest, TheBusHardlyPitchesUnderFullGasWhereTheSoftVanSquats) {
  // From rest on the level, gas held for four seconds: the largest tilt of the body.
  auto pitch = [&](int id) {
    SetUp();
    Flat();
    CarController& c = Put(id);
    Frame(90);
    c.GasButtonDown();
    float most = 0.0f;
    for (int i = 0; i < 60 * 4; ++i) {
      Frame();
      most = std::max(most, std::abs(c.angleCar));
    }
    TearDown();
    return most;
  };
  const float bus = pitch(5), van = pitch(4);
  std::printf("largest pitch under full gas: school bus %.1f deg, delivery van %.1f deg\n", bus,
              van);
  EXPECT_LT(bus, 2.5f);
  EXPECT_GT(van, 3.5f);
}

TEST_F(EarlyCarsTest, TheBuggyBouncesOnItsSpringsWhereTheRallyCoupeSettlesAtOnce) {
  // Dropped level from a metre up: how many times the body swings through its resting height
  // before it settles.
  auto swings = [&](int id) {
    SetUp();
    Flat();
    CarController& c = Put(id);
    Frame(120);
    const double rest = c.object().Position().y;
    c.object().SetPosition({0.0, rest + 1.0});
    int crossings = 0;
    bool above = true;
    for (int i = 0; i < 60 * 3; ++i) {
      Frame();
      const double dy = c.object().Position().y - rest;
      if (above ? dy < -0.005 : dy > 0.005) {
        above = !above;
        ++crossings;
      }
    }
    TearDown();
    return crossings;
  };
  const int buggy = swings(2), coupe = swings(7);
  std::printf("swings through rest after a drop: dune buggy %d, rally coupe %d\n", buggy, coupe);
  EXPECT_GT(buggy, coupe);
}

}  // namespace
}  // namespace vehicle_test
