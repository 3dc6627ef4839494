// The cars whose drive differs from the starter's: bikes on their fork and swing arm, tanks
// and the one-wheel-drive car moved by their force bodies.
#include <cmath>
#include <cstdio>

#include "CarFixture.h"
#include "Scenes/Cars/CarData.h"
#include "Scripts/Garage/Garage.h"
#include "Scripts/Profile/Keys.h"
#include "platform/render/SpriteRenderer.h"

namespace vehicle_test {
namespace {

/// Holds the gas for `seconds` on the road laid, and returns the top forward speed seen.
/// Every car at the levels of a new car: motor 1 and the rest 1, as the starter in the fixture.
void NewCarLevels(Upgrade& up) {
  for (auto* a : {&up.motor, &up.suspension, &up.tire, &up.wd, &up.rotate, &up.stability,
                  &up.downForce, &up.bigTire, &up.transmission, &up.fuel})
    *a = std::vector<int>(scenes::kCarCount, 1);
}

/// Clears what one car's run left behind before the next car of a table drives.
void NextCar(CarTest& t, int id) {
  Head::gameOver = false;
  t.game->isShowResult = false;
  SnapScrolling::selectedCarID = id;
}

float TopSpeed(CarTest& t, CarController& c, float seconds) {
  c.GasButtonDown();
  float top = 0.0f;
  for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
    t.Frame();
    top = std::max(top, c.Velocity().x);
  }
  return top;
}

TEST_F(CarTest, TheTrailBikeDrivesOnTheJointsOfItsForkAndSwingArm) {
  SnapScrolling::selectedCarID = 1;
  NewCarLevels(*upgrade);
  Flat();
  CarController& c = Spawn({0.0, 2.0}, 1);  // dropped onto the road: the welds take a landing
  ASSERT_TRUE(c.motoPart[0] && c.motoPart[1]);
  const glm::dvec2 forkBuilt = c.motoPart[0]->localPosition;
  const glm::dvec2 armBuilt = c.motoPart[1]->localPosition;
  ASSERT_EQ(c.wheelJoints.size(), 2u);
  // The joints come from the two parts, in order, not from the frame.
  EXPECT_EQ(&c.wheelJoints[0]->object(), c.motoPart[0].Get());
  EXPECT_EQ(&c.wheelJoints[1]->object(), c.motoPart[1].Get());
  EXPECT_EQ(c.wheelJoints[0]->ConnectedBody(), c.wheel[0]->Get<engine::Body>());
  EXPECT_EQ(c.wheelJoints[1]->ConnectedBody(), c.wheel[1]->Get<engine::Body>());
  EXPECT_EQ(c.wheelRb.Get(), c.motoPart[1]->Get<engine::Body>());
  Frame(60);
  const double x0 = c.object().Position().x;
  const float top = TopSpeed(*this, c, 10.0f);
  std::printf("car 1 on the flat: top speed %.2f m/s, %.1f m in 10 s\n", top,
              c.object().Position().x - x0);
  EXPECT_TRUE(c.wheelJoints[1]->MotorEnabled());
  EXPECT_GT(top, 9.0f);
  // The parts stay welded where they were built, within a couple of centimetres.
  const glm::dvec2 fork = c.object().InverseTransformPoint(c.motoPart[0]->Position());
  const glm::dvec2 arm = c.object().InverseTransformPoint(c.motoPart[1]->Position());
  EXPECT_LT(glm::length(fork - forkBuilt), 0.02);
  EXPECT_LT(glm::length(arm - armBuilt), 0.02);
  EXPECT_LT(std::abs(c.angleCar), 60.0f);
  EXPECT_FALSE(Head::gameOver);
}

TEST_F(CarTest, BikesDressTheirRiderInTheBikePoseAndCarsSeatTheirDriver) {
  NewCarLevels(*upgrade);
  struct Case {
    int id;
    const char* body;
  };
  for (const Case& k :
       {Case{1, "art/driver/body_moto_m0.svg"}, Case{23, "art/driver/body_moto_m0.svg"},
        Case{0, "art/driver/body_m0.svg"}}) {
    SCOPED_TRACE(k.id);
    NextCar(*this, k.id);
    CarController& c = Spawn({0.0, 20.0}, k.id);
    // Whatever the template wore, dressing picks the pose by the car.
    c.body->SetSprite("art/driver/none.svg");
    c.LoadCar();
    EXPECT_EQ(c.body->Sprite(), k.body);
    S().Destroy(c.object());
    Frame();
  }
}

TEST_F(CarTest, TheDriverOnTheRoadWearsTheSkinOfTheChosenHeadOnNeckArmsAndHands) {
  NewCarLevels(*upgrade);
  Garage& garage = S().Create("Garage").Add<Garage>();
  engine::prefs::SetInt(keys::kHeadMale, 5);
  engine::prefs::SetInt(keys::kBodyMale, 4);
  CarController& c = Spawn({0.0, 20.0}, 0);
  const std::string skin = Garage::SkinStyle(garage.HeadPicture(0, 5));
  ASSERT_FALSE(skin.empty());
  EXPECT_EQ(c.head->Sprite(), garage.HeadPicture(0, 5));
  EXPECT_EQ(c.body->Sprite(), garage.BodyPicture(0, 0, 4));
  EXPECT_EQ(c.body->Stylesheet(), skin);
  ASSERT_TRUE(c.hand);
  EXPECT_EQ(c.hand->Stylesheet(), skin);
}

TEST_F(CarTest, TracksRunOnNineJointsAndTheLastOneIsARaisedRoller) {
  NewCarLevels(*upgrade);
  Flat();
  for (int id : {26, 29}) {
    SCOPED_TRACE(id);
    NextCar(*this, id);
    CarController& c = Spawn({0.0, 1.0}, id);
    ASSERT_TRUE(c.tank);
    ASSERT_GE(c.wheelJoints.size(), 9u);
    ASSERT_EQ(c.force.size(), 2u);
    EXPECT_TRUE(c.force[0] && c.force[1]);
    Frame(120);
    // Joint 8 keeps its last speed while coasting: it must ride clear of the road, or the
    // tank would drive itself.
    const engine::Body* roller = c.wheelJoints[8]->ConnectedBody();
    ASSERT_NE(roller, nullptr);
    EXPECT_GT(roller->Position().y, 0.35);  // its 5 cm radius well above the road
    // The others all carry the hull on the road.
    for (size_t i = 0; i < 8; ++i) EXPECT_LT(c.wheelJoints[i]->ConnectedBody()->Position().y, 0.3);
    S().Destroy(c.object());
    Frame();
  }
}

TEST_F(CarTest, TheCargoTrikeIsPushedByItsForceBodiesAndDrivesItsFrontWheelAlone) {
  SnapScrolling::selectedCarID = 27;
  NewCarLevels(*upgrade);
  Flat();
  CarController& c = Spawn({0.0, 0.9}, 27);
  ASSERT_TRUE(c.monoCar);
  ASSERT_EQ(c.force.size(), 2u);
  for (auto& f : c.force) {
    ASSERT_TRUE(f);
    EXPECT_NE(f.Get(), c.rb.Get());
  }
  Frame(60);
  c.GasButtonDown();
  Frame(120);
  EXPECT_GT(c.Velocity().x, 4.0f);
  // The rear wheel only rolls along: nothing ever drives its joint.
  EXPECT_FALSE(c.wheelJoints[1]->MotorEnabled() && c.wheelJoints[1]->MaxMotorTorque() > 0.0f);
  EXPECT_TRUE(c.wheelJoints[0]->MotorEnabled());

  // With the front motor giving nothing, the force body alone still pushes the trike on.
  c.GasButtonUp();
  c.frontWheel.maxMotorTorque = 0.0f;
  for (auto* b : {c.rb.Get(), c.force[0].Get(), c.force[1].Get()}) b->SetVelocity({0.0f, 0.0f});
  Frame(30);
  const double x0 = c.object().Position().x;
  c.GasButtonDown();
  Frame(120);
  EXPECT_GT(c.Velocity().x, 2.0f);
  EXPECT_GT(c.object().Position().x - x0, 2.0);

  // Reversing from rest pulls on the other force body.
  c.GasButtonUp();
  for (auto* b : {c.rb.Get(), c.force[0].Get(), c.force[1].Get()}) b->SetVelocity({0.0f, 0.0f});
  Frame(30);
  c.BrakeButtonDown();
  Frame(120);
  EXPECT_LT(c.Velocity().x, -1.0f);
}

TEST_F(CarTest, TheDragstersRearSlickKeepsItsFixedScaleWhileItsFrontWheelsGrow) {
  SnapScrolling::selectedCarID = 31;
  NewCarLevels(*upgrade);
  upgrade->bigTire[31] = 5;
  Flat();
  CarController& c = Spawn({0.0, 0.9}, 31);
  EXPECT_FLOAT_EQ(c.wheel[0]->localScale.x, 1.2f);  // 1 + 0.05 × 5 − 0.05
  EXPECT_FLOAT_EQ(c.wheel[1]->localScale.x, 0.05f);
  EXPECT_FLOAT_EQ(c.wheel[1]->localScale.y, 0.05f);
  // Built for that scale, the slick still stands on the road at its drawn radius.
  Frame(120);
  const double axleHeight = c.wheel[1]->Position().y;
  EXPECT_NEAR(axleHeight, 0.45, 0.03);
}

TEST_F(CarTest, EachCarReachesTheTopSpeedOfItsKindOnTheFlat) {
  NewCarLevels(*upgrade);
  Flat(1200.0);
  struct Case {
    int id;
    float low, high;  ///< m/s at new-car levels
  };
  for (const Case& k : {Case{1, 10.5f, 13.5f}, Case{23, 14.0f, 18.5f}, Case{26, 5.0f, 10.0f},
                        Case{29, 7.5f, 11.0f}, Case{27, 9.0f, 14.0f}, Case{31, 24.0f, 34.0f}}) {
    SCOPED_TRACE(k.id);
    NextCar(*this, k.id);
    CarController& c = Spawn({0.0, 0.9}, k.id);
    Frame(60);
    const float top = TopSpeed(*this, c, 14.0f);
    std::printf("car %d on the flat: top speed %.2f m/s, mass %.0f kg\n", k.id, top, c.rb->Mass());
    EXPECT_GT(top, k.low);
    EXPECT_LT(top, k.high);
    EXPECT_LT(std::abs(c.angleCar), 60.0f);
    S().Destroy(c.object());
    Frame();
  }
}

TEST_F(CarTest, EachLayoutLeansWithATwentyDegreeHillAndClimbsIt) {
  NewCarLevels(*upgrade);
  Hill(20.0);
  for (int id : {1, 23, 26, 29, 27, 31}) {
    SCOPED_TRACE(id);
    NextCar(*this, id);
    CarController& c = Spawn({0.0, 0.9}, id);
    Frame(60);
    const double y0 = c.object().Position().y;
    c.GasButtonDown();
    float lean = 0.0f;
    for (int i = 0; i < 60 * 15; ++i) {
      Frame();
      if (c.object().Position().x > 20.0) lean = std::max(lean, c.angleCar);
    }
    const double climbed = c.object().Position().y - y0;
    std::printf("car %d on 20 deg: climbed %.1f m in 15 s\n", id, climbed);
    EXPECT_GT(climbed, 15.0);
    // Parts welded under the hull must let the car tip with the road.
    EXPECT_GT(lean, 12.0f);
    EXPECT_FALSE(Head::gameOver);
    S().Destroy(c.object());
    Frame();
  }
}

TEST_F(CarTest, UpsideDownTheDriversHeadMeetsTheGround) {
  NewCarLevels(*upgrade);
  Flat();
  for (int id : {1, 23, 26, 29, 27, 31}) {
    SCOPED_TRACE(id);
    NextCar(*this, id);
    CarController& c = Spawn({0.0, 3.0}, id);
    c.object().SetRotation(180.0f);
    for (int i = 0; i < 180 && !Head::gameOver; ++i) Frame();
    EXPECT_TRUE(Head::gameOver);
    S().Destroy(c.object());
    Frame();
  }
}

}  // namespace
}  // namespace vehicle_test
