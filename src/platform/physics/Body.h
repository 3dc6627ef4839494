#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

class b2Body;

namespace engine {

class Collider;
class World;

enum class BodyType { Static, Kinematic, Dynamic };

/// Axes a body may not move or turn along, combined as bits.
enum BodyConstraint : uint8_t {
  kFreezeNone = 0,
  kFreezePositionX = 1,
  kFreezePositionY = 2,
  kFreezeRotation = 4,
};

/// A rigid body. Colliders on its object and on child objects (up to the next body) give it
/// its shape and, unless a mass is set, its mass. After each step the body writes its pose into
/// its object; a pose the game changed between steps moves the body there.
/// Angles are degrees counter-clockwise and angular speeds degrees per second.
class Body : public Component {
 public:
  explicit Body(BodyType type = BodyType::Dynamic);
  ~Body() override;

  BodyType Type() const { return type_; }
  void SetType(BodyType type);

  /// Kilograms. Setting a mass overrides what the colliders' densities give; 0 goes back.
  float Mass() const;
  void SetMass(float kg);
  /// Relative to the object, in unscaled metres. Set it to override the colliders' centroid.
  glm::vec2 CenterOfMass() const;
  void SetCenterOfMass(glm::vec2 local);
  void ResetCenterOfMass();
  /// Rotational inertia about the centre of mass, kg·m². Set it to override; 0 goes back.
  float Inertia() const;
  void SetInertia(float kgm2);
  glm::dvec2 WorldCenterOfMass() const;

  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float LinearDamping() const { return linearDamping_; }
  void SetLinearDamping(float damping);
  float AngularDamping() const { return angularDamping_; }
  void SetAngularDamping(float damping);
  /// Continuous collision against other moving bodies, for small fast things.
  void SetBullet(bool bullet);

  glm::vec2 Velocity() const;  ///< of the origin of the body, m/s
  void SetVelocity(glm::vec2 metresPerSecond);
  float AngularVelocity() const;  ///< degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  glm::vec2 VelocityAtPoint(glm::dvec2 world) const;

  void AddForce(glm::vec2 newtons);  ///< at the centre of mass
  void AddForceAtPosition(glm::vec2 newtons, glm::dvec2 world);
  void AddTorque(float newtonMetres);
  void AddImpulse(glm::vec2 newtonSeconds);  ///< at the centre of mass

  /// Turns the body to that absolute angle over the next step, through its angular velocity,
  /// which is given back after the step. A jointed assembly is turned by its owner instead.
  void MoveRotation(float degrees);
  /// Carries the body to that point over the next step, through its velocity.
  void MovePosition(glm::dvec2 world);

  /// Teleports, keeping velocities. The object follows at once.
  void SetPosition(glm::dvec2 world);
  void SetRotation(float degrees);
  void SetTransform(glm::dvec2 world, float degrees);
  glm::dvec2 Position() const;
  float Rotation() const;

  /// The poses before and after the last step, for drawing between steps.
  glm::dvec2 PreviousPosition() const { return prevPosition_; }
  float PreviousRotation() const { return prevRotation_; }
  glm::dvec2 InterpolatedPosition(float t) const;
  float InterpolatedRotation(float t) const;

  uint8_t Constraints() const { return constraints_; }
  void SetConstraints(uint8_t constraints);
  void FreezeRotation(bool freeze);

  /// A body that is not simulated keeps its colliders but touches nothing.
  bool Simulated() const { return simulated_; }
  void SetSimulated(bool simulated);
  bool IsAwake() const;
  void WakeUp();
  void Sleep();
  void SetSleepingAllowed(bool allowed);

  /// Colliders whose shapes are on this body now.
  const std::vector<Collider*>& Colliders() const { return colliders_; }
  /// True once the body is in the world (the component is live).
  bool InWorld() const { return b2_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class World;
  friend class Collider;
  friend class Joint;
  friend class WheelJoint;
  friend class WeldJoint;
  friend struct WorldAccess;

  void Create();
  void Remove(bool quiet);
  void ApplyMass();
  void ApplyConstraints();
  void BeforeStep(float dt);
  void AfterStep();
  void WritePose();
  glm::vec2 LocalFromWorld(glm::dvec2 world) const;

  BodyType type_;
  float mass_ = 0.0f;
  bool customCenter_ = false;
  glm::vec2 center_{0.0f, 0.0f};
  float inertia_ = 0.0f;
  float gravityScale_ = 1.0f;
  float linearDamping_ = 0.0f;
  float angularDamping_ = 0.05f;
  bool bullet_ = false;
  bool simulated_ = true;
  bool sleepingAllowed_ = true;
  uint8_t constraints_ = kFreezeNone;
  glm::vec2 pendingVelocity_{0.0f, 0.0f};
  float pendingAngularVelocity_ = 0.0f;  // radians per second, until the body exists

  bool moveRotation_ = false;
  float moveRotationTarget_ = 0.0f;
  bool movePosition_ = false;
  glm::dvec2 movePositionTarget_{0.0, 0.0};
  bool restoreVelocity_ = false;
  glm::vec2 savedVelocity_{0.0f, 0.0f};
  float savedAngularVelocity_ = 0.0f;
  glm::vec2 frozenAt_{0.0f, 0.0f};  // simulation position held by the position constraints

  glm::dvec2 prevPosition_{0.0, 0.0};
  float prevRotation_ = 0.0f;
  glm::dvec2 writtenPosition_{0.0, 0.0};  // the object's pose as last written by physics
  float writtenRotation_ = 0.0f;

  World* world_ = nullptr;
  b2Body* b2_ = nullptr;
  std::vector<Collider*> colliders_;
};

}  // namespace engine
