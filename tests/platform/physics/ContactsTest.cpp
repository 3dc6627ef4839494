/*
 * Checks what the world tells and finds when shapes meet: contact and trigger calls, overlap and
 * ray queries, layer filters and friction. Tests on callbacks add Listener components before the
 * steps that bring shapes together, then compare their counters. A contact is counted per pair of
 * colliders, so a chain counts once however many of its edges are touched. Ends may be told during
 * a later step or inside the very call that takes a shape away, and the tests tell these two cases
 * apart.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, ContactBeginsOnceForAWheelRollingOverManyChainEdges) {
  Object& ground = Ground(-5.0, 60.0, 0.1);  // hundreds of edges
  auto& groundEar = ground.Add<Listener>();
  Object& wheel = Ball({0.0, 1.0});
  auto& ear = wheel.Add<Listener>();
  Step(60);  // drop and settle
  ASSERT_EQ(ear.begins, 1);
  EXPECT_EQ(groundEar.begins, 1);
  EXPECT_EQ(ear.lastBegin.otherCollider, ground.Get<ChainCollider>());
  // The ground has a collider but no body, so the body field is null while the collider field is
  // set.
  EXPECT_EQ(ear.lastBegin.otherBody, nullptr);
  EXPECT_NEAR(ear.lastBegin.normal.y, 1.0f, 1e-3f);  // from the ground toward the wheel
  EXPECT_NEAR(groundEar.lastBegin.normal.y, -1.0f, 1e-3f);
  ASSERT_GE(ear.lastBegin.pointCount, 1);
  EXPECT_NEAR(ear.lastBegin.points[0].y, 0.0, 0.02);
  // Falling 0.5 m gives about -3.1 m/s, so the contact has to carry the speed from before the
  // landing stopped the wheel.
  EXPECT_LT(ear.lastBegin.relativeVelocity.y, -1.0f);  // it was falling onto the ground

  wheel.Get<Body>()->SetVelocity({15.0f, 0.0f});
  // At 0.1 m spacing, 20 m of rolling crosses some 200 edges, and a contact told per edge would
  // raise both counters again and again.
  Step(240);
  EXPECT_GT(wheel.Position().x, 20.0);
  EXPECT_EQ(ear.begins, 1);
  EXPECT_EQ(ear.ends, 0);
  EXPECT_EQ(W().ContactPairCount(), 1u);

  wheel.Get<Body>()->SetPosition({wheel.Position().x, 5.0});
  Step(2);
  EXPECT_EQ(ear.ends, 1);
  EXPECT_EQ(groundEar.ends, 1);
}

TEST_F(PhysicsTest, GroundIsSolidFromAboveWhicheverWayItsPointsRun) {
  for (bool leftToRight : {true, false}) {
    // The second pass needs a new scene, or its box would land among the ground and box left by
    // the first.
    SetUp();
    Object& g = S().Create("ground");
    std::vector<glm::dvec2> pts{{-10.0, 0.0}, {0.0, 0.0}, {10.0, 0.0}};
    if (!leftToRight) std::reverse(pts.begin(), pts.end());
    g.Add<ChainCollider>(pts);
    Object& box = Box({0.0, 2.0});
    Step(180);
    // A box resting at half its height shows that the order of the points does not decide which
    // side is solid.
    EXPECT_NEAR(box.Position().y, 0.5, 0.02) << "left to right: " << leftToRight;
  }
}

TEST_F(PhysicsTest, ChainPointsTooCloseTogetherAreMergedRatherThanRefused) {
  Object& g = S().Create("ground");
  g.Add<ChainCollider>(std::vector<glm::dvec2>{{-5.0, 0.0}, {0.0, 0.0}, {0.001, 0.0}, {5.0, 0.0}});
  EXPECT_TRUE(g.Get<ChainCollider>()->InWorld());
  Object& box = Box({0.0, 1.0});
  Step(120);
  EXPECT_NEAR(box.Position().y, 0.5, 0.02);
}

TEST_F(PhysicsTest, TriggerReportsEnterAndExitOnBothSidesAndNeverPushes) {
  Object& gate = S().Create("gate");
  gate.localPosition = {0.0, 0.0};
  auto& sensor = gate.Add<BoxCollider>(glm::vec2{2.0f, 1.0f});
  sensor.SetTrigger(true);
  auto& gateEar = gate.Add<Listener>();
  Object& ball = Ball({0.0, 3.0}, 0.25f);
  auto& ballEar = ball.Add<Listener>();
  // Two seconds of free fall cover about 19.6 m, and the gate only spans y from -0.5 to 0.5, so
  // both enter and exit fall within this run.
  Step(240);  // falls through the gate and on
  EXPECT_LT(ball.Position().y, -3.0);
  EXPECT_EQ(gateEar.triggerBegins, 1);
  EXPECT_EQ(gateEar.triggerEnds, 1);
  EXPECT_EQ(ballEar.triggerBegins, 1);
  EXPECT_EQ(ballEar.triggerEnds, 1);
  EXPECT_EQ(ballEar.lastOther, &sensor);
  EXPECT_EQ(gateEar.begins + ballEar.begins, 0);
}

TEST_F(PhysicsTest, ATriggerOnABodyAddsNoMass) {
  Object& car = Box({0.0, 0.0});
  car.Get<Body>()->SetGravityScale(0.0f);
  const float before = car.Get<Body>()->Mass();
  Object& probe = car.AddChild("probe");
  auto& c = probe.Add<CircleCollider>(2.0f);
  // The circle joins as a solid, so this switch must also take its mass off again. Its area is
  // about 12.6 m² against the car's 1 m², so a leftover would be plain to see.
  c.SetTrigger(true);
  EXPECT_EQ(c.AttachedBody(), car.Get<Body>());
  EXPECT_FLOAT_EQ(car.Get<Body>()->Mass(), before);
}

TEST_F(PhysicsTest, DestroyingATouchingObjectEndsTheContactWithoutCallingIt) {
  Object& ground = Ground();
  auto& groundEar = ground.Add<Listener>();
  Object& box = Box({0.0, 0.6});
  // Nothing reads this listener or the bumper's; they are there so that TearDown can notice a call
  // made to them after their destruction.
  box.Add<Listener>();
  Object& child = box.AddChild("bumper");
  child.localPosition = {1.0, 0.0};
  // The child's box belongs to the parent's body but forms its own pair with the ground, hence two
  // begins.
  child.Add<BoxCollider>();
  child.Add<Listener>();
  Step(60);
  ASSERT_EQ(groundEar.begins, 2);  // the box and the bumper
  S().Destroy(box);
  Step(1);
  EXPECT_EQ(groundEar.ends, 2);
  EXPECT_EQ(W().ContactPairCount(), 0u);
  Step(10);  // nothing stale is told later
  EXPECT_EQ(groundEar.ends, 2);
}

TEST_F(PhysicsTest, RemovingTheGroundOrSwitchingABodyOffEndsContactsAtOnce) {
  Object& ground = Ground();
  Object& a = Box({-2.0, 0.6}, {1.0f, 1.0f}, "a");
  auto& aEar = a.Add<Listener>();
  Object& b = Box({2.0, 0.6}, {1.0f, 1.0f}, "b");
  auto& bEar = b.Add<Listener>();
  auto& groundEar = ground.Add<Listener>();
  Step(60);
  ASSERT_EQ(groundEar.begins, 2);

  a.Get<Body>()->SetSimulated(false);
  EXPECT_EQ(groundEar.ends, 1);  // told before the call returns
  EXPECT_EQ(aEar.ends, 1);       // still in the scene, so it may count its contacts down

  ground.SetActive(false);
  EXPECT_EQ(bEar.ends, 1);
  // The ground's own listener went inactive with its object, so it does not hear b's contact end
  // and stays at 1.
  EXPECT_EQ(groundEar.ends, 1);
  Step(60);
  EXPECT_LT(b.Position().y, 0.0);  // nothing holds it up now
}

/// Switches another collider off in the middle of being told about a contact.
class Saboteur : public Component {
 public:
  // Held as a handle so that the handler can test for null before it touches the collider.
  Handle<Collider> victim;
  void OnContactBegin(const Contact&) override {
    if (Collider* v = victim.Get()) v->SetEnabled(false);
  }
};

TEST_F(PhysicsTest, AHandlerMayRemoveCollidersWhileContactsAreBeingTold) {
  Object& ground = Ground();
  // Both boxes start at the same height and land in the same step, so b's contact can still be
  // waiting to be told when a's handler runs.
  Object& a = Box({-1.0, 0.6}, {1.0f, 1.0f}, "a");
  Object& b = Box({1.0, 0.6}, {1.0f, 1.0f}, "b");
  auto& ear = b.Add<Listener>();
  auto& sab = a.Add<Saboteur>();
  sab.victim = Handle<Collider>(b.Get<BoxCollider>());
  auto& groundEar = ground.Add<Listener>();
  Step(60);
  // The order of telling is left open: b's begin may be told and then ended, or never told at all.
  // Either way the ground is left with one open contact, the one with a.
  EXPECT_EQ(groundEar.begins - groundEar.ends, 1);
  EXPECT_LE(ear.begins, 1);
  EXPECT_EQ(ear.ends, 0);
}

TEST_F(PhysicsTest, OverlapCircleFindsEachColliderOnceOnTheLayersAsked) {
  Ground(-10.0, 10.0, 0.05);
  auto put = [&](const char* name, glm::dvec2 at, int layer, bool trigger) -> Collider& {
    Object& o = S().Create(name);
    o.localPosition = at;
    o.layer = layer;
    auto& c = o.Add<CircleCollider>(0.3f);
    c.SetTrigger(trigger);
    return c;
  };
  Collider& l3 = put("l3", {0.5, 0.5}, 3, false);
  Collider& l5 = put("l5", {-0.5, 0.5}, 5, false);
  Collider& l5t = put("l5t", {0.0, 1.0}, 5, true);
  put("far", {8.0, 5.0}, 3, false);

  // The circle cuts the ground from about x = -0.95 to 0.95, some 38 edges. With l3, l5 and l5t
  // that makes four colliders, and "far" is out of reach.
  auto all = W().OverlapCircle({0.0, 0.3}, 1.0f);
  EXPECT_EQ(all.size(), 4u);  // the ground chain counts once, however many edges it has
  EXPECT_EQ(W().OverlapCircle({0.0, 0.3}, 1.0f, 1u << 3), std::vector<Collider*>{&l3});
  // The mask has one bit per layer, and the last argument leaves triggers out; the call without it
  // further down finds l5t as well.
  auto five = W().OverlapCircle({0.0, 0.3}, 1.0f, 1u << 5, false);
  EXPECT_EQ(five, std::vector<Collider*>{&l5});
  five = W().OverlapCircle({0.0, 0.3}, 1.0f, 1u << 5);
  EXPECT_EQ(five.size(), 2u);
  EXPECT_NE(std::find(five.begin(), five.end(), &l5t), five.end());
  EXPECT_TRUE(W().OverlapCircle({0.0, 5.0}, 0.5f).empty());
}

TEST_F(PhysicsTest, RayCastHitsTheNearestSolidOnTheLayersAsked) {
  Object& ground = Ground();
  Object& high = S().Create("high");
  high.localPosition = {0.0, 2.0};
  high.layer = 4;
  high.Add<BoxCollider>(glm::vec2{1.0f, 0.2f});

  auto hit = W().RayCast({0.0, 5.0}, {0.0, -5.0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, high.Get<BoxCollider>());
  // The box is 0.2 m high around y = 2, so its top is at 2.1, which is 2.9 m below the start.
  EXPECT_NEAR(hit->point.y, 2.1, 1e-4);
  EXPECT_NEAR(hit->distance, 2.9, 1e-4);

  hit = W().RayCast({0.0, 5.0}, {0.0, -5.0}, ~(1u << 4));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, ground.Get<ChainCollider>());
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
  EXPECT_FALSE(W().RayCast({1.0, 1.0}, {1.0, 1.0}));  // no length: no hit, no abort
  // The ground does reach x = 20, but this ray ends at y = 1, above it.
  EXPECT_FALSE(W().RayCast({20.0, 5.0}, {20.0, 1.0}));
}

TEST_F(PhysicsTest, LayerMatrixAndIgnoredPairsLetBodiesPassThrough) {
  Object& ground = Ground();
  ground.layer = 1;
  Object& ghost = Box({-2.0, 1.0}, {1.0f, 1.0f}, "ghost");
  ghost.layer = 2;
  Object& solid = Box({2.0, 1.0}, {1.0f, 1.0f}, "solid");
  W().SetLayerCollision(1, 2, false);
  // Set as (1, 2) and asked as (2, 1): the matrix is the same both ways round.
  EXPECT_FALSE(W().LayersCollide(2, 1));
  Step(120);
  EXPECT_LT(ghost.Position().y, -1.0);
  EXPECT_NEAR(solid.Position().y, 0.5, 0.02);

  // A pair already touching comes apart when told to ignore each other.
  W().IgnoreCollision(*solid.Get<BoxCollider>(), *ground.Get<ChainCollider>());
  // If only new pairs were filtered, the box would stay at 0.5; falling freely for a second it
  // drops about 4.9 m.
  Step(120);
  EXPECT_LT(solid.Position().y, -1.0);
}

TEST_F(PhysicsTest, AFrictionChangeReachesContactsAlreadyTouching) {
  Object& ground = Ground(-50.0, 200.0);
  ground.Get<ChainCollider>()->SetFriction(1.0f);
  Object& box = Box({0.0, 0.2}, {2.0f, 0.4f});  // flat, so that it slides and never tips
  box.Get<BoxCollider>()->SetFriction(0.0f);
  Step(30);
  box.Get<Body>()->SetVelocity({10.0f, 0.0f});
  Step(60);
  EXPECT_NEAR(box.Get<Body>()->Velocity().x, 10.0f, 0.05f);  // sliding on ice
  box.Get<BoxCollider>()->SetFriction(1.0f);
  // With friction 1 on both sides the box slows by about 9.81 m/s², so 10 m/s is gone in just over
  // one second of the 1.5 run here.
  Step(180);
  EXPECT_NEAR(box.Get<Body>()->Velocity().x, 0.0f, 0.05f);

  // A shared material changed in place reaches every collider that uses it.
  auto ice = std::make_shared<PhysicsMaterial>(PhysicsMaterial{"ice", 0.0f, 0.0f});
  box.Get<BoxCollider>()->SetMaterial(ice);
  ground.Get<ChainCollider>()->SetMaterial(ice);
  box.Get<Body>()->SetVelocity({10.0f, 0.0f});
  Step(60);
  EXPECT_NEAR(box.Get<Body>()->Velocity().x, 10.0f, 0.05f);
  ice->friction = 1.0f;
  // Writing the field passes through no setter, so the world has to be told before touching
  // contacts can use the new value.
  W().MaterialChanged(*ice);
  Step(180);
  EXPECT_NEAR(box.Get<Body>()->Velocity().x, 0.0f, 0.05f);
}

}  // namespace
}  // namespace physics_test
