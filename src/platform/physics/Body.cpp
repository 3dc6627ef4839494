/*
 * Ties an object's transform to a Box2D body. Enabling the component creates the body from the
 * settings kept here; disabling it destroys the body but keeps those settings and the last
 * velocities for the next time. BeforeStep carries outside changes of the transform and requested
 * moves into the simulation, and AfterStep writes the resulting pose back to the object. Positions
 * are world doubles, made relative to the world's origin before they reach Box2D's floats.
 * Rotations are degrees in the interface and radians in Box2D.
 */
#include "platform/physics/Body.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/WorldImpl.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace engine {
namespace {

b2BodyType TypeToB2(BodyType t) {
  switch (t) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: return b2_dynamicBody;
  }
  return b2_dynamicBody;
}

}  // namespace

Body::Body(BodyType type) : type_(type) {}

Body::~Body() { Remove(true); }

void Body::OnEnable() { Create(); }

void Body::OnDisable() { Remove(false); }

void Body::OnDestroy() { Remove(true); }

void Body::Create() {
  if (b2_) return;
  world_ = &scene().System<World>();
  World::Impl& impl = WorldAccess::Of(*world_);
  const glm::dvec2 pos = object().Position();
  const float rot = object().Rotation();

  b2BodyDef def;
  def.type = TypeToB2(type_);
  def.position = engine::ToB2(pos - world_->Origin());
  def.angle = rot * kRadPerDeg;
  // Holds a velocity set before the body existed, or the one saved by Remove when it was last
  // disabled.
  def.linearVelocity = engine::ToB2(pendingVelocity_);
  def.angularVelocity = pendingAngularVelocity_;
  def.linearDamping = linearDamping_;
  def.angularDamping = angularDamping_;
  def.gravityScale = gravityScale_;
  def.bullet = bullet_;
  def.enabled = simulated_;
  def.allowSleep = sleepingAllowed_;
  def.fixedRotation = (constraints_ & kFreezeRotation) != 0;
  // Leads from the Box2D body back to this component, which is why the destructor must remove the
  // body.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  b2_ = impl.world.CreateBody(&def);
  // Equal previous and written poses make interpolation start here instead of gliding in from an
  // old place.
  prevPosition_ = writtenPosition_ = pos;
  prevRotation_ = writtenRotation_ = rot;
  impl.AddBody(*this);

  // Colliders below that stood alone, or were on a body further up, move onto this one.
  std::vector<Collider*> below;
  object().GetAllInChildren<Collider>(below);
  for (Collider* c : below)
    if (c->world_ && c->body_ != this && WorldAccess::NearestBody(*c) == this) {
      c->Detach(false);
      c->Attach();
    }
  // Has to follow the colliders, because the mass is worked out from the shapes now on the body.
  ApplyMass();
  impl.TryJoints();
  impl.Flush();
}

// A quiet removal, used for destruction, leaves the colliders detached; disabling instead looks
// for a new place for them. `quiet` on the world is a counter, so nested removals balance.
void Body::Remove(bool quiet) {
  if (!b2_ || !world_) return;
  World::Impl& impl = WorldAccess::Of(*world_);
  if (quiet) ++impl.quiet;
  // The copy keeps the list intact for the second loop, whatever detaching does to colliders_.
  std::vector<Collider*> had = colliders_;
  for (Collider* c : had) c->Detach(quiet);
  // Read before DestroyBody, after which b2_ points to nothing usable.
  pendingVelocity_ = Velocity();
  pendingAngularVelocity_ = b2_->GetAngularVelocity();
  impl.world.DestroyBody(b2_);  // its joints go with it and come back with it
  b2_ = nullptr;
  impl.RemoveBody(*this);
  if (quiet) {
    --impl.quiet;
    return;
  }
  // Colliders that stay live find the next body up, or stand still on their own.
  for (Collider* c : had)
    if (c->IsLive() && c->object().ActiveInHierarchy() && !c->object().IsDestroying()) c->Attach();
  impl.Flush();
}

void Body::SetType(BodyType type) {
  type_ = type;
  if (!b2_) return;
  // Box2D recomputes the mass from the shapes on a type change, so the overrides are applied again
  // afterwards.
  b2_->SetType(TypeToB2(type));
  ApplyMass();
}

// Combines the shapes' mass data with the overrides for mass, centre and inertia. Shapes of 2 kg
// with inertia 1 about a centre at (0, 0.5) and SetMass(6) give a factor of 3, so inertia 3 about
// the centre and 3 + 6 × 0.25 = 4.5 about the origin.
void Body::ApplyMass() {
  if (!b2_ || type_ != BodyType::Dynamic) return;
  // Starts from the shapes each time; otherwise the scaling below would build on an earlier
  // override.
  b2_->ResetMassData();
  if (mass_ <= 0.0f && !customCenter_ && inertia_ <= 0.0f) return;
  b2MassData md;
  b2_->GetMassData(&md);
  const float fromShapes = md.mass;
  float aboutCenter = md.I - md.mass * b2Dot(md.center, md.center);
  const float mass = mass_ > 0.0f ? mass_ : fromShapes;
  if (mass_ > 0.0f && fromShapes > 0.0f) aboutCenter *= mass / fromShapes;
  if (inertia_ > 0.0f) aboutCenter = inertia_;
  md.mass = mass;
  if (customCenter_) md.center = engine::ToB2(center_);
  // The simulation takes inertia about the body's origin, not about the centre of mass.
  md.I = aboutCenter > 0.0f ? aboutCenter + mass * b2Dot(md.center, md.center) : 0.0f;
  // Box2D subtracts the same term and asserts that the rest is positive. Rounding can swallow a
  // tiny inertia beside a distant centre, and zero avoids that assertion.
  if (md.I - mass * b2Dot(md.center, md.center) <= 0.0f) md.I = 0.0f;
  b2_->SetMassData(&md);
  for (WheelJoint* j : object().GetAll<WheelJoint>()) j->RefreshSpring();
}

// With a body this is the mass in effect, including one derived from shapes; without one it is
// only the override.
float Body::Mass() const { return b2_ ? b2_->GetMass() : mass_; }

// Zero or less drops the override, and the shapes decide the mass again.
void Body::SetMass(float kg) {
  mass_ = std::max(kg, 0.0f);
  ApplyMass();
}

glm::vec2 Body::CenterOfMass() const { return b2_ ? ToGlm(b2_->GetLocalCenter()) : center_; }

void Body::SetCenterOfMass(glm::vec2 local) {
  customCenter_ = true;
  center_ = local;
  ApplyMass();
}

void Body::ResetCenterOfMass() {
  customCenter_ = false;
  ApplyMass();
}

// Box2D reports inertia about the body's origin, so the centre's share is taken off: 4.5 − 6 ×
// 0.25 = 3 for the example at ApplyMass.
float Body::Inertia() const {
  if (!b2_) return inertia_;
  const b2Vec2 c = b2_->GetLocalCenter();
  return b2_->GetInertia() - b2_->GetMass() * b2Dot(c, c);
}

void Body::SetInertia(float kgm2) {
  inertia_ = std::max(kgm2, 0.0f);
  ApplyMass();
}

glm::dvec2 Body::WorldCenterOfMass() const {
  if (!b2_) return object().TransformPoint(glm::dvec2(center_));
  return ToWorld(b2_->GetWorldCenter(), world_->Origin());
}

void Body::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (b2_) {
    b2_->SetGravityScale(scale);
    // A sleeping body is not simulated and would not react to the new gravity.
    b2_->SetAwake(true);
  }
}

void Body::SetLinearDamping(float damping) {
  linearDamping_ = damping;
  if (b2_) b2_->SetLinearDamping(damping);
}

void Body::SetAngularDamping(float damping) {
  angularDamping_ = damping;
  if (b2_) b2_->SetAngularDamping(damping);
}

void Body::SetBullet(bool bullet) {
  bullet_ = bullet;
  if (b2_) b2_->SetBullet(bullet);
}

glm::vec2 Body::Velocity() const {
  return b2_ ? ToGlm(b2_->GetLinearVelocity()) : pendingVelocity_;
}

void Body::SetVelocity(glm::vec2 v) {
  pendingVelocity_ = v;
  if (b2_) b2_->SetLinearVelocity(engine::ToB2(v));
}

float Body::AngularVelocity() const {
  return (b2_ ? b2_->GetAngularVelocity() : pendingAngularVelocity_) * kDegPerRad;
}

void Body::SetAngularVelocity(float degreesPerSecond) {
  // The pending value is in radians per second, unlike the argument: 180 is kept as about 3.14.
  pendingAngularVelocity_ = degreesPerSecond * kRadPerDeg;
  if (b2_) b2_->SetAngularVelocity(pendingAngularVelocity_);
}

glm::vec2 Body::VelocityAtPoint(glm::dvec2 world) const {
  if (!b2_) return pendingVelocity_;
  return ToGlm(b2_->GetLinearVelocityFromWorldPoint(engine::ToB2(world - world_->Origin())));
}

// Forces, torques and impulses are dropped when there is no body; unlike velocities, they are not
// kept for later. The `true` wakes a sleeping body.
void Body::AddForce(glm::vec2 newtons) {
  if (b2_) b2_->ApplyForceToCenter(engine::ToB2(newtons), true);
}

void Body::AddForceAtPosition(glm::vec2 newtons, glm::dvec2 world) {
  if (b2_) b2_->ApplyForce(engine::ToB2(newtons), engine::ToB2(world - world_->Origin()), true);
}

void Body::AddTorque(float newtonMetres) {
  if (b2_) b2_->ApplyTorque(newtonMetres, true);
}

void Body::AddImpulse(glm::vec2 newtonSeconds) {
  if (b2_) b2_->ApplyLinearImpulseToCenter(engine::ToB2(newtonSeconds), true);
}

// Only records the target, which BeforeStep turns into a velocity; a second call before the step
// replaces the first.
void Body::MoveRotation(float degrees) {
  moveRotation_ = true;
  moveRotationTarget_ = degrees;
}

void Body::MovePosition(glm::dvec2 world) {
  movePosition_ = true;
  movePositionTarget_ = world;
}

// Jumps to the pose at once. Both stored poses are set to it, so interpolation does not sweep
// across the gap and BeforeStep sees no outside change.
void Body::SetTransform(glm::dvec2 world, float degrees) {
  object().SetPosition(world);
  object().SetRotation(degrees);
  const glm::dvec2 pos = object().Position();
  const float rot = object().Rotation();
  prevPosition_ = writtenPosition_ = pos;
  prevRotation_ = writtenRotation_ = rot;
  if (b2_) b2_->SetTransform(engine::ToB2(pos - world_->Origin()), rot * kRadPerDeg);
}

void Body::SetPosition(glm::dvec2 world) { SetTransform(world, Rotation()); }

void Body::SetRotation(float degrees) { SetTransform(Position(), degrees); }

glm::dvec2 Body::Position() const {
  return b2_ ? ToWorld(b2_->GetPosition(), world_->Origin()) : object().Position();
}

float Body::Rotation() const { return b2_ ? b2_->GetAngle() * kDegPerRad : object().Rotation(); }

// `t` runs from 0, the pose before the last step, to 1, the newest: between 10 and 12, 0.25 gives
// 10.5. It is not clamped.
glm::dvec2 Body::InterpolatedPosition(float t) const {
  return prevPosition_ + (writtenPosition_ - prevPosition_) * static_cast<double>(t);
}

float Body::InterpolatedRotation(float t) const {
  return prevRotation_ + (writtenRotation_ - prevRotation_) * t;
}

void Body::SetConstraints(uint8_t constraints) {
  constraints_ = constraints;
  if (b2_) b2_->SetFixedRotation((constraints_ & kFreezeRotation) != 0);
}

void Body::FreezeRotation(bool freeze) {
  SetConstraints(freeze ? constraints_ | kFreezeRotation
                        : constraints_ & static_cast<uint8_t>(~kFreezeRotation));
}

void Body::SetSimulated(bool simulated) {
  simulated_ = simulated;
  if (!b2_ || b2_->IsEnabled() == simulated) return;
  b2_->SetEnabled(simulated);  // switching off ends its contacts at once
  WorldAccess::Of(*world_).Flush();
}

bool Body::IsAwake() const { return b2_ && b2_->IsAwake(); }

void Body::WakeUp() {
  if (b2_) b2_->SetAwake(true);
}

void Body::Sleep() {
  if (b2_) b2_->SetAwake(false);
}

void Body::SetSleepingAllowed(bool allowed) {
  sleepingAllowed_ = allowed;
  if (b2_) b2_->SetSleepingAllowed(allowed);
}

// Needs a live body, as b2_ and world_ are used without a check.
glm::vec2 Body::LocalFromWorld(glm::dvec2 world) const {
  return ToGlm(b2_->GetLocalPoint(engine::ToB2(world - world_->Origin())));
}

void Body::BeforeStep(float dt) {
  // The game moved the object since the last step: the body follows it there.
  const glm::dvec2 pos = object().Position();
  const float rot = object().Rotation();
  // Exact comparison works because the written values were read back from the object, so a
  // difference means that something else moved it.
  if (pos != writtenPosition_ || rot != writtenRotation_) {
    b2_->SetTransform(engine::ToB2(pos - world_->Origin()), rot * kRadPerDeg);
    prevPosition_ = writtenPosition_ = pos;
    prevRotation_ = writtenRotation_ = rot;
  }
  if (moveRotation_ || movePosition_) {
    // The move becomes a velocity meant to arrive within one step: from 10 to 16 degrees at dt
    // 0.02 is 300 degrees per second. The body's own velocities are saved so that AfterStep can
    // put them back.
    restoreVelocity_ = true;
    savedVelocity_ = ToGlm(b2_->GetLinearVelocity());
    savedAngularVelocity_ = b2_->GetAngularVelocity();
    if (moveRotation_)
      b2_->SetAngularVelocity((moveRotationTarget_ * kRadPerDeg - b2_->GetAngle()) / dt);
    if (movePosition_) {
      const glm::dvec2 to = movePositionTarget_ - world_->Origin();
      const b2Vec2 v = (engine::ToB2(to) - b2_->GetPosition());
      b2_->SetLinearVelocity((1.0f / dt) * v);
    }
    b2_->SetAwake(true);
  }
  // Comes after the move requests, so a frozen axis wins over MovePosition.
  if (constraints_ & (kFreezePositionX | kFreezePositionY)) {
    frozenAt_ = ToGlm(b2_->GetPosition());
    b2Vec2 v = b2_->GetLinearVelocity();
    if (constraints_ & kFreezePositionX) v.x = 0.0f;
    if (constraints_ & kFreezePositionY) v.y = 0.0f;
    b2_->SetLinearVelocity(v);
  }
}

void Body::AfterStep() {
  if (restoreVelocity_) {
    // Only the kind of motion that was requested is restored; after MoveRotation alone, the linear
    // velocity keeps what the step did to it.
    if (moveRotation_) b2_->SetAngularVelocity(savedAngularVelocity_);
    if (movePosition_) b2_->SetLinearVelocity(engine::ToB2(savedVelocity_));
    restoreVelocity_ = moveRotation_ = movePosition_ = false;
  }
  // Contacts can still push the body along a frozen axis during the step, so its position is put
  // back. This follows the restore above, which could bring back speed on that axis.
  if (constraints_ & (kFreezePositionX | kFreezePositionY)) {
    b2Vec2 p = b2_->GetPosition();
    b2Vec2 v = b2_->GetLinearVelocity();
    if (constraints_ & kFreezePositionX) p.x = frozenAt_.x, v.x = 0.0f;
    if (constraints_ & kFreezePositionY) p.y = frozenAt_.y, v.y = 0.0f;
    b2_->SetTransform(p, b2_->GetAngle());
    b2_->SetLinearVelocity(v);
  }
  // The step does not move static bodies, so their objects are left as the game placed them.
  if (type_ != BodyType::Static) WritePose();
}

void Body::WritePose() {
  prevPosition_ = writtenPosition_;
  prevRotation_ = writtenRotation_;
  object().SetPosition(ToWorld(b2_->GetPosition(), world_->Origin()));
  object().SetRotation(b2_->GetAngle() * kDegPerRad);
  // Read back rather than copied from Box2D: if the object's own conversion rounds the values,
  // BeforeStep would otherwise take that for a move by the game.
  writtenPosition_ = object().Position();
  writtenRotation_ = object().Rotation();
}

}  // namespace engine
