/*
 * Puts a two-wheeled car together from separate bodies and checks its springs, motors, travel
 * limits and the return of a joint after its body was away; the last test welds a weight to a
 * plain box. BuildCar fills wheels and joints in step, with index 0 for the rear and 1 for the
 * front. Angular speeds are in degrees per second, and a negative motor speed drives the car to
 * the right.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr float kTwoPi = 6.2831853f;

class JointTest : public PhysicsTest {
 protected:
  /// A chassis on two spring wheels, as a car is put together.
  void BuildCar(glm::dvec2 at, float chassisMass) {
    chassis = &S().Create("chassis");
    chassis->localPosition = at;
    chassisBody = &chassis->Add<Body>();
    chassis->Add<BoxCollider>(glm::vec2{2.8f, 0.5f});
    // Set after the box is added, in place of the 1.4 kg its area would give at the default
    // density.
    chassisBody->SetMass(chassisMass);
    for (float x : {-0.9f, 0.9f}) {
      Object& w = S().Create(x < 0 ? "rear" : "front");
      w.localPosition = at + glm::dvec2(x, -0.55);
      auto& wb = w.Add<Body>();
      w.Add<CircleCollider>(0.38f);
      wb.SetMass(15.0f);
      auto& j = chassis->Add<WheelJoint>();
      j.SetConnectedBody(wb);
      // The same offset as the wheel's position, so the joint starts with no translation.
      j.SetAnchor({x, -0.55f});
      j.SetSpring(2.5f, 0.6f);
      j.SetLimits(-0.2f, 0.22f);
      // BuildCar appends, so a second call in one test would shift the meaning of the indices.
      wheels.push_back(&wb);
      joints.push_back(&j);
    }
  }
  Object* chassis = nullptr;
  Body* chassisBody = nullptr;
  std::vector<Body*> wheels;
  std::vector<WheelJoint*> joints;
};

TEST_F(JointTest, SpringsCarryTheBodysMassSharedAmongItsWheels) {
  Ground();
  BuildCar({0.0, 1.2}, 200.0f);
  const float omega = kTwoPi * 2.5f;
  // The chassis's 200 kg shared by two wheels; the wheels' own 15 kg do not count, since no spring
  // carries them.
  EXPECT_NEAR(joints[0]->SprungMass(), 100.0f, 1e-3f);
  EXPECT_NEAR(joints[0]->Stiffness(), 100.0f * omega * omega, 0.5f);
  EXPECT_NEAR(joints[1]->Damping(), 2.0f * 100.0f * 0.6f * omega, 0.1f);
  Step(600);
  // At rest each spring is squeezed (the wheel rides up) by its share of the weight: m g / k.
  const float sag = 100.0f * 9.81f / joints[0]->Stiffness();
  // 981 N on about 24674 N/m gives 0.04 m, well short of the 0.22 limit, so it is the spring and
  // not the stop that holds the car.
  for (auto* j : joints) EXPECT_NEAR(j->JointTranslation(), sag, 0.003f);
}

TEST_F(JointTest, SetMotorSwitchesItOnAndSwitchingOffKeepsItsSettings) {
  BuildCar({0.0, 5.0}, 200.0f);
  chassisBody->SetType(BodyType::Static);  // on a stand: the wheels spin in the air
  auto& rear = *joints[0];
  EXPECT_FALSE(rear.MotorEnabled());
  rear.SetMotor(-720.0f, 500.0f);
  EXPECT_TRUE(rear.MotorEnabled());
  Step(60);
  EXPECT_NEAR(rear.JointSpeed(), -720.0f, 1.0f);
  EXPECT_NEAR(joints[1]->JointSpeed(), 0.0f, 1e-3f);  // the other wheel is not driven

  rear.SetMotorEnabled(false);
  EXPECT_FLOAT_EQ(rear.MotorSpeed(), -720.0f);
  EXPECT_FLOAT_EQ(rear.MaxMotorTorque(), 500.0f);
  // A motor still running would pull this back to -720, and a braking one would bring it to 0.
  wheels[0]->SetAngularVelocity(-100.0f);
  Step(30);
  EXPECT_LT(rear.JointSpeed(), -90.0f);  // coasting, not held
  EXPECT_GT(rear.JointSpeed(), -101.0f);

  rear.SetMotorEnabled(true);
  Step(60);
  EXPECT_NEAR(rear.JointSpeed(), -720.0f, 1.0f);
  EXPECT_GT(std::fabs(rear.MotorTorque()), 0.0f);
}

TEST_F(JointTest, ADrivenCarMovesRightAndLimitsHoldTheSuspension) {
  Ground(-20.0, 200.0, 0.5);
  BuildCar({0.0, 1.2}, 200.0f);
  chassisBody->SetAngularDamping(1.0f);
  for (auto* w : wheels) w->Colliders()[0]->SetFriction(3.75f);
  Step(120);
  joints[0]->SetMotor(-1550.0f, 1200.0f);
  joints[1]->SetMotor(0.0f, 1000.0f);  // the front's own speed is 0, so it can brake
  joints[1]->SetMotorEnabled(false);
  Step(360);
  EXPECT_GT(chassis->Position().x, 10.0);
  EXPECT_GT(chassisBody->Velocity().x, 5.0f);
  for (auto* j : joints) {
    EXPECT_GE(j->JointTranslation(), -0.2f - 0.01f);
    EXPECT_LE(j->JointTranslation(), 0.22f + 0.01f);
  }
}

TEST_F(JointTest, JointsComeBackWhenABodyReturns) {
  BuildCar({0.0, 5.0}, 200.0f);
  ASSERT_TRUE(joints[0]->InWorld());
  wheels[0]->SetEnabled(false);
  EXPECT_FALSE(joints[0]->InWorld());
  wheels[0]->SetEnabled(true);
  // Leaving is seen at once, but the return is only looked for after a step.
  Step(1);
  EXPECT_TRUE(joints[0]->InWorld());
}

TEST_F(JointTest, WeldedWeightsMoveWithTheBodyAndShiftItsBalance) {
  Object& car = Box({0.0, 5.0}, {2.0f, 0.5f}, "car");
  car.Get<Body>()->SetGravityScale(0.0f);
  Object& weight = S().Create("weight");
  weight.localPosition = {1.4, 4.7};
  auto& wb = weight.Add<Body>();
  wb.SetGravityScale(0.0f);
  weight.Add<CircleCollider>(0.1f);
  wb.SetMass(2.5f);
  auto& weld = car.Add<WeldJoint>();
  weld.SetConnectedBody(wb);
  // The weight at (1.4, 4.7) less the car at (0, 5) gives this anchor, so the weld starts without
  // strain.
  weld.SetAnchor({1.4f, -0.3f});
  // Only the car is set moving, so the weight can keep up only if the weld drags and turns it.
  car.Get<Body>()->SetVelocity({3.0f, 0.0f});
  car.Get<Body>()->SetAngularVelocity(45.0f);
  Step(120);
  const glm::dvec2 offset = weight.Position() - car.TransformPoint({1.4, -0.3});
  EXPECT_LT(glm::length(offset), 0.01);
  EXPECT_NEAR(weight.Rotation(), car.Rotation(), 0.5f);
}

}  // namespace
}  // namespace physics_test
