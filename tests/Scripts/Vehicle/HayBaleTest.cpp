// Every car against a hay bale on the level road, full gas from a standing start: the bale
// bursts and the car drives on through it on its wheels, whether its bumper, its front tyre,
// a third or fourth wheel or a tank's road wheels meet the bale first.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "CarFixture.h"
#include "Scenes/Cars/CarData.h"
#include "Scenes/Props/Props.h"

namespace vehicle_test {
namespace {

constexpr double kBaleAt = 14.0;  // metres ahead of the car's start
constexpr double kPast = 6.0;     // metres beyond the bale the car must reach

class HayBaleTest : public CarTest, public ::testing::WithParamInterface<int> {};

TEST_P(HayBaleTest, TheCarBurstsTheBaleAndDrivesOnThroughIt) {
  const int id = GetParam();
  SnapScrolling::selectedCarID = id;
  for (auto* a : {&upgrade->motor, &upgrade->suspension, &upgrade->tire, &upgrade->wd,
                  &upgrade->rotate, &upgrade->stability, &upgrade->downForce, &upgrade->bigTire,
                  &upgrade->transmission, &upgrade->fuel})
    *a = Upgrade::Fresh();
  scenes::CarData design;
  std::string error;
  ASSERT_TRUE(scenes::ReadCarData(id, design, error)) << error;
  double lowest = 0.0;
  for (const scenes::WheelData& w : design.wheels)
    lowest = std::min(lowest, design.Metres(w.axle).y - 1.1 * w.radius / 100.0);

  Flat(200.0);
  scenes::RegisterProps();
  engine::Object& content = S().Create("content");
  content.localPosition = {kBaleAt, 0.0};
  scenes::PropPlace place;
  ASSERT_NE(scenes::BuildProp("hay", content, nlohmann::json::object(), place), nullptr);

  CarController& c = Spawn({0.0, -lowest + 0.1}, id);
  cars->currentCar = c;  // the bale looks the run's car up as it first runs
  Frame(120);
  c.GasButtonDown();
  double x = c.object().Position().x;
  for (int i = 0; i < 60 * 20 && x < kBaleAt + kPast && !game->isShowResult; ++i) {
    Frame();
    x = c.object().Position().x;
  }
  EXPECT_GT(x, kBaleAt + kPast) << "car " << id << " stopped at the bale";
  EXPECT_FALSE(game->isShowResult) << "car " << id << " crashed on the bale";
  // Off the gas the car comes down onto its wheels; one that reared up on the blow is brought
  // down with the brake, as a player would.
  c.GasButtonUp();
  Frame(60);
  if (std::abs(std::remainder(c.rb->Rotation(), 360.0f)) > 45.0f) {
    c.BrakeButtonDown();
    Frame(60 * 2);
    c.BrakeButtonUp();
  }
  Frame(60 * 2);
  EXPECT_FALSE(game->isShowResult) << "car " << id << " crashed after the bale";
  const float tilt = std::remainder(c.rb->Rotation(), 360.0f);
  EXPECT_LT(std::abs(tilt), 45.0f) << "car " << id << " at x " << c.object().Position().x;
}

INSTANTIATE_TEST_SUITE_P(EveryCar, HayBaleTest, ::testing::Range(0, 32),
                         [](const auto& car) { return "Car" + std::to_string(car.param); });

}  // namespace
}  // namespace vehicle_test
