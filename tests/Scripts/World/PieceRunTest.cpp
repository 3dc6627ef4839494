// A real car meeting the road's special pieces on a stage map built from data.

#include <algorithm>
#include <functional>

#include "../Vehicle/CarFixture.h"
#include "Scenes/Stages/Stages.h"
#include "Scripts/Vehicle/RunTitles.h"
#include "Scripts/World/Stage.h"
#include "Scripts/World/StageData.h"
#include "platform/scene/Object.h"

namespace {

using vehicle_test::CarTest;

class PieceRunTest : public CarTest {
 public:
  void SetUp() override {
    CarTest::SetUp();
    Stage::instance.Reset();
  }

  /// The meadow's stage on level ground with only `pieces` on it, its map in the scene.
  engine::Object& Map(const char* pieces) {
    nlohmann::json doc;
    std::string error;
    EXPECT_TRUE(engine::Assets::ReadJson("stages/stage0.json", doc, error)) << error;
    doc["hills"] =
        nlohmann::json::parse(R"([{"at": 0, "amplitude": 0, "wavelength": 60, "maxSlope": 10}])");
    doc["setPieces"] = nlohmann::json::parse(pieces);
    doc.erase("props");
    auto data = std::make_shared<StageData>();
    EXPECT_TRUE(StageData::Parse(doc, "stages/test.json", *data, error)) << error;
    scenes::RegisterStage("stages/test", data);
    engine::Object* map = engine::Templates::Instantiate("stages/test", S().Root());
    EXPECT_NE(map, nullptr);
    return *map;
  }

  /// Holds the gas until the car passes `x`, the run ends or `seconds` go by; the seconds taken.
  double DriveTo(double x, double seconds, const std::function<void()>& each = {}) {
    car->GasButtonDown();
    int frames = 0;
    for (; frames < seconds * 60 && !game->isShowResult; ++frames) {
      if (Pos().x >= x) break;
      Frame();
      if (each) each();
    }
    car->GasButtonUp();
    return frames / 60.0;
  }

  glm::dvec2 Pos() { return CarBody().object().Position(); }

  bool EndedAsDriverDown() const {
    return game->isShowResult && title->String() == run_titles::kDriverDown[0];
  }
};

TEST_F(PieceRunTest, LavaSlowsTheCarWhileItsWheelsAreInItAndLetsItOut) {
  double plain = 0.0, lava = 0.0;
  float dampedIn = 0.0f, dampedAfter = 1.0f;
  for (const bool hot : {false, true}) {
    TearDown();
    SetUp();
    engine::Object& map = Map(R"([{"kind": "lava", "at": 40, "length": 24, "height": 1.0}])");
    Spawn({24.0, 0.6});
    Frame(30);
    if (!hot)  // the same pool with its lava cooled: only the shape of the road is left
    {
      std::vector<engine::Collider*> all;
      map.GetAllInChildren(all);
      for (engine::Collider* c : all)
        if (c->object().tag == tags::kLava) c->SetEnabled(false);
    }
    engine::Body& rear = *car->wheel[1]->Get<engine::Body>();
    const double took = DriveTo(72.0, 60.0, [&] {
      const double x = Pos().x;
      if (hot && x > 50.0 && x < 54.0) dampedIn = std::max(dampedIn, rear.LinearDamping());
    });
    ASSERT_FALSE(game->isShowResult);
    ASSERT_GE(Pos().x, 72.0) << (hot ? "stuck in the lava" : "stuck");
    (hot ? lava : plain) = took;
    if (hot) dampedAfter = rear.LinearDamping();
  }
  EXPECT_EQ(dampedIn, 3.0f);
  EXPECT_EQ(dampedAfter, 0.0f);  // out of the pool it runs free again
  EXPECT_GT(lava, 1.5 * plain) << "plain " << plain << " s, lava " << lava << " s";
}

TEST_F(PieceRunTest, ACarThatRollsIntoACliffEndsTheRunWithTheDriverDown) {
  Map(R"([{"kind": "cliff", "at": 40, "length": 12, "height": 15}])");
  Spawn({30.0, 0.6});
  Frame(30);
  DriveTo(200.0, 20.0);
  EXPECT_TRUE(Wheel::isCliff);
  EXPECT_TRUE(EndedAsDriverDown()) << title->String();
  EXPECT_LT(Pos().y, -1.0);  // it went down into the chasm, below its lips
}

TEST_F(PieceRunTest, ACarDrivesOverAPlankBridgeOnItsWheels) {
  Map(R"([{"kind": "bridge", "at": 40, "length": 30, "height": 14}])");
  Spawn({26.0, 0.6});
  Frame(30);
  double lowest = 1e9;
  int framesOnBridge = 0, framesAirborne = 0;
  DriveTo(85.0, 30.0, [&] {
    const glm::dvec2 p = Pos();
    if (p.x < 42.0 || p.x > 68.0) return;
    ++framesOnBridge;
    lowest = std::min(lowest, p.y);
    if (!car->frontWheelGround && !car->backWheelGround && !AirTimer::ground) ++framesAirborne;
  });
  EXPECT_FALSE(game->isShowResult);
  EXPECT_FALSE(Wheel::isCliff);
  EXPECT_GE(Pos().x, 85.0);
  EXPECT_GT(framesOnBridge, 60);
  EXPECT_GT(lowest, -1.5);  // on the deck, not down in the chasm 14 m below
  EXPECT_EQ(framesAirborne, 0);
}

TEST_F(PieceRunTest, ACarPassesUnderALowRoofButJumpingIntoItEndsTheRun) {
  // The lowest roof a stage may have.
  Map(R"([{"kind": "roof", "at": 40, "length": 30, "height": 3.0}])");
  Spawn({26.0, 0.6});
  Frame(30);
  DriveTo(80.0, 30.0);
  EXPECT_FALSE(game->isShowResult);
  EXPECT_FALSE(Head::gameOver);
  EXPECT_GE(Pos().x, 80.0);

  TearDown();
  SetUp();
  Map(R"([{"kind": "roof", "at": 40, "length": 30, "height": 3.0}])");
  Spawn({52.0, 0.6});
  Frame(60);
  ASSERT_FALSE(game->isShowResult);  // it stands under the roof unharmed
  // A bump throws it up into the roof.
  std::vector<engine::Body*> bodies;
  car->object().GetAllInChildren(bodies);
  for (engine::Body* b : bodies) b->SetVelocity({2.0f, 9.0f});
  Frame(60);
  EXPECT_TRUE(Head::gameOver);
  EXPECT_TRUE(EndedAsDriverDown()) << title->String();
}

TEST_F(PieceRunTest, EveryCarFitsUnderTheLowestRoofAStageMayHave) {
  const std::vector<int> ids = scenes::RegisterCars();
  ASSERT_GE(ids.size(), 10u);
  size_t reached = 0;
  for (int id : ids) {
    TearDown();
    SetUp();
    Map(R"([{"kind": "roof", "at": 40, "length": 24, "height": 3.0}])");
    Spawn({26.0, 0.8}, id);
    Frame(30);
    DriveTo(70.0, 40.0);
    EXPECT_FALSE(Head::gameOver) << "car " << id;
    // A car that never gets going here on the gas alone (two of them) says nothing of the
    // roof; one that stops at the roof's front has met it with its body.
    if (Pos().x < 32.0) continue;
    ++reached;
    EXPECT_GE(Pos().x, 70.0) << "car " << id;
  }
  EXPECT_GE(reached, ids.size() - 2);
}

}  // namespace
