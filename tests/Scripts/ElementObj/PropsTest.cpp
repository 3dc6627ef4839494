/*
 * Puts cars, wheels and roadside props into a simulated world and checks what their contact does
 * to the car, the prop or the run. A test builds its prop, runs a frame, then carries a body
 * toward it in small steps so that physics meets the overlap on the way. Results are read from the
 * prop's flags, the bodies' physics settings, the game manager, or handles that turn false once an
 * object is gone.
 */
#include <gtest/gtest.h>

#include "../World/WorldFixture.h"
#include "Scripts/ElementObj/Props.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Vehicle/CarController.h"
#include "Scripts/World/Tags.h"

namespace {

class PropsTest : public WorldTest {
 protected:
  /// A body on the road's level at `at`: static unless told.
  engine::Object& Block(const char* name, glm::dvec2 at, glm::vec2 size,
                        engine::BodyType type = engine::BodyType::Static) {
    engine::Object& o = S().Create(name);
    o.localPosition = at;
    o.Add<engine::Body>(type);
    o.Add<engine::BoxCollider>(size);
    return o;
  }
  /// Carries the stand-in car to `x` at height `y`, a frame at a time.
  void DriveTo(double x, double y = 0.0, int frames = 30) {
    // The start is read once, so the steps are even: from x = -10 to 0 in 30 frames the car moves
    // a third of a unit each time and ends exactly on the target.
    const glm::dvec2 from = carBody->object().Position();
    for (int i = 1; i <= frames; ++i) {
      // A frame follows each placement because a single jump could pass over a narrow trigger
      // unseen. The cast to double matters too: integer division would give 0 until the last step.
      carBody->SetPosition(from + (glm::dvec2{x, y} - from) * (double(i) / frames));
      Frames();
    }
  }
};

TEST_F(PropsTest, ACraneLiftsTheCarLevelAndLetsItGoWithItsOwnGravity) {
  engine::Object& car = Car({-10.0, 0.0});
  engine::Object& crane = S().Create("crane");
  crane.localPosition = {0.0, 0.0};
  crane.Add<engine::BoxCollider>(glm::vec2{4.0f, 4.0f}).SetTrigger(true);
  Crane& magnet = crane.Add<Crane>();
  Frames();
  DriveTo(0.0);
  // A negative scale turns gravity upward, which is how the crane lifts.
  EXPECT_FLOAT_EQ(carBody->GravityScale(), -5.0f);
  EXPECT_TRUE(carBody->Constraints() & engine::kFreezeRotation);
  EXPECT_EQ(magnet.carRB.Get(), carBody);
  DriveTo(10.0);
  EXPECT_FLOAT_EQ(carBody->GravityScale(), 1.0f);  // no live car: plain gravity
  EXPECT_FALSE(carBody->Constraints() & engine::kFreezeRotation);
  (void)car;
}

TEST_F(PropsTest, TheMoonCranePullsLess) {
  Car({-10.0, 0.0});
  engine::Object& crane = S().Create("crane");
  crane.Add<engine::BoxCollider>(glm::vec2{4.0f, 4.0f}).SetTrigger(true);
  // Set before the first frame, and the only difference from the plain crane: the pull is -3
  // instead of -5.
  crane.Add<Crane>().moon = true;
  Frames();
  DriveTo(0.0);
  EXPECT_FLOAT_EQ(carBody->GravityScale(), -3.0f);
}

TEST_F(PropsTest, ABoulderKicksOnceThenLiftsWhileItTouchesTheCar) {
  Car({0.0, 0.0});
  engine::Object& ball = S().Create("boulder");
  // With a radius of 0.35 its lowest point starts 0.25 above the car's origin, so contact comes
  // within a few frames.
  ball.localPosition = {0.0, 0.6};
  ball.Add<engine::Body>();
  ball.Add<engine::CircleCollider>(0.35f);
  RollingBall& boulder = ball.Add<RollingBall>();
  // The first touch kicks it up, off the car it would otherwise settle on.
  for (int i = 0; i < 4 && !boulder.isCol; ++i) Frames();
  EXPECT_TRUE(boulder.isCol);
  Frames();
  EXPECT_GT(boulder.rb->Velocity().y, 0.5f);
  // Placing it far above the car ends the contact; two frames let that be noticed before the flag
  // and gravity are read.
  ball.Get<engine::Body>()->SetPosition({0.0, 5.0});
  Frames(2);
  EXPECT_FALSE(boulder.isCarCol);
  EXPECT_FLOAT_EQ(boulder.rb->GravityScale(), RollingBall::kGravity);
}

TEST_F(PropsTest, ARingOfFireLosesTheTrialUnlessTheCarWentThroughTheMiddle) {
  struct Case {
    bool throughMiddle;
    bool lost;
  };
  for (Case c : {Case{false, true}, Case{true, false}}) {
    // Each case needs a fresh world. gtest also calls SetUp before the body and TearDown after it,
    // so both must bear being called twice in a row.
    SetUp();
    engine::Object& managers = S().Create("managers");
    GameManager& game = managers.Add<GameManager>();
    Car({-10.0, 0.0});
    engine::Object& ringObj = S().Create("ring");
    ringObj.localPosition = {0.0, 3.0};
    ringObj.Add<engine::BoxCollider>(glm::vec2{0.5f, 0.5f}).SetTrigger(true);
    FireRing& ring = ringObj.Add<FireRing>();
    ring.defeate.fill("BURNT");
    engine::Object& inner = S().Create("inner");
    inner.localPosition = {-4.0, 0.0};
    inner.Add<engine::BoxCollider>(glm::vec2{0.5f, 2.0f}).SetTrigger(true);
    inner.Add<GreenRing>().fireRing = ring;
    Frames();
    // Stopping here takes the car through the inner trigger at road level. Without it the straight
    // path from (-10, 0) to (0, 3) is already 1.8 high at x = -4 and passes above.
    if (c.throughMiddle) DriveTo(-4.0);
    DriveTo(0.0, 3.0);
    EXPECT_EQ(ring.check, c.throughMiddle);
    EXPECT_EQ(game.isShowResult || game.gameOver, c.lost) << c.throughMiddle;
    TearDown();
  }
}

TEST_F(PropsTest, ATyreBridgeWithAFixedFirstHalfGivesWayOnlyAtItsSecond) {
  Car({-3.0, 0.0});
  engine::Object& bridge = Block("bridge", {0.0, -0.4}, {4.0f, 0.3f});
  engine::Object& first = S().Create("first");
  engine::Object& second = S().Create("second");
  TireBridge& tires = bridge.Add<TireBridge>();
  tires.segment = first;
  tires.segment2 = second;
  // This flag holds the first half in place, so only the second segment is switched off.
  tires.isBase = true;
  Frames();
  DriveTo(0.0);
  EXPECT_FALSE(tires.isCrash);
  EXPECT_TRUE(tires.isCrash2);
  EXPECT_TRUE(first.activeSelf());
  EXPECT_FALSE(second.activeSelf());
}

TEST_F(PropsTest, ATyreBridgeGivesWayUnderTheCarsWheelsAlone) {
  // The car meets a bridge's deck with its wheels; its body rides above it.
  engine::Object& wheel = S().Create("wheel");
  // The tag marks this body as a wheel; no car is created here, so nothing else can break the
  // bridge.
  wheel.tag = std::string(tags::kWheel);
  wheel.localPosition = {-3.0, 0.0};
  auto& rim = wheel.Add<engine::Body>();
  // Without gravity and sleep the wheel stays at the height it is given and remains active. It
  // reaches down to -0.38 and the deck up to -0.35, a slight overlap.
  rim.SetGravityScale(0.0f);
  rim.SetSleepingAllowed(false);
  wheel.Add<engine::CircleCollider>(0.38f);
  engine::Object& bridge = Block("bridge", {0.0, -0.5}, {4.0f, 0.3f});
  engine::Object& first = S().Create("first");
  TireBridge& tires = bridge.Add<TireBridge>();
  tires.segment = first;
  tires.isBase2 = true;
  Frames();
  for (int i = 1; i <= 30; ++i) {
    rim.SetPosition({-3.0 + 3.0 * i / 30.0, 0.0});
    Frames();
  }
  EXPECT_TRUE(tires.isCrash);
  EXPECT_FALSE(first.activeSelf());
}

TEST_F(PropsTest, AStruckDumpsterFallsAndIsGoneAFewSecondsLater) {
  Car({-3.0, 0.0});
  engine::Object& bin = Block("dumpster", {0.0, 0.0}, {1.0f, 1.0f}, engine::BodyType::Kinematic);
  TrashCar& trash = bin.Add<TrashCar>();
  trash.id = 2;
  trash.rb = {bin.Get<engine::Body>()};
  trash.capsule = bin.Get<engine::BoxCollider>();
  // The handle can be asked after the bin is destroyed, when the reference itself must no longer
  // be used.
  engine::Handle<engine::Object> alive(bin);
  Frames();
  DriveTo(0.0);
  EXPECT_EQ(bin.Get<engine::Body>()->Type(), engine::BodyType::Dynamic);
  Frames(60 * 5 + 30);
  EXPECT_FALSE(alive);
}

TEST_F(PropsTest, ACrateBurstsIntoItsDebrisAndThePiecesFlyAndGo) {
  engine::Templates::Register("test/debris", [](engine::Object& parent) -> engine::Object& {
    engine::Object& d = parent.AddChild("Debris");
    engine::Object& piece = d.AddChild("Piece");
    // With no gravity on the piece, the sideways speed checked below comes from its forceDir.
    piece.Add<engine::Body>().SetGravityScale(0.0f);
    piece.Add<engine::BoxCollider>(glm::vec2{0.2f, 0.2f});
    BoxPiece& p = piece.Add<BoxPiece>();
    p.forceDir = {300.0f, 0.0f};
    return d;
  });
  Car({-3.0, 0.0});
  engine::Object& crate = Block("crate", {0.0, 0.0}, {0.8f, 0.8f});
  crate.Add<DestroyObj>().destractable = "test/debris";
  engine::Handle<engine::Object> whole(crate);
  Frames();
  DriveTo(0.0);
  EXPECT_FALSE(whole);
  // Searched by name through the whole scene, as the debris is built from its template only when
  // the crate bursts.
  engine::Object* piece = S().Root().FindDeep("Piece");
  ASSERT_NE(piece, nullptr);
  engine::Handle<engine::Object> pieceRef(*piece);
  Frames(10);
  EXPECT_GT(piece->Get<engine::Body>()->Velocity().x, 0.0f);
  // The raw pointer may dangle after these frames, so only the handle is consulted.
  Frames(60 * 5);
  EXPECT_FALSE(pieceRef);
}

}  // namespace
