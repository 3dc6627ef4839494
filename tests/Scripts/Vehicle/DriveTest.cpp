#include <cmath>
#include <cstdio>

#include "CarFixture.h"
#include "Scenes/Stages/Stages.h"

namespace vehicle_test {
namespace {

constexpr float kDt = engine::Time::kFixedDelta;

/// Holds the gas for `seconds` and returns the top forward speed seen.
float DriveFor(CarTest& t, CarController& c, float seconds) {
  c.GasButtonDown();
  float top = 0.0f;
  const int frames = static_cast<int>(seconds * 60.0f);
  for (int i = 0; i < frames; ++i) {
    t.Frame();
    top = std::max(top, c.Velocity().x);
  }
  return top;
}

TEST_F(CarTest, SetUpTunesTheStarterFromItsUpgradeLevels) {
  CarController& c = Spawn();
  // Motor 1 and transmission 1 on the template's -1550 deg/s.
  EXPECT_FLOAT_EQ(c.maxSpeed, -1550.0f - 55.0f - 65.0f);
  EXPECT_FLOAT_EQ(c.acceleration, -0.8f);
  EXPECT_FLOAT_EQ(c.deAcceleration, 1.0f);
  EXPECT_FLOAT_EQ(c.maxFuel, 104.0f);
  EXPECT_FLOAT_EQ(c.fuel, 104.0f);
  EXPECT_FLOAT_EQ(c.gravityMod, 1.35f + 0.05f);
  EXPECT_FLOAT_EQ(c.stopSpeed, 5.0f);
  EXPECT_FALSE(c.AllWheelDrive());
  ASSERT_EQ(c.wheelJoints.size(), 2u);
  EXPECT_FLOAT_EQ(c.frontWheel.maxMotorTorque, 1000.0f);
  EXPECT_FLOAT_EQ(c.backWheel.maxMotorTorque, 1200.0f);

  // Tuning starts from the template every time: set-up twice gives the same car.
  c.SetStartParams();
  c.SetParams(false);
  EXPECT_FLOAT_EQ(c.maxSpeed, -1670.0f);

  // The boosters replace the transmission's and the tank's upgrade share.
  upgrade->transmission[0] = 9;
  upgrade->fuel[0] = 3;
  CarManager::boostSpeed = CarManager::boostFuel = true;
  c.SetStartParams();
  c.SetParams(false);
  EXPECT_FLOAT_EQ(c.maxSpeed, -1550.0f - 55.0f - 300.0f);
  EXPECT_FLOAT_EQ(c.maxFuel, 152.0f);
  c.SetResParams();
  EXPECT_FLOAT_EQ(c.maxFuel, 112.0f);
}

TEST_F(CarTest, GasRampsTheMotorAndReverseClosesTheGapTwice) {
  CarController& c = Spawn({0.0, 50.0});  // in the air: no ground to disturb the numbers
  const float top = c.maxSpeed;
  const float k = -c.acceleration * kDt;
  c.GasButtonDown();
  c.OnPhysicsStep(kDt);
  EXPECT_NEAR(c.maxSpeedT, top * k, 1e-3f);
  EXPECT_NEAR(c.backWheel.motorSpeed, top * k, 1e-3f);

  // Brake below stop speed: reversing, twice in the step, the same top speed backwards.
  c.GasButtonUp();
  c.BrakeButtonDown();
  c.maxSpeedT = 0.0f;
  CarBody().SetVelocity({0.0f, 0.0f});
  c.OnPhysicsStep(kDt);
  const float closed = 1.0f - (1.0f - k) * (1.0f - k);
  EXPECT_NEAR(c.maxSpeedT, top * closed, 1e-3f);
  EXPECT_NEAR(c.backWheel.motorSpeed, -top * closed, 1e-3f);
  EXPECT_GT(c.backWheel.motorSpeed, 0.0f);

  // Coasting relaxes toward the speed the roll matches, twice in the step.
  c.BrakeButtonUp();
  c.maxSpeedT = -500.0f;
  CarBody().SetVelocity({10.0f, 0.0f});
  c.OnPhysicsStep(kDt);
  const float a = 2.0f * c.deAcceleration * kDt;
  const float goal = -30.0f * 10.0f;
  const float expected = goal + (-500.0f - goal) * (1.0f - a) * (1.0f - a);
  EXPECT_NEAR(c.maxSpeedT, expected, 0.5f);  // the body's speed changes a little in the step
}

TEST_F(CarTest, WithoutMotorLevelTheMotorNeverLeavesZero) {
  upgrade->motor[0] = 0;
  CarController& c = Spawn({0.0, 50.0});
  c.GasButtonDown();
  for (int i = 0; i < 60; ++i) c.OnPhysicsStep(kDt);
  EXPECT_EQ(c.maxSpeedT, 0.0f);
  EXPECT_EQ(c.backWheel.motorSpeed, 0.0f);
}

TEST_F(CarTest, BrakeStopsAboveStopSpeedAndReversesBelowIt) {
  Flat();
  CarController& c = Spawn();
  Frame(60);  // settle on the road
  ASSERT_TRUE(c.grounded);
  struct Case {
    float vx;
    bool isRot;
    bool stops;
  };
  for (const Case& k :
       {Case{6.0f, false, true}, Case{4.0f, false, false}, Case{4.0f, true, true}}) {
    SCOPED_TRACE(testing::Message() << "v.x " << k.vx << " isRot " << k.isRot);
    c.isRot = k.isRot;
    c.maxSpeedT = 0.0f;
    c.backWheel.motorSpeed = 0.0f;
    c.wheelJoints[1]->SetMotor(0.0f, 1200.0f);
    c.BrakeButtonDown();
    CarBody().SetVelocity({k.vx, 0.0f});
    c.OnPhysicsStep(kDt);
    if (k.stops) {
      EXPECT_FALSE(c.wheelJoints[1]->MotorEnabled());  // rear drive lets go of the rear wheel
      EXPECT_EQ(c.backWheel.motorSpeed, 0.0f);
      // Rolling forward, the front wheel holds at its template speed 0.
      EXPECT_EQ(c.wheelJoints[0]->MotorEnabled(), k.vx > c.stopSpeed);
      EXPECT_EQ(c.wheelJoints[0]->MotorSpeed(), 0.0f);
    } else {
      EXPECT_GT(c.backWheel.motorSpeed, 0.0f);
      EXPECT_FALSE(c.wheelJoints[0]->MotorEnabled());
    }
    c.BrakeButtonUp();
  }
}

TEST_F(CarTest, StarterOnTheFlatReachesAboutElevenMetresASecond) {
  Flat();
  CarController& c = Spawn();
  Frame(60);
  const float top = DriveFor(*this, c, 12.0f);
  std::printf("car 0 on the flat: top speed %.2f m/s, %.1f m in 12 s\n", top,
              c.object().Position().x);
  EXPECT_GT(top, 9.5f);
  EXPECT_LT(top, 12.5f);
  EXPECT_LT(std::abs(c.angleCar), 60.0f);  // still on its wheels
  EXPECT_FALSE(game->isShowResult);
}

TEST_F(CarTest, StarterClimbsATwentyDegreeHill) {
  Hill(20.0);
  CarController& c = Spawn();
  Frame(60);
  const double startY = c.object().Position().y;
  c.GasButtonDown();
  float top = 0.0f;
  for (int i = 0; i < 60 * 15; ++i) {
    Frame();
    if (c.object().Position().x > 20.0) top = std::max(top, glm::length(c.Velocity()));
  }
  const double climbed = c.object().Position().y - startY;
  std::printf("car 0 on 20 deg: top speed on the slope %.2f m/s, climbed %.1f m in 15 s\n", top,
              climbed);
  EXPECT_GT(climbed, 20.0);  // well up the hill, not stuck at its foot
  EXPECT_FALSE(Head::gameOver);
  EXPECT_FALSE(game->isShowResult);
}

TEST_F(CarTest, NitroWithGasSwitchesTheMotorsOffAndPushesAlone) {
  Flat();
  CarController& c = Spawn();
  c.part.assign(7, {});
  c.part[Boost::kNitroSlot] = {1, 5};
  c.boost->Init();
  EXPECT_FLOAT_EQ(c.boost->NitroForce(), 2300.0f);
  EXPECT_FLOAT_EQ(c.boost->thisBoost, c.boost->maxBoost + 1.0f);
  Frame(60);
  c.GasButtonDown();
  c.GetBoost(true);
  const double x0 = c.object().Position().x;
  Frame(60);
  EXPECT_FALSE(c.wheelJoints[0]->MotorEnabled());
  EXPECT_FALSE(c.wheelJoints[1]->MotorEnabled());
  EXPECT_GT(c.Velocity().x, 3.0f);  // 2300 N on about 230 kg for a second
  EXPECT_GT(c.object().Position().x - x0, 1.5);
}

TEST_F(CarTest, AirRotationTurnsTheWholeCarAtTheAskedRateAndStopsOnRelease) {
  W().SetGravity({0.0f, 0.0f});
  upgrade->rotate[0] = 3;
  CarController& c = Spawn({0.0, 50.0});
  Frame(40);          // past the moment the balance weight comes on
  c.GasButtonDown();  // pressed in the air: arms the rotation
  const float a0 = c.object().Rotation();
  Frame(30);
  const float turned = c.object().Rotation() - a0;
  EXPECT_NEAR(turned, 102.0f * 0.5f, 6.0f);  // 42 + 20 × 3 deg/s nose up
  c.GasButtonUp();
  Frame(2);
  // What is left is the body's answer to the rear wheel the motor spun up in the air.
  EXPECT_NEAR(CarBody().AngularVelocity(), 0.0f, 10.0f);
  // The wheels came round with the body: the springs are near their rest length.
  for (auto& j : c.wheelJoints) EXPECT_LT(std::abs(j->JointTranslation()), 0.1f);
}

TEST_F(CarTest, GasPressedOnTheGroundArmsNoAirRotation) {
  Flat();
  CarController& c = Spawn();
  Frame(60);
  c.GasButtonDown();
  EXPECT_FALSE(c.isPushGasPedal);
  c.GasButtonUp();
  c.grounded = c.groundedFront = false;
  c.GasButtonDown();
  EXPECT_TRUE(c.isPushGasPedal);
}

TEST_F(CarTest, FuelBurnsStandingStillAndAnEmptyTankEndsTheRunOnce) {
  Flat();
  CarController& c = Spawn();
  Frame(60);
  const float before = c.fuel;
  Frame(60);
  EXPECT_NEAR(before - c.fuel, 1.0f, 0.05f);  // one unit a second, no pedal held
  EXPECT_TRUE(game->lowFuel == false);
  c.fuel = 14.0f;
  Frame();
  EXPECT_TRUE(game->lowFuel);  // the warning shows below 15
  c.fuel = 0.01f;
  Frame(10);
  EXPECT_TRUE(game->isShowResult);
  EXPECT_EQ(title->String(), "NO FUEL");
  EXPECT_EQ(GameManager::gameCount, 1);
  Frame(30);
  EXPECT_EQ(GameManager::gameCount, 1);  // tried each step, reported once
}

TEST_F(CarTest, PedalsAreReleasedWhileAResultIsUp) {
  Flat();
  CarController& c = Spawn();
  Frame(30);
  c.GasButtonDown();
  game->isShowResult = true;
  Frame();
  EXPECT_FALSE(c.isGasPush);
}

}  // namespace
}  // namespace vehicle_test

namespace vehicle_test {
namespace {

/// A stage's own road under the starter: its grip, and how the starter pulls away on it.
struct RoadGrip {
  int stage;
  float grip;              // the share of the usual grip the stage's file gives its road
  float minPull, maxPull;  // m/s after a second of full gas from rest
};

class RoadGripTest : public CarTest, public ::testing::WithParamInterface<RoadGrip> {};

TEST_P(RoadGripTest, TheRoadsOwnGripScalesTheTyresAndIceSpinsThemAtTheStart) {
  const RoadGrip& r = GetParam();
  scenes::RegisterStages();
  ASSERT_NE(engine::Templates::Instantiate(scenes::StagePath(r.stage), S().Root()), nullptr);
  CarController& c = Spawn();
  engine::Object* road = S().FindWithTag(tags::kGround);
  ASSERT_NE(road, nullptr);
  const auto* collider = road->Get<engine::Collider>();
  ASSERT_TRUE(collider && collider->Material());
  EXPECT_FLOAT_EQ(collider->Material()->friction, (0.2f + 1.0f / 12.0f) * r.grip);

  Frame(60);  // settle on the springs
  c.GasButtonDown();
  Frame(60);
  std::printf("stage %d: %.2f m/s after a second\n", r.stage, c.Velocity().x);
  EXPECT_GT(c.Velocity().x, r.minPull);
  EXPECT_LT(c.Velocity().x, r.maxPull);
}

INSTANTIATE_TEST_SUITE_P(Stages, RoadGripTest,
                         ::testing::Values(RoadGrip{0, 1.0f, 5.6f, 8.0f},
                                           RoadGrip{4, 0.25f, 2.0f, 5.1f}));

}  // namespace
}  // namespace vehicle_test
