/*
 * Builds small object trees, steps them and compares attachment, mass and motion with values
 * worked out by hand. Each test begins in the empty scene made by the fixture, and time passes
 * only through Step, where one step is 1/120 s and 120 steps are one second. Which body a collider
 * belongs to is checked straight after the change that decides it, while new scales and positions
 * are checked after a step has taken them up.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, ChildCollidersJoinTheNearestBodyAboveThem) {
  Object& car = S().Create("car");
  auto& body = car.Add<Body>();
  Object& wheelArch = car.AddChild("arch");
  wheelArch.localPosition = {1.0, 0.0};
  auto& archBox = wheelArch.Add<BoxCollider>(glm::vec2{1.0f, 1.0f});
  Object& wheel = wheelArch.AddChild("wheel");
  // A body on the wheel itself ends the search there, so the tyre adds nothing to the car's mass
  // or centre checked below.
  auto& wheelBody = wheel.Add<Body>();
  auto& tyre = wheel.Add<CircleCollider>(0.4f);
  Object& rock = S().Create("rock");
  auto& still = rock.Add<CircleCollider>(0.5f);

  EXPECT_EQ(archBox.AttachedBody(), &body);
  EXPECT_EQ(tyre.AttachedBody(), &wheelBody);
  EXPECT_EQ(still.AttachedBody(), nullptr);
  EXPECT_TRUE(still.InWorld());
  EXPECT_NEAR(body.CenterOfMass().x, 1.0f, 1e-5f);  // all of its mass sits in the arch
  EXPECT_NEAR(body.Mass(), 1.0f, 1e-5f);            // 1 m² at the default density

  Step(60);
  // Half a second of free fall is about 9.81 * 0.25 / 2 = 1.23 m, so the bound leaves some room.
  EXPECT_LT(car.Position().y, -1.0);  // the car falls, the rock stands
  EXPECT_EQ(rock.Position(), glm::dvec2(0.0, 0.0));
}

TEST_F(PhysicsTest, ABodyAddedLaterTakesTheCollidersBelowAndGivesThemBackWhenItGoes) {
  Object& crate = S().Create("crate");
  Object& lid = crate.AddChild("lid");
  auto& box = lid.Add<BoxCollider>();
  ASSERT_EQ(box.AttachedBody(), nullptr);
  auto& body = crate.Add<Body>();
  EXPECT_EQ(box.AttachedBody(), &body);
  EXPECT_EQ(body.Colliders(), std::vector<Collider*>{&box});
  body.SetEnabled(false);
  EXPECT_EQ(box.AttachedBody(), nullptr);
  EXPECT_TRUE(box.InWorld());  // stands on its own again
}

TEST_F(PhysicsTest, CollidersFollowTheirObjectsScale) {
  Ground();
  Object& slab = Box({0.0, 1.0});
  slab.localScale = {2.0f, 0.5f, 0.0f};  // a flat z scale is harmless
  Step(120);
  // The 1 m box is now 0.5 m high and rests with its centre at 0.25.
  EXPECT_NEAR(slab.Position().y, 0.25, 0.02);

  slab.localScale = {1.0f, 2.0f, 1.0f};  // grown in the air: rebuilt before the next step
  slab.localPosition = {0.0, 3.0};
  Step(180);
  EXPECT_NEAR(slab.Position().y, 1.0, 0.02);

  Object& ball = Ball({5.0, 2.0}, 0.5f);
  ball.localScale = {0.5f, 3.0f, 1.0f};  // a circle takes the larger of x and y
  Step(180);
  // The radius becomes 0.5 * 3 = 1.5, which is also the height of the resting centre.
  EXPECT_NEAR(ball.Position().y, 1.5, 0.02);
}

TEST_F(PhysicsTest, ShapesThatScaleOrPointsMakeFlatTouchNothingAndNeverAbort) {
  Object& flat = Box({0.0, 0.0});
  flat.localScale = {0.0f, 1.0f, 1.0f};
  Step(1);
  EXPECT_FALSE(flat.Get<BoxCollider>()->InWorld());

  Object& o = S().Create("polys");
  auto& line = o.Add<PolygonCollider>(std::vector<glm::vec2>{{0, 0}, {1, 0}, {2, 0}});
  EXPECT_FALSE(line.InWorld());
  // The point (1, 0.5) lies below the line from (2, 2) to (0, 2), so the outline is concave and
  // gets no shape.
  auto& dent =
      o.Add<PolygonCollider>(std::vector<glm::vec2>{{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}});
  EXPECT_FALSE(dent.InWorld());
  auto& tri = o.Add<PolygonCollider>(std::vector<glm::vec2>{{0, 0}, {1, 0}, {0, 1}});
  EXPECT_TRUE(tri.InWorld());
  EXPECT_FALSE(PolygonCollider::IsValid({{0, 0}, {0.001f, 0}, {0, 0.001f}}));
  // The two points are 1 mm apart and count as one, which leaves no edge to build.
  auto& chain = o.Add<ChainCollider>(std::vector<glm::dvec2>{{0, 0}, {0.001, 0.0}});
  EXPECT_FALSE(chain.InWorld());
}

TEST_F(PhysicsTest, MassInertiaAndCentreSetByHandSurviveColliderChanges) {
  Object& o = S().Create("o");
  auto& body = o.Add<Body>();
  body.SetGravityScale(0.0f);
  o.Add<BoxCollider>(glm::vec2{2.0f, 1.0f});
  Object& extra = o.AddChild("extra");
  auto& extraBox = extra.Add<BoxCollider>();
  body.SetMass(200.0f);
  body.SetCenterOfMass({0.5f, 0.25f});
  body.SetInertia(80.0f);  // about the centre of mass, far from the body's origin
  EXPECT_FLOAT_EQ(body.Mass(), 200.0f);
  EXPECT_NEAR(body.Inertia(), 80.0f, 1e-3f);
  extraBox.SetEnabled(false);  // taking a shape away would reset the mass data
  EXPECT_FLOAT_EQ(body.Mass(), 200.0f);
  EXPECT_NEAR(body.Inertia(), 80.0f, 1e-3f);
  EXPECT_NEAR(body.CenterOfMass().y, 0.25f, 1e-6f);
  EXPECT_NEAR(body.WorldCenterOfMass().x, 0.5, 1e-6);

  // A torque of 80 N·m on 80 kg·m² spins up at 1 rad/s².
  body.AddTorque(80.0f);
  Step(1);
  // After one step the speed is 1/120 rad/s, or about 0.477 degrees per second.
  EXPECT_NEAR(body.AngularVelocity(), 57.2958f / 120.0f, 1e-3f);
}

TEST_F(PhysicsTest, AngularSpeedsAreDegreesAndMoveRotationLandsInOneStep) {
  Object& o = Box({0.0, 0.0});
  auto& body = o.Get<Body>() ? *o.Get<Body>() : o.Add<Body>();
  body.SetGravityScale(0.0f);
  body.SetAngularDamping(0.0f);
  body.SetAngularVelocity(90.0f);
  Step(120);
  EXPECT_NEAR(o.Rotation(), 90.0f, 0.01f);
  EXPECT_NEAR(body.AngularVelocity(), 90.0f, 1e-3f);

  // Turning from 90 to 30 degrees within one step means -7200 degrees per second; none of that may
  // stay on the body.
  body.MoveRotation(30.0f);
  Step(1);
  EXPECT_NEAR(o.Rotation(), 30.0f, 1e-3f);
  EXPECT_NEAR(body.AngularVelocity(), 90.0f, 1e-3f);  // its own spin is given back

  body.FreezeRotation(true);
  body.AddTorque(1000.0f);
  // Left free, the remaining 90 degrees per second alone would turn it 7.5 degrees in these 10
  // steps.
  Step(10);
  EXPECT_NEAR(o.Rotation(), 30.0f, 1e-3f);
}

TEST_F(PhysicsTest, MovingTheObjectTeleportsTheBodyAndDrawingInterpolatesBetweenSteps) {
  Object& o = Ball({0.0, 0.0});
  auto& body = *o.Get<Body>();
  body.SetGravityScale(0.0f);
  body.SetVelocity({12.0f, 0.0f});
  Step(1);
  // At 12 m/s one step covers 0.1 m, so the halfway blend lies at 0.05.
  EXPECT_NEAR(body.PreviousPosition().x, 0.0, 1e-6);
  EXPECT_NEAR(o.Position().x, 0.1, 1e-5);
  EXPECT_NEAR(body.InterpolatedPosition(0.5f).x, 0.05, 1e-5);

  o.localPosition = {40.0, 3.0};
  Step(1);
  EXPECT_NEAR(o.Position().x, 40.1, 1e-4);
  EXPECT_NEAR(o.Position().y, 3.0, 1e-4);
  EXPECT_NEAR(body.PreviousPosition().x, 40.0, 1e-4);  // no smear across the jump
  EXPECT_NEAR(body.Velocity().x, 12.0f, 1e-4f);

  body.SetConstraints(kFreezePositionX);
  body.SetVelocity({5.0f, 5.0f});
  // Twelve steps at 5 m/s add 0.5 m to y, while the frozen x keeps its place despite the speed set
  // on it.
  Step(12);
  EXPECT_NEAR(o.Position().x, 40.1, 1e-4);
  EXPECT_NEAR(o.Position().y, 3.5, 1e-3);
}

TEST_F(PhysicsTest, ChangingGravityWakesSleepingBodies) {
  Ground();
  Object& box = Box({0.0, 0.5});
  Step(240);
  // Twice the height gives a 2 m box, so its centre rests at 1.0.
  ASSERT_FALSE(box.Get<Body>()->IsAwake());
  W().SetGravity({0.0f, 9.81f});
  Step(60);
  EXPECT_GT(box.Position().y, 1.0);
}

}  // namespace
}  // namespace physics_test
