// The cars from the monster truck to the log hauler, each on the road as the spawner sets it up
// at new-car levels: its pace on the flat, the hill it takes from rest, and a driver who really
// meets the ground when the car lands on its roof.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "CarFixture.h"
#include "Scenes/Cars/CarData.h"

namespace vehicle_test {
namespace {

struct LineCar {
  int id;
  const char* kind;
  float slowest, fastest;  ///< m/s: the band of its level top speed
  double hill;             ///< degrees it climbs from rest
};

void PrintTo(const LineCar& c, std::ostream* os) { *os << "car " << c.id << " " << c.kind; }

const LineCar kLine[] = {
    {9, "monster truck", 10.5f, 13.5f, 35.0},  {10, "mud jeep", 9.5f, 12.0f, 30.0},
    {11, "ambulance", 10.5f, 13.0f, 30.0},     {12, "ice cream van", 10.5f, 13.0f, 25.0},
    {13, "taxi cab", 11.0f, 14.0f, 30.0},      {14, "fire engine", 11.0f, 14.0f, 30.0},
    {15, "formula racer", 14.0f, 17.5f, 30.0}, {16, "log hauler", 11.5f, 14.5f, 30.0},
};

class CarLineTest : public CarTest, public ::testing::WithParamInterface<LineCar> {
 public:
  /// The car set up as its own (new-car levels in every upgrade), its tyres just clear of
  /// the road at `x`.
  CarController& SpawnOwn(int id, double x = 0.0, double lift = 0.1) {
    SnapScrolling::selectedCarID = id;
    for (auto* a : {&upgrade->motor, &upgrade->suspension, &upgrade->tire, &upgrade->wd,
                    &upgrade->rotate, &upgrade->stability, &upgrade->downForce, &upgrade->bigTire,
                    &upgrade->transmission, &upgrade->fuel})
      *a = Upgrade::Fresh();
    scenes::CarData design;
    std::string error;
    EXPECT_TRUE(scenes::ReadCarData(id, design, error)) << error;
    double lowest = 0.0;
    for (const scenes::WheelData& w : design.wheels)
      lowest = std::min(lowest, design.Metres(w.axle).y - 1.1 * w.radius / 100.0);
    return Spawn({x, -lowest + lift}, id);
  }
};

TEST_P(CarLineTest, RunsTheFlatAtItsOwnPaceOnItsWheels) {
  const LineCar& row = GetParam();
  Flat(900.0);
  CarController& c = SpawnOwn(row.id);
  Frame(60);
  c.GasButtonDown();
  float top = 0.0f;
  for (int i = 0; i < 60 * 14; ++i) {
    Frame();
    top = std::max(top, c.Velocity().x);
  }
  std::printf("car %d (%s) on the flat: top speed %.2f m/s, %.0f kg\n", row.id, row.kind, top,
              CarBody().Mass());
  EXPECT_GT(top, row.slowest);
  EXPECT_LT(top, row.fastest);
  EXPECT_LT(std::abs(c.angleCar), 30.0f);
  EXPECT_FALSE(game->isShowResult);
}

TEST_P(CarLineTest, ClimbsItsHillFromRest) {
  const LineCar& row = GetParam();
  Hill(row.hill);
  CarController& c = SpawnOwn(row.id);
  Frame(60);
  const double startY = c.object().Position().y;
  c.GasButtonDown();
  Frame(60 * 15);
  const double climbed = c.object().Position().y - startY;
  std::printf("car %d (%s) on %.0f deg: climbed %.1f m in 15 s\n", row.id, row.kind, row.hill,
              climbed);
  EXPECT_GT(climbed, 15.0);
  EXPECT_FALSE(Head::gameOver);
  EXPECT_FALSE(game->isShowResult);
}

TEST_P(CarLineTest, ItsDriverMeetsTheGroundWhenItLandsOnItsRoof) {
  const LineCar& row = GetParam();
  Flat();
  CarController& c = SpawnOwn(row.id, 0.0, 1.0);
  c.object().SetRotation(180.0f);
  Frame(180);
  EXPECT_TRUE(Head::gameOver);
  EXPECT_TRUE(game->isShowResult);
  EXPECT_EQ(title->String(), "DRIVER DOWN");
}

TEST_F(CarLineTest, TheMudJeepGripsTheRoadHarderAndItsTyresGrowFast) {
  Flat(900.0);
  CarController& jeep = SpawnOwn(10);
  // Its own grip on the road, on top of what the tyre upgrade gives every car.
  EXPECT_FLOAT_EQ(material->friction, 0.5f + 1.0f / 12.0f);
  const float drawn = jeep.wheelSet.x;
  EXPECT_FLOAT_EQ(jeep.wheel[0]->localScale.x, drawn * 1.1f);
  EXPECT_FLOAT_EQ(jeep.wheel[1]->localScale.x, drawn * 1.1f);

  Frame(60);
  jeep.GasButtonDown();
  float newTyres = 0.0f;
  for (int i = 0; i < 60 * 14; ++i) {
    Frame();
    newTyres = std::max(newTyres, jeep.Velocity().x);
  }
  jeep.GasButtonUp();

  // Four levels of big tyres: more than half as big again, and the same motor rolls them faster.
  upgrade->bigTire[10] = 4;
  jeep.object().SetPosition({jeep.object().Position().x, 1.5});
  jeep.SetStartParams();
  jeep.SetParams(false);
  EXPECT_FLOAT_EQ(jeep.wheel[0]->localScale.x, drawn * 1.55f);
  EXPECT_FLOAT_EQ(jeep.wheel[1]->localScale.x, drawn * 1.55f);
  Frame(120);
  jeep.GasButtonDown();
  float bigTyres = 0.0f;
  for (int i = 0; i < 60 * 14; ++i) {
    Frame();
    bigTyres = std::max(bigTyres, jeep.Velocity().x);
  }
  std::printf("mud jeep: %.2f m/s on new tyres, %.2f m/s on tyres of level 4\n", newTyres,
              bigTyres);
  EXPECT_GT(bigTyres, newTyres * 1.3f);
  EXPECT_LT(std::abs(jeep.angleCar), 30.0f);
  EXPECT_FALSE(game->isShowResult);

  // Any other car keeps the common grip and grows its tyres by the small step.
  SnapScrolling::selectedCarID = 9;
  upgrade->bigTire[9] = 4;
  jeep.SetStartParams();
  jeep.SetParams(false);
  EXPECT_FLOAT_EQ(material->friction, 0.2f + 1.0f / 12.0f);
  EXPECT_FLOAT_EQ(jeep.wheel[0]->localScale.x, drawn * 1.15f);
}

TEST_F(CarLineTest, EveryAxleOfTheLongTrucksPullsAndRestsWithTheRest) {
  struct Truck {
    int id;
    size_t axles;
  };
  for (const Truck& t : {Truck{14, 3}, Truck{16, 4}}) {
    SCOPED_TRACE(t.id);
    SetUp();  // a fresh scene for each truck
    Flat();
    CarController& c = SpawnOwn(t.id);
    ASSERT_EQ(c.wheelJoints.size(), t.axles);
    Frame(60);
    c.GasButtonDown();
    Frame(120);
    // Each further axle takes the rear wheel's speed with the third axle's own torque.
    const float torque = c.wheelJoints[2]->MaxMotorTorque();
    for (size_t i = 0; i < t.axles; ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(c.wheelJoints[i]->MotorEnabled());
      EXPECT_LT(c.wheelJoints[i]->MotorSpeed(), -100.0f);
      EXPECT_FLOAT_EQ(c.wheelJoints[i]->MotorSpeed(), c.wheelJoints[1]->MotorSpeed());
      if (i >= 2) {
        EXPECT_FLOAT_EQ(c.wheelJoints[i]->MaxMotorTorque(), torque);
      }
    }
    EXPECT_GT(c.Velocity().x, 4.0f);
    c.GasButtonUp();
    Frame();
    for (size_t i = 0; i < t.axles; ++i) EXPECT_FALSE(c.wheelJoints[i]->MotorEnabled()) << i;
  }
}

TEST_F(CarLineTest, TheLongTrucksRollFasterOnFullyGrownTyres) {
  // Only the front and rear tyres grow; they must never come to rub the axles next to them.
  for (int id : {14, 16}) {
    SCOPED_TRACE(id);
    float top[2] = {0.0f, 0.0f};
    for (int grown = 0; grown < 2; ++grown) {
      SetUp();  // a fresh scene for each run
      Flat(900.0);
      CarController& c = SpawnOwn(id, 0.0, 0.4);
      upgrade->bigTire[static_cast<size_t>(id)] = grown ? 10 : 1;
      c.SetStartParams();
      c.SetParams(false);
      Frame(90);
      c.GasButtonDown();
      for (int i = 0; i < 60 * 12; ++i) {
        Frame();
        top[grown] = std::max(top[grown], c.Velocity().x);
      }
    }
    std::printf("car %d: %.2f m/s on new tyres, %.2f m/s on tyres of level 10\n", id, top[0],
                top[1]);
    EXPECT_GT(top[1], top[0] * 1.25f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cars, CarLineTest, ::testing::ValuesIn(kLine),
                         [](const auto& car) { return "Car" + std::to_string(car.param.id); });

}  // namespace
}  // namespace vehicle_test
