#include <string>

#include "CarFixture.h"
#include "Localization/Localization.h"
#include "Scripts/Parts/CoinBooster.h"
#include "Scripts/Parts/Magnet.h"
#include "Scripts/Parts/Turbo.h"
#include "Scripts/Race/CameraMoving.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Object.h"

namespace vehicle_test {
namespace {

/// Turns the body to `degrees` in the drawing's terms, as the flip detection reads it.
void Turn(CarController& c, float degrees) {
  c.object().localRotation = degrees;
  c.RotateCar();
}

TEST_F(CarTest, FlipsPayAfterTheFirstSecondsAndCountBackFlipsWithinAJump) {
  CarController& c = Spawn({0.0, 50.0});
  Frame(2);
  auto& front = *c.wheel[0];
  auto& rear = *c.wheel[1];
  const int coins = wallet->totalMoney;

  // Too early in the run: no pay, and the detection is disarmed all the same.
  AirTimer::startTime = 2.5f;
  Turn(c, 184.0f);
  EXPECT_TRUE(c.firstRot);
  Turn(c, 10.0f);
  EXPECT_FALSE(c.firstRot);
  EXPECT_EQ(wallet->totalMoney, coins);
  EXPECT_EQ(CarController::backFlipCount + CarController::flipCount, 0);

  // A back flip in the air ends nose-down: front wheel below the rear.
  AirTimer::startTime = 3.5f;
  AirTimer::ground = false;
  for (int i = 1; i <= 4; ++i) {
    front.SetPosition({1.0, 49.0});
    rear.SetPosition({-1.0, 50.0});
    Turn(c, 184.0f);
    Turn(c, -20.0f);
    EXPECT_EQ(CarController::backFlipCount, i);
    EXPECT_EQ(CarController::countRot, i);
  }
  EXPECT_EQ(wallet->totalMoney, coins + 4 * 200);
  EXPECT_EQ(engine::prefs::GetInt("Task2"), 4);

  // Landed: a flip the ground finishes counts, but not toward the jump.
  AirTimer::ground = true;
  front.SetPosition({1.0, 51.0});
  Turn(c, 184.0f);
  Turn(c, 25.0f);
  EXPECT_EQ(CarController::flipCount, 1);
  EXPECT_EQ(CarController::countRot, 4);
  Turn(c, 0.0f);  // coming level again without passing upside down counts nothing
  EXPECT_EQ(CarController::flipCount, 1);
}

TEST_F(CarTest, TheHeadOnTheGroundEndsTheRunOnceWithDriverDown) {
  Flat();
  CarController& c = Spawn({0.0, 1.2});
  c.object().SetRotation(180.0f);  // dropped on its roof
  Frame(120);
  EXPECT_TRUE(Head::gameOver);
  EXPECT_TRUE(game->isShowResult);
  EXPECT_EQ(title->String(), "DRIVER DOWN");
  EXPECT_EQ(GameManager::gameCount, 1);
  EXPECT_EQ(engine::prefs::GetInt("Achiev11"), 1);
  c.fuel = 0.0f;  // the tank running dry afterwards changes nothing
  Frame(30);
  EXPECT_EQ(GameManager::gameCount, 1);
  EXPECT_EQ(title->String(), "DRIVER DOWN");
}

TEST_F(CarTest, TheHeadReportsNothingWhileTheRunIsLeftAndOnlyGroundCounts) {
  CarController& c = Spawn({0.0, 50.0});
  Head& head = *c.object().GetInChildren<Head>();
  engine::Object& rock = S().Create("Rock");
  rock.tag = "Untagged";
  head.Touch(rock);
  EXPECT_FALSE(Head::gameOver);

  engine::Object& roof = S().Create("Roof");
  roof.tag = tags::kGroundAbove;
  GameManager::gameOver = true;  // being restarted
  head.Touch(roof);
  EXPECT_FALSE(Head::gameOver);
  EXPECT_FALSE(game->isShowResult);

  GameManager::gameOver = false;
  Menu::isTrial = true;
  head.Touch(roof);
  EXPECT_TRUE(Head::gameOver);
  EXPECT_TRUE(game->isShowResult);
  EXPECT_EQ(engine::prefs::GetInt("Achiev11"), 0);  // a trial's defeat counts no achievement
}

TEST_F(CarTest, AWheelInACliffEndsTheRunOnceAndFreezesTheCamera) {
  auto& camera = S().Create("Camera").Add<CameraMoving>();
  CarController& c = Spawn({0.0, 50.0});
  engine::Object& cliff = S().Create("Cliff");
  cliff.tag = tags::kCliff;
  auto& edge = cliff.Add<engine::BoxCollider>();
  Wheel& w = *c.wheel[1]->Get<Wheel>();
  Localization::currentLanguage = 2;  // the fall is told in the player's language
  w.OnTriggerBegin(edge);
  w.OnTriggerBegin(edge);
  Localization::currentLanguage = 0;
  EXPECT_TRUE(Wheel::isCliff);
  EXPECT_EQ(GameManager::gameCount, 1);
  EXPECT_EQ(title->String(), "FAHRER AM BODEN");
  EXPECT_TRUE(camera.stopCam);
}

TEST_F(CarTest, AWheelieOfTenSecondsReportsEachStepOnce) {
  Flat();
  CarController& c = Spawn();
  Frame(60);
  ASSERT_TRUE(c.frontWheelGround && c.backWheelGround);
  Wheel& front = *c.wheel[0]->Get<Wheel>();
  // Lift the nose by hand and hold it there: the rear stays on the road.
  engine::Body& frontBody = *c.wheel[0]->Get<engine::Body>();
  for (int i = 0; i < 60 * 11 && !game->isShowResult; ++i) {
    frontBody.SetPosition(c.object().TransformPoint({0.9, -0.3}) + glm::dvec2(0.0, 0.8));
    frontBody.SetVelocity({0.0f, 0.0f});
    Frame();
  }
  EXPECT_TRUE(front.isCheck[0] && front.isCheck[1] && front.isCheck[2]);
  EXPECT_GT(front.goatTime, 10.0f);
}

TEST_F(CarTest, PartsActWhileTheyRunAndRestoreTheCarAfter) {
  CarController& c = Spawn({0.0, 50.0});
  c.part.assign(7, {});
  c.part[CoinBooster::kSlot] = {1, 5};
  c.part[Turbo::kSlot] = {1, 5};
  c.part[Magnet::kSlot] = {1, 3};
  c.partMod[CoinBooster::kSlot]->SetActive(true);
  c.partMod[Turbo::kSlot]->SetActive(true);
  c.partMod[Magnet::kSlot]->SetActive(true);
  c.UpdateParts();
  Frame();

  auto& magnet = *c.partMod[Magnet::kSlot]->Get<Magnet>();
  EXPECT_FLOAT_EQ(magnet.circleCollider->Radius(), magnet.startRadius + 9.0f);

  // Two coins a second apart: the boosts add up and end 2 s after the second.
  CoinBooster& coins = *CoinBooster::instance;
  const float base = c.boostSpeed;
  auto coin = [&] {
    coins.Init();
    coins.isBoost = true;
    coins.isStart = false;
  };
  coin();
  Frame(2);
  EXPECT_FLOAT_EQ(c.boostSpeed, base - 25.0f);
  Frame(58);
  coin();
  Frame(2);
  EXPECT_FLOAT_EQ(c.boostSpeed, base - 50.0f);
  Frame(60 * 2 + 10);
  EXPECT_FLOAT_EQ(c.boostSpeed, base);

  // A canister: × 1.04 for 2.5 s; a second one 2 s in restarts the clock, not the multiplier.
  Turbo& turbo = *Turbo::instance;
  const float top = c.maxSpeed;
  turbo.Init();
  turbo.isTurbo = true;
  Frame(2);
  EXPECT_FLOAT_EQ(c.maxSpeed, top * 1.04f);
  Frame(118);
  turbo.Init();
  turbo.isTurbo = true;
  Frame(60 * 2);
  EXPECT_FLOAT_EQ(c.maxSpeed, top * 1.04f);
  Frame(40);
  EXPECT_FLOAT_EQ(c.maxSpeed, top);
}

TEST_F(CarTest, HeldNitroDoesNotCarryIntoTheNextCar) {
  CarController& c = Spawn({0.0, 50.0});
  c.GetBoost(true);
  S().Destroy(c.object());
  Frame();
  EXPECT_FALSE(CarController::instance);
  EXPECT_FALSE(Boost::isBoost);
  CarController& next = Spawn({0.0, 50.0});
  EXPECT_EQ(CarController::instance.Get(), &next);
  EXPECT_FALSE(Boost::isBoost);
}

TEST_F(CarTest, TheRudderPushesAlongASlopeWithGas) {
  CarController& c = Spawn({0.0, 50.0});
  c.part.assign(7, {});
  c.part[Boost::kRudderSlot] = {1, 0};
  c.boost->Init();
  EXPECT_FLOAT_EQ(c.boost->winterPower, 0.0f);
  W().SetGravity({0.0f, 0.0f});
  Frame(40);
  // Held level, a push of 20 × 8 along the body's axis, through the body alone.
  CarBody().SetVelocity({0.0f, 0.0f});
  c.angleCar = 20.0f;
  c.isGasPush = true;
  c.backWheelGround = true;
  const glm::vec2 v0 = CarBody().Velocity();
  c.boost->OnPhysicsStep(engine::Time::kFixedDelta);
  W().PhysicsStep(engine::Time::kFixedDelta);
  const float dv = CarBody().Velocity().x - v0.x;
  EXPECT_GT(dv, 0.0f);
  EXPECT_NEAR(dv, 160.0f / CarBody().Mass() * engine::Time::kFixedDelta, 0.01f);
}

}  // namespace
}  // namespace vehicle_test
