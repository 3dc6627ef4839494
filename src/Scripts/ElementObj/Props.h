#pragma once

// The scripted props of the stage maps: each reacts to the car in its own way, and all of them
// know the car by its tags ("Car", "Wheel"; "BotCar" and "BotWheel" for the story's bots).

#include <array>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"
#include "platform/services/Locale.h"

namespace engine {
class Body;
class Collider;
class Object;
class ParticleSystem;
}  // namespace engine
class CarController;
class FireRing;

/// A prop that bursts into pieces when the car hits it: a crate, a barrel.
class DestroyObj : public engine::Component {
 public:
  std::string destractable;  ///< template path of its debris
  virtual void ExplodeTheObject();
  void OnContactBegin(const engine::Contact& contact) override;
};

/// One piece of debris: flung out, spun, faded and gone.
class BoxPiece : public engine::Component {
 public:
  static constexpr float kPush = 1.3f;
  static constexpr float kFadeAfter = 4.0f, kGoneAfter = 5.0f;
  glm::vec2 forceDir{0.0f};
  int spin = 0;
  engine::Handle<engine::Body> rb;
  void OnStart() override;
};

/// A crane's magnet: a car that drives under it floats up, held level, until it leaves.
class Crane : public engine::Component {
 public:
  bool moon = false;  ///< the low-gravity variant pulls less
  engine::Handle<engine::ParticleSystem> craneEffect;
  engine::Handle<engine::Body> carRB;
  void OnTriggerBegin(engine::Collider& other) override;
  void OnTriggerEnd(engine::Collider& other) override;
};

/// A ring of fire on a trial map: touching it loses the trial unless the car went through the
/// middle first.
class FireRing : public engine::Component {
 public:
  engine::LocalizedText defeate{};  ///< the defeat title in every language
  bool check = false;               ///< the ring was passed through its middle
  void OnTriggerBegin(engine::Collider& other) override;
};

/// The inner trigger of a ring of fire.
class GreenRing : public engine::Component {
 public:
  engine::Handle<FireRing> fireRing;
  void OnTriggerBegin(engine::Collider& other) override;
};

/// A two-leaf lifting bridge that rises as the car comes near.
class PiterBridge : public engine::Component {
 public:
  static constexpr double kRiseWithin = 30.0;    ///< metres from the car to the first leaf
  static constexpr double kResetBehind = 100.0;  ///< metres the car is past when it resets
  static constexpr int kTopAngle = 45;
  std::array<engine::Handle<engine::Object>, 2> baseBridge;
  std::array<engine::Handle<engine::Body>, 2> rb;
  std::array<engine::Handle<engine::Collider>, 2> bc;
  float rotateSpeed = 20.0f;  ///< degrees per second
  engine::Handle<CarController> carController;
  double carDistance = 0.0;
  bool check = false;
  void OnStart() override;
  void OnPhysicsStep(float dt) override;
  void UpdateColliderPosition();
};

/// A boulder that rolls toward the car and lifts it when it rolls over it.
class RollingBall : public engine::Component {
 public:
  static constexpr float kKick = 250.0f, kLift = 20.0f;
  static constexpr float kGravityOnCar = 0.3f, kGravity = 1.2f;
  float speedRoll = 0.0f;  ///< torque
  engine::Handle<engine::Object> dust;
  engine::Handle<engine::Body> rb;
  float rotation = 0.0f;
  bool isCol = false, isCarCol = false;
  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep(float dt) override;
  void OnLateFrame() override;
  void OnContactBegin(const engine::Contact& contact) override;
  void OnContactEnd(const engine::Contact& contact) override;
  void Rolling(float speed);
};

/// A bridge of tyres whose two halves give way under the car.
class TireBridge : public engine::Component {
 public:
  engine::Handle<engine::Body> lastTire;
  engine::Handle<engine::Object> segment, segment2;
  bool isBase = false, isBase2 = false;
  bool isCrash = false, isCrash2 = false;
  void OnContactBegin(const engine::Contact& contact) override;
};

/// Dumpsters and pipes that fall over when struck.
class TrashCar : public engine::Component {
 public:
  static constexpr float kBreakOff = 0.1f, kGone = 5.0f;
  int id = 1;  ///< its kind, 1-4
  std::vector<engine::Handle<engine::Body>> rb;
  engine::Handle<engine::Collider> polygon, capsule;
  void OnContactBegin(const engine::Contact& contact) override;

 private:
  void Fall(size_t i);
  engine::Routine BreakOff();
  bool broken_ = false;
};

/// A hay bale: it bursts into straw and lets the car through.
class Hay : public engine::Component {
 public:
  static constexpr int kHayMission = 8;  ///< the story mission where touching a bale fails it
  std::string hayGrass;                  ///< template path of the straw burst
  engine::Handle<engine::Collider> boxCollider, capsuleCollider;
  bool circleHay = false;
  engine::Handle<CarController> carController;
  int ct = 3;  ///< car colliders the burst bale stops touching
  void OnStart() override;
  void OnContactBegin(const engine::Contact& contact) override;

 private:
  engine::Routine LetThrough();
  bool burst_ = false;
};

/// Reports where cars fall through the world.
class TestCrash : public engine::Component {
 public:
  engine::Handle<engine::Object> segment;
  bool isCol = false;
  void OnTriggerBegin(engine::Collider& other) override;
};
