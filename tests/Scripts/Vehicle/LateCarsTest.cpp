// The later cars of the garage, each driven on its own: top speed on the level, a climb from rest,
// a roll onto the roof that must bring the driver's head down, and the full tune. The ranges hold
// each car to its kind, so a retune that turns the dumper into a racer, or a roof that keeps the
// head off the ground, fails here. Then what sets single cars apart: the limo's low sill, the hot
// rod's wheelie, the drift car's spin and the rover's driven middle axle.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "CarFixture.h"

namespace vehicle_test {
namespace {

struct LateCar {
  int id;
  const char* kind;
  float slowest, fastest;  ///< m/s, its top speed on the level at new-car levels
  double slope;            ///< degrees it must climb from rest
};

// clang-format off
const LateCar kLateCars[] = {
    {17, "moon rover", 9.5f, 12.5f, 25.0},
    {18, "stretch limo", 13.5f, 16.5f, 20.0},
    {19, "hot rod", 15.0f, 18.5f, 20.0},
    {20, "sports coupe", 17.5f, 20.5f, 20.0},
    {21, "vintage roadster", 12.5f, 15.5f, 25.0},
    {22, "garbage truck", 8.5f, 10.5f, 28.0},
    {24, "camper van", 12.0f, 14.5f, 20.0},
    {25, "drift car", 17.0f, 20.0f, 20.0},
    {28, "safari truck", 13.5f, 16.5f, 35.0},
    {30, "quarry dumper", 8.5f, 10.5f, 35.0},
};
// clang-format on

class LateCarTest : public CarTest {
 public:
  void SetUp() override {
    CarTest::SetUp();
    // Every car at new-car levels, not only the starter.
    for (auto* a : {&upgrade->motor, &upgrade->suspension, &upgrade->tire, &upgrade->wd,
                    &upgrade->rotate, &upgrade->stability, &upgrade->downForce, &upgrade->bigTire,
                    &upgrade->transmission, &upgrade->fuel})
      *a = std::vector<int>(Upgrade::kCars, 1);
  }
  std::string Name(const LateCar& c) { return std::to_string(c.id) + " " + c.kind; }
};

/// Holds the gas and returns the top forward speed seen.
float TopSpeed(CarTest& t, CarController& c, float seconds) {
  c.GasButtonDown();
  float top = 0.0f;
  for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
    t.Frame();
    top = std::max(top, c.Velocity().x);
  }
  return top;
}

TEST_F(LateCarTest, EachCarReachesTheTopSpeedOfItsKindOnTheLevel) {
  for (const LateCar& l : kLateCars) {
    SetUp();
    SCOPED_TRACE(Name(l));
    Flat(800.0);
    CarController& c = Spawn({0.0, 0.6}, l.id);
    Frame(60);
    const float top = TopSpeed(*this, c, 14.0f);
    std::printf("car %s: level top speed %.2f m/s, body %.0f kg\n", Name(l).c_str(), top,
                c.rb->Mass());
    EXPECT_GE(top, l.slowest);
    EXPECT_LE(top, l.fastest);
    EXPECT_LT(std::abs(c.angleCar), 60.0f);  // still on its wheels
    EXPECT_FALSE(game->isShowResult);
    TearDown();
  }
}

TEST_F(LateCarTest, EachCarClimbsItsSlopeFromRest) {
  for (const LateCar& l : kLateCars) {
    SetUp();
    SCOPED_TRACE(Name(l));
    Hill(l.slope);
    CarController& c = Spawn({0.0, 0.6}, l.id);
    Frame(60);
    const double startY = c.object().Position().y;
    c.GasButtonDown();
    Frame(60 * 15);
    const double climbed = c.object().Position().y - startY;
    std::printf("car %s on %.0f deg: climbed %.1f m in 15 s\n", Name(l).c_str(), l.slope, climbed);
    EXPECT_GT(climbed, 15.0);
    EXPECT_FALSE(Head::gameOver);
    TearDown();
  }
}

TEST_F(LateCarTest, EachCarOnItsRoofBringsTheDriversHeadDown) {
  for (const LateCar& l : kLateCars) {
    SetUp();
    SCOPED_TRACE(Name(l));
    Flat();
    CarController& c = Spawn({0.0, 2.5}, l.id);
    c.object().SetRotation(180.0f);
    Frame(150);
    EXPECT_TRUE(Head::gameOver);
    EXPECT_TRUE(game->isShowResult);
    TearDown();
  }
}

/// Level, then a ridge of `degrees` up and down again, then level.
engine::Object& Ridge(CarTest& t, double degrees, double side) {
  std::vector<glm::dvec2> pts;
  for (double x = -30.0; x <= 12.0; x += 2.0) pts.push_back({x, 0.0});
  const double rise = std::tan(degrees * kPi / 180.0);
  for (double d = 1.0; d <= side; d += 1.0) pts.push_back({12.0 + d, d * rise});
  for (double d = 1.0; d <= side; d += 1.0) pts.push_back({12.0 + side + d, (side - d) * rise});
  for (double x = 14.0 + 2.0 * side; x <= 300.0; x += 2.0) pts.push_back({x, 0.0});
  return t.Road(pts);
}

TEST_F(LateCarTest, TheLimoScrapesItsSillOnACrestThatTheStarterClears) {
  for (int id : {0, 18}) {
    SetUp();
    SCOPED_TRACE(id);
    Ridge(*this, 14.0, 6.0);
    CarController& c = Spawn({0.0, 0.6}, id);
    Frame(60);
    c.GasButtonDown();
    int scraping = 0;
    for (int i = 0; i < 60 * 8; ++i) {
      Frame();
      if (c.carGround) ++scraping;
    }
    std::printf("car %d over a 14 deg crest: %d frames on its sill, at x %.1f\n", id, scraping,
                c.object().Position().x);
    if (id == 0)
      EXPECT_EQ(scraping, 0);
    else
      EXPECT_GT(scraping, 0);
    EXPECT_GT(c.object().Position().x, 40.0);  // over it all the same, on the gas
    TearDown();
  }
}

/// The highest nose-up angle in the first seconds of full gas from rest on the level.
float LaunchPitch(LateCarTest& t, int id, float seconds, bool& frontLifted) {
  t.SetUp();
  t.Flat();
  CarController& c = t.Spawn({0.0, 0.6}, id);
  t.Frame(60);
  c.GasButtonDown();
  float pitch = 0.0f;
  frontLifted = false;
  for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
    t.Frame();
    pitch = std::max(pitch, c.angleCar);
    if (!c.frontWheelGround && c.backWheelGround) frontLifted = true;
  }
  std::printf("car %d launching: nose up to %.1f deg\n", id, pitch);
  t.TearDown();
  return pitch;
}

TEST_F(LateCarTest, TheHotRodPullsAWheelieOnLaunchWhereTheStarterDoesNot) {
  bool starterLifted = false, rodLifted = false;
  const float starter = LaunchPitch(*this, 0, 3.0f, starterLifted);
  const float rod = LaunchPitch(*this, 19, 3.0f, rodLifted);
  EXPECT_FALSE(starterLifted);
  EXPECT_TRUE(rodLifted);
  EXPECT_GT(rod, starter + 4.0f);
  EXPECT_LT(rod, 80.0f);  // up on its slicks, not over on its back
}

/// Degrees a car turns in the air in `seconds` after its body is set spinning nose-up.
float AirTurn(LateCarTest& t, int id, float seconds) {
  t.SetUp();
  CarController& c = t.Spawn({0.0, 300.0}, id);
  t.Frame(2);
  c.rb->SetAngularVelocity(360.0f);
  float turned = 0.0f, last = c.object().Rotation();
  for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
    t.Frame();
    float step = c.object().Rotation() - last;
    if (step < -180.0f) step += 360.0f;
    if (step > 180.0f) step -= 360.0f;
    turned += step;
    last = c.object().Rotation();
  }
  std::printf("car %d spun in the air: %.0f deg in %.1f s\n", id, turned, seconds);
  t.TearDown();
  return turned;
}

TEST_F(LateCarTest, TheDriftCarKeepsItsSpinInTheAirLongerThanTheStarter) {
  const float starter = AirTurn(*this, 0, 2.0f);
  const float drift = AirTurn(*this, 25, 2.0f);
  EXPECT_GT(starter, 0.0f);
  EXPECT_GT(drift, starter * 1.25f);
}

TEST_F(LateCarTest, EachCarIsFasterFullyTunedAndStaysOnItsWheels) {
  for (const LateCar& l : kLateCars) {
    SetUp();
    SCOPED_TRACE(Name(l));
    for (auto* a : {&upgrade->motor, &upgrade->suspension, &upgrade->tire, &upgrade->wd,
                    &upgrade->rotate, &upgrade->stability, &upgrade->downForce, &upgrade->bigTire,
                    &upgrade->transmission, &upgrade->fuel})
      *a = std::vector<int>(Upgrade::kCars, 9);
    Flat(1500.0);
    CarController& c = Spawn({0.0, 0.6}, l.id);
    Frame(60);
    const float top = TopSpeed(*this, c, 20.0f);
    std::printf("car %s fully tuned: level top speed %.2f m/s\n", Name(l).c_str(), top);
    EXPECT_GT(top, l.fastest);
    EXPECT_LT(std::abs(c.angleCar), 60.0f);
    TearDown();
  }
}

TEST_F(LateCarTest, TheRoverDrivesItsMiddleAxleWithTheRearOne) {
  Flat();
  CarController& c = Spawn({0.0, 0.6}, 17);
  ASSERT_TRUE(c.threeWheel);
  ASSERT_EQ(c.wheelJoints.size(), 3u);
  Frame(60);
  c.GasButtonDown();
  Frame(30);
  const engine::WheelJoint& middle = *c.wheelJoints[2];
  EXPECT_TRUE(middle.MotorEnabled());
  EXPECT_LT(middle.MotorSpeed(), -100.0f);  // turning forward with the others
  EXPECT_NEAR(middle.MotorSpeed(), c.wheelJoints[1]->MotorSpeed(), 1.0f);
  EXPECT_GT(middle.MaxMotorTorque(), 0.0f);
  c.GasButtonUp();
  Frame(2);
  EXPECT_FALSE(middle.MotorEnabled());  // and coasts with them
}

}  // namespace
}  // namespace vehicle_test
