#include <set>

#include "Scripts/Profile/Keys.h"
#include "Scripts/World/StageData.h"
#include "Scripts/World/Terrain.h"
#include "WorldFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"

namespace {

using engine::Object;

/// A coin as the maps lay it: a trigger, a picture that starts hidden, culled by distance.
Object& LooseCoin(engine::Scene& s, glm::dvec2 at, int quantity) {
  Object& o = s.Create("coin");
  o.localPosition = at;
  o.layer = layers::kPickup;
  Object& picture = o.AddChild("Picture");
  auto& sprite = picture.Add<engine::SpriteRenderer>("art/stage0/coin.svg", glm::vec2{0.0f, 0.66f});
  auto& trigger = o.Add<engine::CircleCollider>(0.45f);
  trigger.SetTrigger(true);
  auto& coin = o.Add<Coin>();
  coin.quantity = quantity;
  coin.coinRenderer = engine::Handle<Object>(picture);
  o.Add<DistanceObj>().isFuel = quantity == Coin::kFuel;
  if (quantity != Coin::kFuel) {
    trigger.SetEnabled(false);
    sprite.SetEnabled(false);
  }
  return o;
}

TEST_F(WorldTest, ACoinPaysOnceWithBothDoublingsAndCountsItsPlainValue) {
  Object& wallet = S().Create("wallet");
  wallet.Add<Resources>();
  Frames();
  Coin::doubleCoin = 2;
  engine::prefs::SetInt(keys::kX2Money, 1);
  const int before = Resources::instance->totalMoney;
  Object& coin = LooseCoin(S(), {40.0, 0.0}, 5);
  Car({0.0, 0.0});
  Frames(150);  // the coin finds the car and shows itself within 70 m
  ASSERT_TRUE(coin.Get<engine::CircleCollider>()->Enabled());
  // The body and a wheel reach the coin in the same step.
  Object& wheel = S().Create("wheel");
  wheel.tag = std::string(tags::kWheel);
  wheel.localPosition = {40.0, 0.3};
  wheel.Add<engine::Body>().SetGravityScale(0.0f);
  wheel.Add<engine::CircleCollider>(0.38f);
  carBody->SetPosition({40.0, 0.0});
  Frames(3);
  EXPECT_TRUE(coin.Get<Coin>()->takeCoin);
  EXPECT_EQ(Resources::instance->totalMoney - before, 20);
  EXPECT_EQ(Coin::coinTaskCount, 20);
  EXPECT_EQ(engine::prefs::GetInt(keys::Indexed(keys::kAchiev, Coin::kCoinAchiev)), 5);
  EXPECT_EQ(engine::prefs::GetInt("Task3"), 20);
}

// A coin task paid (or dealt anew) since the launch counts again from what is stored, not from
// the launch's own count, which would finish the new task at once or never let it grow.
TEST_F(WorldTest, ThePickupCountsGoOnFromTheStoredTaskProgress) {
  Object& wallet = S().Create("wallet");
  wallet.Add<Resources>();
  Frames();
  Coin::coinTaskCount = 1500;  // the count reached before the reward was paid
  Coin::gemTaskCount = 20;
  engine::prefs::SetInt("Task3", 0);
  engine::prefs::SetInt("Task5", 0);
  Object& coin = LooseCoin(S(), {40.0, 0.0}, 5);
  Object& gem = LooseCoin(S(), {40.0, 1.0}, Coin::kGem);
  Car({0.0, 0.0});
  Frames(150);
  ASSERT_TRUE(coin.Get<engine::CircleCollider>()->Enabled());
  ASSERT_TRUE(gem.Get<engine::CircleCollider>()->Enabled());
  carBody->SetPosition({40.0, 0.5});
  Frames(3);
  ASSERT_TRUE(coin.Get<Coin>()->takeCoin);
  ASSERT_TRUE(gem.Get<Coin>()->takeCoin);
  EXPECT_EQ(engine::prefs::GetInt("Task3"), 5);
  EXPECT_EQ(engine::prefs::GetInt("Task5"), 1);
}

TEST_F(WorldTest, APickupShowsNearTheCarAndIsGoneForGoodOnceLeftBehind) {
  Object& coin = LooseCoin(S(), {100.0, 0.0}, 25);
  Car({0.0, 0.0});
  Frames(150);
  auto* trigger = coin.Get<engine::CircleCollider>();
  auto* picture = coin.GetInChildren<engine::SpriteRenderer>(true);
  EXPECT_FALSE(trigger->Enabled());
  EXPECT_FALSE(picture->Enabled());
  carBody->SetPosition({31.0, 0.0});  // 69 m short of it
  Frames();
  EXPECT_TRUE(trigger->Enabled());
  EXPECT_TRUE(picture->Enabled());
  carBody->SetPosition({151.0, 5.0});  // 51 m past it
  Frames();
  EXPECT_FALSE(trigger->Enabled());
  EXPECT_FALSE(picture->Enabled());
  carBody->SetPosition({100.0, 0.0});  // back on it: too late
  Frames(3);
  EXPECT_FALSE(coin.Get<Coin>()->takeCoin);
}

TEST_F(WorldTest, ACanTakenOrLeftFarBehindLeavesTheFuelList) {
  Object& taken = LooseCoin(S(), {30.0, 0.0}, Coin::kFuel);
  Object& passed = LooseCoin(S(), {60.0, 40.0}, Coin::kFuel);
  fuelcans::Add(taken);
  fuelcans::Add(passed);
  int fills = 0;
  Coin::onFuelTaken = [&](Coin&) { ++fills; };
  Car({0.0, 0.0});
  Frames(150);
  carBody->SetPosition({30.0, 0.0});
  Frames(2);
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(fuelcans::List().size(), 1u);
  carBody->SetPosition({159.0, 0.0});
  Frames();
  EXPECT_EQ(fuelcans::List().size(), 1u);
  carBody->SetPosition({161.0, 0.0});
  Frames();
  EXPECT_TRUE(fuelcans::List().empty());
  Coin::onFuelTaken = nullptr;
}

TEST_F(WorldTest, APulledCoinStopsWhenItsMagnetIsGone) {
  Object& coin = LooseCoin(S(), {10.0, 0.0}, 5);
  Object& magnet = S().Create("magnet");
  magnet.localPosition = {0.0, 0.0};
  Coin& c = *coin.Get<Coin>();
  c.target = engine::Handle<Object>(magnet);
  c.isMagnet = true;
  Frames(5);
  const double moved = coin.Position().x;
  EXPECT_LT(moved, 10.0);
  S().Destroy(magnet);
  Frames(5);
  EXPECT_FALSE(c.isMagnet);
  EXPECT_DOUBLE_EQ(coin.Position().x, coin.Position().x);
  const double stopped = coin.Position().x;
  Frames(5);
  EXPECT_DOUBLE_EQ(coin.Position().x, stopped);
}

/// A repeat-stage segment with packs of three things made by counting builders.
struct PackedSegment {
  Segment* seg = nullptr;
  int built = 0;
};

TEST_F(WorldTest, ARenewedSegmentLaysFreshPacksAndDestroysTheOnesItDrops) {
  Object& root = S().Create("map");
  auto& stage = root.Add<Stage>();
  stage.iteration = 6;
  Object& so = root.AddChild("segment");
  so.localPosition = {500.0, 0.0};
  Object& content = so.AddChild("Content");
  content.SetActive(false);
  auto& seg = so.Add<Segment>();
  seg.isRStage = true;
  auto three = [](const char* name) {
    return [name](Object& parent) -> Object& {
      Object& pack = parent.AddChild(name);
      for (int i = 0; i < 3; ++i) pack.AddChild("can").localPosition = {i * 2.0, 1.0};
      return pack;
    };
  };
  seg.coinsBuilder = three("coins");
  seg.gemsBuilder = three("gems");
  seg.lastFuelBuilder = three("fuel");
  for (int i = 0; i < 2; ++i) {
    seg.coinsPack.push_back(engine::Handle<Object>(seg.coinsBuilder(content)));
    seg.gemsPack.push_back(engine::Handle<Object>(seg.gemsBuilder(content)));
  }
  seg.coinsPack[1]->SetActive(false);
  seg.gemsPack[1]->SetActive(false);
  for (int i = 0; i < Segment::kFuelPacks; ++i) {
    Object& pack = seg.lastFuelBuilder(content);
    pack.SetActive(false);
    seg.fuelsPack.push_back(engine::Handle<Object>(pack));
  }
  seg.lastPack = {engine::Handle<Object>(*seg.fuelsPack[3]->children()[0]),
                  engine::Handle<Object>(*seg.fuelsPack[3]->children()[1])};
  Car({0.0, 0.0});
  Frames(320);
  ASSERT_TRUE(seg.isInitCar);

  std::set<Object*> dropped;
  for (int lap = 0; lap < 3; ++lap) {
    fuelcans::Clear();
    carBody->SetPosition({300.0, 0.0});  // it shows: the later laps' cans, two of three
    Frames();
    EXPECT_EQ(seg.stateShow, 1);
    EXPECT_TRUE(seg.fuelsPack[3]->activeSelf());
    EXPECT_EQ(fuelcans::List().size(), 2u);
    // The cans and coins of this lap are used up.
    S().Destroy(*seg.fuelsPack[3]->children()[0]);
    S().Destroy(*seg.coinsPack[0]->children()[0]);
    Frames();
    dropped.insert(seg.fuelsPack[0].Get());
    carBody->SetPosition({800.0, 0.0});  // it is passed and renewed
    Frames();
    EXPECT_EQ(seg.stateShow, 2);
    ASSERT_EQ(seg.fuelsPack.size(), 4u);
    EXPECT_EQ(seg.fuelsPack[3]->children().size(), 3u) << "a fresh pack, not a used one";
    EXPECT_EQ(seg.coinsPack.size(), 2u);
    EXPECT_EQ(seg.coinsPack[0]->children().size(), 3u);
    EXPECT_TRUE(seg.coinsPack[0]->activeSelf());
    EXPECT_FALSE(seg.coinsPack[1]->activeSelf());
    EXPECT_TRUE(seg.hayPack.empty());
    seg.stateShow = 0;  // its repeat stage moves ahead
  }
  // Exactly the packs that left the list are gone from the scene.
  int live = 0;
  for (const auto& c : content.children())
    if (!c->IsDestroying() && c->name == "fuel") ++live;
  EXPECT_EQ(live, 4);
}

TEST_F(WorldTest, StageFilesAreCheckedAndFaultsNameTheFileAndField) {
  StageData d;
  std::string error;
  ASSERT_TRUE(StageData::Load("stages/stage0.json", d, error)) << error;
  EXPECT_EQ(d.fuelLapEvery.size(), 4u);
  nlohmann::json doc;
  ASSERT_TRUE(engine::Assets::ReadJson("stages/stage0.json", doc, error));
  struct Case {
    const char* field;
    nlohmann::json value;
    const char* says;
  };
  const Case cases[] = {
      {"coinValue", {{0, 5}, {400, 110}}, "pickups.coinValue"},
      {"coinValue", {{0, 5}, {400, 200}}, "pickups.coinValue"},
      {"fuelLapEvery", {900, 1000}, "pickups.fuelLapEvery"},
      {"fuelEvery", {{0, 600}, {0, 700}}, "fuelEvery[1]"},
  };
  for (const Case& c : cases) {
    nlohmann::json bad = doc;
    bad["pickups"][c.field] = c.value;
    StageData out;
    EXPECT_FALSE(StageData::Parse(bad, "stages/bad.json", out, error)) << c.field;
    EXPECT_NE(error.find("stages/bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  nlohmann::json overlap = doc;
  overlap["setPieces"][1]["at"] = 265;
  StageData out;
  EXPECT_FALSE(StageData::Parse(overlap, "stages/bad.json", out, error));
  EXPECT_NE(error.find("setPieces[1]"), std::string::npos) << error;
}

TEST_F(WorldTest, TheRoadStartsLevelAndItsEarlyHillsAreClimbableWhileLaterOnesAreSteeper) {
  StageData d;
  std::string error;
  ASSERT_TRUE(StageData::Load("stages/stage0.json", d, error)) << error;
  Terrain t(d);
  EXPECT_DOUBLE_EQ(t.Height(0.0), 0.0);
  auto steepest = [&](double from, double to) {
    double m = 0.0;
    for (double x = from; x < to; x += 0.5) m = std::max(m, std::fabs(t.SlopeDegrees(x)));
    return m;
  };
  // Only climbs hold a car back: the big drop falls away far steeper than any hill, but
  // nobody drives up its face.
  auto steepestClimb = [&](double from, double to) {
    double m = 0.0;
    for (double x = from; x < to; x += 0.5) m = std::max(m, t.SlopeDegrees(x));
    return m;
  };
  // The starter climbs 27 degrees from rest: the first stretch stays well under that, and no
  // climb of the first two kilometres, the way out of the drop's hollow included, passes it.
  EXPECT_LT(steepest(0.0, 250.0), 14.0);
  EXPECT_LE(steepestClimb(0.0, 2000.0), 27.0);
  EXPECT_GT(steepestClimb(7000.0, 9900.0), steepestClimb(0.0, 1500.0) + 10.0);
  // Past the start part the pair of repeat stages comes round again, the same to the metre.
  for (double u : {0.0, 123.4, 3304.0, 5000.5})
    EXPECT_NEAR(t.Height(9900.0 + u), t.Height(9900.0 + u + 3 * 6608.0), 1e-6) << u;
  EXPECT_NEAR(t.Height(9899.75), t.Height(9900.25), 0.05);
}

}  // namespace
