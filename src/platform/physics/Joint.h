#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Body.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class b2Joint;

namespace engine {

class World;

/// Ties the body on this object to a connected body. The joint exists in the world while both
/// bodies do, and comes back by itself when they return. Settings made before that are kept.
class Joint : public Component {
 public:
  ~Joint() override;

  Body* ConnectedBody() const { return connected_.Get(); }
  void SetConnectedBody(Body& body);
  /// Where the joint sits on this body, in this object's local coordinates.
  glm::vec2 Anchor() const { return anchor_; }
  void SetAnchor(glm::vec2 local);
  /// Where it sits on the connected body, in that object's local coordinates.
  glm::vec2 ConnectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(glm::vec2 local);
  /// Whether the two bodies still touch each other; they do not by default.
  void SetCollideConnected(bool collide);
  bool CollideConnected() const { return collideConnected_; }

  bool InWorld() const { return b2_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Body* OwnBody() const;
  /// Makes the joint in the world; both bodies exist.
  virtual b2Joint* Make(Body& own, Body& connected) = 0;

  void Reset();  ///< settings changed that only a new joint can take

  b2Joint* b2_ = nullptr;
  World* world_ = nullptr;

 private:
  friend class World;
  friend struct WorldAccess;
  void TryCreate();
  void Remove();

  Handle<Body> connected_;
  glm::vec2 anchor_{0.0f, 0.0f};
  glm::vec2 connectedAnchor_{0.0f, 0.0f};
  bool collideConnected_ = false;
};

/// A wheel on a spring: the connected body turns freely and slides along `axis` against a
/// spring. The spring's frequency and damping ratio are turned into stiffness and damping from
/// the mass the wheel carries (this body's mass shared among its wheels, unless set).
class WheelJoint : public Joint {
 public:
  /// Direction of the suspension, in this object's local coordinates.
  glm::vec2 Axis() const { return axis_; }
  void SetAxis(glm::vec2 local);

  float Frequency() const { return frequency_; }        ///< Hz
  float DampingRatio() const { return dampingRatio_; }  ///< 1 is critical
  void SetSpring(float frequencyHz, float dampingRatio);
  /// Kilograms the spring carries; 0 shares this body's mass among its wheel joints.
  void SetSprungMass(float kg);
  float SprungMass() const;
  float Stiffness() const;  ///< N/m, as handed to the world
  float Damping() const;    ///< N·s/m

  /// Suspension travel in metres along the axis; setting limits enables them.
  void SetLimits(float lower, float upper);
  void SetLimitsEnabled(bool enabled);
  bool LimitsEnabled() const { return limitsEnabled_; }
  float LowerLimit() const { return lower_; }
  float UpperLimit() const { return upper_; }

  /// Drives the wheel at that speed (degrees per second, counter-clockwise relative to this
  /// body) with at most that torque, and switches the motor on.
  void SetMotor(float speedDegPerSec, float maxTorque);
  /// Off keeps the speed and torque for when it comes back on.
  void SetMotorEnabled(bool enabled);
  bool MotorEnabled() const { return motorEnabled_; }
  float MotorSpeed() const { return motorSpeed_; }  ///< degrees per second
  float MaxMotorTorque() const { return maxTorque_; }
  /// Torque the motor applied over the last step, N·m.
  float MotorTorque() const;

  /// The wheel's spin relative to this body, degrees per second.
  float JointSpeed() const;
  /// How far the wheel sits along the axis from its rest place, metres.
  float JointTranslation() const;

  /// Recomputes the spring from the current masses.
  void RefreshSpring();

 protected:
  b2Joint* Make(Body& own, Body& connected) override;

 private:
  void SpringConstants(float& stiffness, float& damping) const;

  glm::vec2 axis_{0.0f, 1.0f};
  float frequency_ = 2.5f;
  float dampingRatio_ = 0.6f;
  float sprungMass_ = 0.0f;
  bool limitsEnabled_ = false;
  float lower_ = 0.0f, upper_ = 0.0f;
  bool motorEnabled_ = false;
  float motorSpeed_ = 0.0f;
  float maxTorque_ = 0.0f;
};

/// Holds the connected body fixed to this one as they stand when the joint is made, such as
/// weights that move a car's balance.
class WeldJoint : public Joint {
 public:
  /// 0 Hz is rigid; above it the weld gives like a stiff spring.
  void SetSpring(float frequencyHz, float dampingRatio);

 protected:
  b2Joint* Make(Body& own, Body& connected) override;

 private:
  float frequency_ = 0.0f;
  float dampingRatio_ = 0.0f;
};

}  // namespace engine
