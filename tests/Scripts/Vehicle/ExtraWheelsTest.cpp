// The extra wheels of the last part slot on every car that can carry them: fitted, they hang
// under the car clear of the level road once it has settled on its springs, so they only take
// its belly over crests and bumps and never hold the car back on the flat.

#include <algorithm>
#include <cmath>

#include "CarFixture.h"
#include "Scenes/Cars/CarData.h"
#include "Scripts/Garage/Garage.h"
#include "platform/render/SpriteRenderer.h"

namespace vehicle_test {
namespace {

TEST_F(CarTest, FittedExtraWheelsRideClearOfTheLevelRoadOnceEveryCarHasSettled) {
  for (auto* a : {&upgrade->motor, &upgrade->suspension, &upgrade->tire, &upgrade->wd,
                  &upgrade->rotate, &upgrade->stability, &upgrade->downForce, &upgrade->bigTire,
                  &upgrade->transmission, &upgrade->fuel})
    *a = std::vector<int>(scenes::kCarCount, 1);
  Garage& garage = S().Create("Garage").Add<Garage>();
  garage.exPart.assign(scenes::kCarCount, {});
  for (auto& pair : garage.exPart) pair.first[Garage::kExtraWheelsSlot] = Garage::kPartInstalled;
  Flat();
  for (int id = 0; id < scenes::kCarCount; ++id) {
    if (!Garage::HasSpecialWheels(id)) continue;  // tracks carry no extra wheels
    SCOPED_TRACE(::testing::Message() << "car " << id);
    Head::gameOver = false;
    game->isShowResult = false;
    SnapScrolling::selectedCarID = id;
    const scenes::CarData* design = scenes::CarDataOf(id);
    ASSERT_NE(design, nullptr);
    double lowest = 0.0;  // the foot of the lowest tyre, in the car's metres
    for (const scenes::WheelData& w : design->wheels)
      lowest = std::min(lowest, design->Metres(w.axle).y - w.radius / 100.0);
    CarController& c = Spawn({0.0, 0.05 - lowest}, id);
    engine::Object& car = c.object();
    for (int i = 0; i < 180; ++i) Frame();  // three seconds: the weight is on the springs
    std::vector<engine::CircleCollider*> tyres;
    for (auto& slot : c.partWheel)
      if (slot) slot->GetAllInChildren(tyres);
    ASSERT_FALSE(tyres.empty()) << "the fitted extra wheels are not on the road's car";
    for (engine::CircleCollider* tyre : tyres) {
      const double foot = tyre->object().Position().y - tyre->Radius();
      EXPECT_GT(foot, 0.04) << tyre->object().name << " drags on the road";
    }
    EXPECT_LT(std::abs(c.angleCar), 3.0f) << "the car does not sit level on its own wheels";
    S().Destroy(car);
    Frame();
  }
}

TEST_F(CarTest, ExtraWheelsShowUnderTheBodyUnlessTheCarIsTooLowForThem) {
  struct Case {
    int id;
    bool inFront;
  };
  for (const Case& k : {Case{0, false}, Case{20, true}}) {
    SCOPED_TRACE(k.id);
    ASSERT_EQ(scenes::CarDataOf(k.id)->extraWheelsInFront, k.inFront);
    SnapScrolling::selectedCarID = k.id;
    CarController& c = Spawn({0.0, 20.0}, k.id);
    std::vector<engine::SpriteRenderer*> extra;
    for (auto& slot : c.partWheel)
      if (slot) slot->GetAllInChildren(extra, true);
    ASSERT_FALSE(extra.empty());
    const int body = c.carBody->orderInLayer, wheel = c.carWheel[0]->orderInLayer;
    for (engine::SpriteRenderer* s : extra) {
      if (k.inFront) {
        EXPECT_GE(s->orderInLayer, body);
        EXPECT_LT(s->orderInLayer, wheel) << "the car's own wheels stay over them";
      } else {
        EXPECT_LT(s->orderInLayer, body);
      }
    }
    S().Destroy(c.object());
    Frame();
  }
}

}  // namespace
}  // namespace vehicle_test
