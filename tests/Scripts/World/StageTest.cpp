#include <cmath>
#include <set>

#include "Scripts/Race/CarManager.h"
#include "WorldFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"

namespace {

TEST_F(WorldTest, CarriedHundredKilometresTheMapHoldsTheSameFewObjectsAndGroundIsUnderTheCar) {
  Map();
  engine::Object& car = Car({0.0, 2.0});
  Frames(360);  // the stage and its segments find the car
  ASSERT_TRUE(Stage::instance);
  ASSERT_TRUE(Stage::instance->isInitCar);
  size_t objectsAt20 = 0, bodiesAt20 = 0, maxObjects = 0, maxBodies = 0;
  double missed = 0;
  for (double x = 0.0; x <= 100000.0; x += 20.0) {
    carBody->SetPosition({x, 30.0});
    Frames();
    if (std::fmod(x, 1000.0) == 0.0) {
      // Between the road's points, and on either side of the car.
      for (double dx : {-13.3, 0.7, 31.1}) {
        auto hit = W().RayCast({x + dx, 60.0}, {x + dx, -80.0}, 1u << layers::kGround);
        if (!hit || hit->collider->object().tag != tags::kGround) ++missed;
      }
    }
    if (x == 20000.0) {
      objectsAt20 = S().ObjectCount();
      bodiesAt20 = W().BodyCount();
    }
    if (x > 20000.0) {
      maxObjects = std::max(maxObjects, S().ObjectCount());
      maxBodies = std::max(maxBodies, W().BodyCount());
    }
  }
  EXPECT_EQ(missed, 0);
  // Laps go on: with 3304 m repeat stages the car is some 27 laps on.
  EXPECT_GE(Stage::instance->iteration, 28);
  EXPECT_LE(maxObjects, objectsAt20 + objectsAt20 / 20);
  EXPECT_LE(maxBodies, bodiesAt20 + 2);
  auto* ground = S().FindOfType<Ground>();
  ASSERT_NE(ground, nullptr);
  EXPECT_LE(ground->PieceCount(), 10u);
  EXPECT_LE(fuelcans::List().size(), 12u);
  (void)car;
}

TEST_F(WorldTest, NoCanLeftBehindStaysOnTheDrivingScreensList) {
  engine::Object& map = Map();
  Car({0.0, 2.0});
  Frames(360);
  ASSERT_TRUE(Stage::instance);
  // The launcher hands the map's own cans to the driving screen; the repeat stages add theirs.
  for (const auto& can : Stage::instance->fuels) fuelcans::List().push_back(can);
  const size_t mapCans = fuelcans::List().size();
  ASSERT_GE(mapCans, 5u);
  double worst = 0.0;
  // 60 m/s: faster than any car drives, slow enough for what looks for the car after a while.
  for (double x = 0.0; x <= 16000.0; x += 1.0) {
    carBody->SetPosition({x, 30.0});
    Frames();
    for (const auto& h : fuelcans::List())
      if (const engine::Object* can = h.Get()) worst = std::max(worst, x - can->Position().x);
  }
  // A can is dropped once the car is 100 m past it, wherever it lies in its segment.
  EXPECT_LE(worst, DistanceObj::kCanPassed + 10.0);
  EXPECT_LE(fuelcans::List().size(), mapCans);
  // A map that goes takes its cans with it.
  fuelcans::RemoveUnder(map);
  EXPECT_TRUE(fuelcans::List().empty());
}

TEST_F(WorldTest, TheFirstRepeatStageHoldsItsPickupsWhenItComesUpUnderAFastCar) {
  engine::Object& map = Map();
  Car({9000.0, 30.0});
  Frames(360);
  ASSERT_TRUE(Stage::instance && Stage::instance->isInitCar);
  // 26 m/s, an upgraded car's top speed: the stage comes up at 9900 and its segments wake
  // only 5 s later, far down the road.
  constexpr double kStep = 26.0 / 60.0;
  double x = 9000.0;
  for (; x < 10060.0; x += kStep) {
    carBody->SetPosition({x, 30.0});
    Frames();
  }
  int shown = 0, nearby = 0;
  std::vector<Coin*> coins;
  map.GetAllInChildren(coins, true);
  for (Coin* c : coins) {
    const engine::Object& o = c->object();
    const double dx = o.Position().x - x;
    if (c->IsFuel() || dx < -40.0 || dx > 60.0) continue;
    ++nearby;
    auto* picture = o.GetInChildren<engine::SpriteRenderer>(true);
    if (o.ActiveInHierarchy() && picture && picture->Enabled()) ++shown;
  }
  EXPECT_GT(nearby, 0);
  EXPECT_GT(shown, 0) << "the coins near the car stay hidden";
}

TEST_F(WorldTest, TheCansAreTheDrivingScreensOwnList) {
  CarManager& cars = S().Create("CarManager").Add<CarManager>();
  ASSERT_EQ(CarManager::instance, &cars);
  engine::Object& can = S().Create("Fuel");
  fuelcans::Add(can);
  ASSERT_EQ(cars.fuels.size(), 1u);
  EXPECT_EQ(cars.fuels[0].Get(), &can);
  fuelcans::Remove(can);
  EXPECT_TRUE(cars.fuels.empty());
}

TEST_F(WorldTest, AWheelRollingOverTheSeamsOfTheRoadNeverLosesTouch) {
  Map();
  // Contacts come per piece of ground: a wheel crossing a seam touches the next piece before
  // it leaves the last one, so it always touches some piece.
  struct Ear : engine::Component {
    std::multiset<const engine::Collider*> touching;
    void OnContactBegin(const engine::Contact& c) override { touching.insert(c.otherCollider); }
    void OnContactEnd(const engine::Contact& c) override {
      touching.erase(touching.find(c.otherCollider));
    }
  };
  engine::Object& wheel = S().Create("wheel");
  wheel.tag = std::string(tags::kWheel);
  wheel.localPosition = {2.0, 0.5};
  auto& body = wheel.Add<engine::Body>();
  wheel.Add<engine::CircleCollider>(0.38f);
  auto& ear = wheel.Add<Ear>();
  W().SetOriginTarget(engine::Handle<engine::Object>(wheel));
  S().FindOfType<Ground>()->car = engine::Handle<engine::Object>(wheel);
  Frames(60);
  ASSERT_EQ(ear.touching.size(), 1u);
  int seams = 0, airborneAtSeams = 0;
  long lastPiece = 0;
  while (wheel.Position().x < 245.0) {
    body.SetVelocity({8.0f, body.Velocity().y});
    Frames();
    const double x = wheel.Position().x;
    const long piece = static_cast<long>(std::floor(x / Ground::kPieceLength));
    if (piece != lastPiece) ++seams;
    lastPiece = piece;
    const double fromSeam = x - piece * Ground::kPieceLength;
    if ((fromSeam < 1.0 || fromSeam > Ground::kPieceLength - 1.0) && ear.touching.empty())
      ++airborneAtSeams;
  }
  EXPECT_GE(seams, 5);
  EXPECT_EQ(airborneAtSeams, 0);
}

TEST_F(WorldTest, RepeatStagesLeapFrogAtTheirHandOverPoints) {
  // Stage id 3 has 2688 m repeat stages.
  engine::Object& root = S().Create("map");
  auto& stage = root.Add<Stage>();
  stage.curStage = 3;
  engine::Object& r0 = root.AddChild("r0");
  engine::Object& r1 = root.AddChild("r1");
  r0.localPosition.x = 9900.0;
  r1.localPosition.x = 9900.0 + 2688.0;
  r0.SetActive(false);
  r1.SetActive(false);
  stage.rStage = {engine::Handle<engine::Object>(r0), engine::Handle<engine::Object>(r1)};
  Car({0.0, 0.0});
  Frames(320);
  ASSERT_TRUE(stage.isInitCar);
  struct Step {
    double x;
    bool r0On, r1On;
    int iteration;
    double r0At;
  };
  const Step steps[] = {
      {9900.0, false, false, 2, 9900.0},  {9901.0, true, false, 2, 9900.0},
      {12488.0, true, false, 2, 9900.0},  {12489.0, true, true, 2, 9900.0},
      {14888.0, true, true, 2, 9900.0},   {14889.0, false, true, 3, 9900.0},
      {15176.0, false, true, 3, 9900.0},  {15177.0, true, true, 3, 15276.0},
      {17577.0, true, false, 4, 15276.0},
  };
  for (const Step& s : steps) {
    carBody->SetPosition({s.x, 0.0});
    Frames();
    EXPECT_EQ(r0.activeSelf(), s.r0On) << s.x;
    EXPECT_EQ(r1.activeSelf(), s.r1On) << s.x;
    EXPECT_EQ(stage.iteration, s.iteration) << s.x;
    EXPECT_DOUBLE_EQ(r0.Position().x, s.r0At) << s.x;
  }
}

TEST_F(WorldTest, ANewMapTakesTheStageOfADestroyedOne) {
  engine::Object& first = Map();
  Frames();
  Stage* old = Stage::instance.Get();
  ASSERT_NE(old, nullptr);
  S().Destroy(first);
  Frames();
  EXPECT_FALSE(Stage::instance);
  Map();
  Frames();
  ASSERT_TRUE(Stage::instance);
  EXPECT_EQ(Stage::instance->iteration, 2);
}

}  // namespace
