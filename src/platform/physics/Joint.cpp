/*
 * Keeps a simulation joint in step with each joint component. The settings live in the component's
 * fields, and the Box2D joint is built from them once both bodies are in the world. Enabling lists
 * the component with the world and tries to build; the world retries unbuilt joints before each
 * step. Wheel springs, limits and motors are pushed into a live joint, while changes to anchors,
 * axis, connected body or weld spring destroy it and build another.
 */
#include "platform/physics/Joint.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/WorldImpl.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace engine {

Joint::~Joint() { Remove(); }

void Joint::OnEnable() {
  world_ = &scene().System<World>();
  auto& joints = WorldAccess::Of(*world_).joints;
  if (std::find(joints.begin(), joints.end(), this) == joints.end()) joints.push_back(this);
  TryCreate();
}

void Joint::OnDisable() { Remove(); }

void Joint::OnDestroy() { Remove(); }

Body* Joint::OwnBody() const { return object().Get<Body>(); }

void Joint::SetConnectedBody(Body& body) {
  connected_ = Handle<Body>(body);
  Reset();
}

void Joint::SetAnchor(glm::vec2 local) {
  anchor_ = local;
  Reset();
}

void Joint::SetConnectedAnchor(glm::vec2 local) {
  connectedAnchor_ = local;
  Reset();
}

void Joint::SetCollideConnected(bool collide) {
  collideConnected_ = collide;
  Reset();
}

// An early return only postpones the joint, since TryJoints calls this again before the next step.
void Joint::TryCreate() {
  if (b2_ || !world_) return;  // the world is known exactly while enabled and active
  Body* own = OwnBody();
  Body* other = connected_.Get();
  if (!own || !other || own == other || !own->InWorld() || !other->InWorld()) return;
  b2_ = Make(*own, *other);
  // Lets SayGoodbye find this component when Box2D destroys the joint together with a body.
  if (b2_) b2_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

// Disable, destroy and the destructor all end here. The first call clears `world_`, which turns
// later ones into no-ops, as does a world that was destroyed first.
void Joint::Remove() {
  if (!world_) return;
  World::Impl& impl = WorldAccess::Of(*world_);
  if (b2_) {
    impl.world.DestroyJoint(b2_);
    // Box2D does not call SayGoodbye for an explicit DestroyJoint, so the pointer is cleared by
    // hand.
    b2_ = nullptr;
  }
  std::erase(impl.joints, this);
  world_ = nullptr;
}

void Joint::Reset() {
  // Without a live joint there is nothing to rebuild: the stored settings wait for TryCreate.
  if (!b2_ || !world_) return;
  World::Impl& impl = WorldAccess::Of(*world_);
  impl.world.DestroyJoint(b2_);
  b2_ = nullptr;
  TryCreate();
}

void WheelJoint::SetAxis(glm::vec2 local) {
  axis_ = local;
  Joint::Reset();
}

void WheelJoint::SetSpring(float frequencyHz, float dampingRatio) {
  frequency_ = std::max(frequencyHz, 0.0f);
  dampingRatio_ = std::max(dampingRatio, 0.0f);
  RefreshSpring();
}

void WheelJoint::SetSprungMass(float kg) {
  sprungMass_ = std::max(kg, 0.0f);
  RefreshSpring();
}

float WheelJoint::SprungMass() const {
  if (sprungMass_ > 0.0f) return sprungMass_;
  const Body* own = OwnBody();
  if (!own) return 0.0f;
  // The body rests on all of its wheels, each spring carries its share.
  int wheels = 0;
  for (WheelJoint* j : object().GetAll<WheelJoint>())
    if (j->Enabled() && j->ConnectedBody()) ++wheels;
  // A 1200 kg body with four connected wheels gives 300 kg each. The floor of 1 avoids dividing by
  // zero when no wheel counts.
  return own->Mass() / static_cast<float>(std::max(wheels, 1));
}

void WheelJoint::SpringConstants(float& stiffness, float& damping) const {
  const float m = SprungMass();
  const float omega = 2.0f * static_cast<float>(kPi) * frequency_;
  stiffness = m * omega * omega;
  damping = 2.0f * m * dampingRatio_ * omega;
}

float WheelJoint::Stiffness() const {
  float k, c;
  SpringConstants(k, c);
  return k;
}

float WheelJoint::Damping() const {
  float k, c;
  SpringConstants(k, c);
  return c;
}

void WheelJoint::RefreshSpring() {
  if (!b2_) return;
  float k, c;
  SpringConstants(k, c);
  auto* wheel = static_cast<b2WheelJoint*>(b2_);
  wheel->SetStiffness(k);
  wheel->SetDamping(c);
}

void WheelJoint::SetLimits(float lower, float upper) {
  // Swapped arguments are put in order, because Box2D asserts that lower does not exceed upper.
  lower_ = std::min(lower, upper);
  upper_ = std::max(lower, upper);
  limitsEnabled_ = true;
  if (!b2_) return;
  auto* wheel = static_cast<b2WheelJoint*>(b2_);
  wheel->SetLimits(lower_, upper_);
  wheel->EnableLimit(true);
}

void WheelJoint::SetLimitsEnabled(bool enabled) {
  limitsEnabled_ = enabled;
  if (b2_) static_cast<b2WheelJoint*>(b2_)->EnableLimit(enabled);
}

void WheelJoint::SetMotor(float speedDegPerSec, float maxTorque) {
  motorSpeed_ = speedDegPerSec;
  maxTorque_ = std::max(maxTorque, 0.0f);
  motorEnabled_ = true;
  if (!b2_) return;
  auto* wheel = static_cast<b2WheelJoint*>(b2_);
  wheel->SetMotorSpeed(motorSpeed_ * kRadPerDeg);
  wheel->SetMaxMotorTorque(maxTorque_);
  wheel->EnableMotor(true);
  wheel->GetBodyB()->SetAwake(true);
}

void WheelJoint::SetMotorEnabled(bool enabled) {
  motorEnabled_ = enabled;
  if (!b2_) return;
  auto* wheel = static_cast<b2WheelJoint*>(b2_);
  wheel->EnableMotor(enabled);
  wheel->GetBodyB()->SetAwake(true);
}

float WheelJoint::MotorTorque() const {
  if (!b2_ || !world_) return 0.0f;
  // Box2D keeps the motor's impulse, so dividing by the length of the last step gives the torque.
  return static_cast<b2WheelJoint*>(b2_)->GetMotorTorque(1.0f / WorldAccess::Of(*world_).lastDt);
}

float WheelJoint::JointSpeed() const {
  return b2_ ? static_cast<b2WheelJoint*>(b2_)->GetJointAngularSpeed() * kDegPerRad : 0.0f;
}

float WheelJoint::JointTranslation() const {
  return b2_ ? static_cast<b2WheelJoint*>(b2_)->GetJointTranslation() : 0.0f;
}

b2Joint* WheelJoint::Make(Body& own, Body& connected) {
  b2WheelJointDef def;
  def.bodyA = WorldAccess::B2(own);
  def.bodyB = WorldAccess::B2(connected);
  def.collideConnected = CollideConnected();
  def.localAnchorA = ToB2(own.LocalFromWorld(object().TransformPoint(glm::dvec2(Anchor()))));
  def.localAnchorB = ToB2(
      connected.LocalFromWorld(connected.object().TransformPoint(glm::dvec2(ConnectedAnchor()))));
  const float len = glm::length(axis_);
  // Box2D measures travel in units of this vector, so it must have length 1: with (0, 2) limits
  // and translation would be off by a factor of two. A zero axis falls back to (0, 1).
  def.localAxisA = len > 0.0f ? ToB2(axis_ / len) : b2Vec2(0.0f, 1.0f);
  def.enableLimit = limitsEnabled_;
  def.lowerTranslation = lower_;
  def.upperTranslation = upper_;
  def.enableMotor = motorEnabled_;
  def.motorSpeed = motorSpeed_ * kRadPerDeg;
  def.maxMotorTorque = maxTorque_;
  // Placeholders until the RefreshSpring loop below sets the real values.
  def.stiffness = 0.0f;
  def.damping = 0.0f;
  b2Joint* joint = WorldAccess::Of(*own.world_).world.CreateJoint(&def);
  // Must be set before the loop, as RefreshSpring skips a joint whose `b2_` is null. TryCreate
  // then stores the same pointer again.
  b2_ = joint;
  // A new wheel changes every sibling's share of the body's mass.
  for (WheelJoint* j : object().GetAll<WheelJoint>()) j->RefreshSpring();
  return joint;
}

void WeldJoint::SetSpring(float frequencyHz, float dampingRatio) {
  frequency_ = std::max(frequencyHz, 0.0f);
  dampingRatio_ = std::max(dampingRatio, 0.0f);
  Joint::Reset();
}

b2Joint* WeldJoint::Make(Body& own, Body& connected) {
  b2WeldJointDef def;
  const glm::dvec2 at = object().TransformPoint(glm::dvec2(Anchor()));
  // Initialize takes simulation coordinates, so the origin comes off while still in doubles. It
  // also records the bodies' present relative angle as the rest angle, so every rebuild adopts the
  // pose of that moment.
  def.Initialize(WorldAccess::B2(own), WorldAccess::B2(connected), ToB2(at - own.world_->Origin()));
  if (frequency_ > 0.0f)
    b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, def.bodyA, def.bodyB);
  return WorldAccess::Of(*own.world_).world.CreateJoint(&def);
}

}  // namespace engine
