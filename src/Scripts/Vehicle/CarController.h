#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Scripts/World/Tags.h"
#include "platform/physics/World.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/services/Locale.h"

namespace engine {
class Animation;
class AudioSource;
class Body;
class BoxCollider;
class Camera;
class Collider;
class Object;
class ParticleSystem;
class SpriteRenderer;
class WheelJoint;
}  // namespace engine
namespace engine::ui {
class Text;
}
class Boost;
class CameraMoving;
class Upgrade;

/// Speed and torque that the drive step computes for one wheel joint and pushes into it.
struct MotorRecord {
  float motorSpeed = 0.0f;      ///< deg/s, negative drives forward
  float maxMotorTorque = 0.0f;  ///< N·m
};

/// One part slot of the run's car: locked, installed or removed, and its level 0-9.
struct PartSlot {
  int state = 0;
  int level = 0;
};

/// The player's car: turns pedals into wheel motors, tunes itself from the garage and the
/// upgrades, probes the ground, counts flips and ends the run on an empty tank.
/// Motor speeds are deg/s and negative forward; angles are degrees counter-clockwise.
class CarController : public engine::Component {
 public:
  static constexpr int kPartSlots = 7;
  static constexpr int kTouchTime = 3;  ///< seconds into a run before flips pay

  /// The live car; a destroyed car reads as unset.
  static inline engine::Handle<CarController> instance;
  static inline int flipCount = 0;
  static inline int backFlipCount = 0;
  static inline int flipTaskCount = 0;
  static inline int backFlipTaskCount = 0;
  static inline int countRot = 0;  ///< back flips within the current jump

  // ---- Template data
  bool testMode = false;
  bool threeWheel = false, fourWheel = false, tank = false, monoCar = false;
  engine::Handle<engine::Object> headlight;
  std::array<engine::Handle<engine::Camera>, 2> driverCam;  ///< driver, turbo
  std::vector<engine::Handle<engine::Object>> wheel;        ///< 0 front, 1 rear
  std::vector<engine::Handle<engine::Collider>> colliders;  ///< 1-3 are damped in lava
  std::vector<engine::Handle<engine::Body>> force;          ///< force bodies of tanks and monos
  engine::Handle<engine::Object> bWheel, fWheel;            ///< centres of the ground probes
  float maxSpeed = -1550.0f;                                ///< deg/s, negative
  float overLap = 0.65f;                                    ///< probe radius, m
  float fuel = 100.0f, maxFuel = 100.0f;
  float idlePitch = 0.8f;
  float consuption = 1.0f;  ///< fuel units burnt per second
  bool isStop = false;
  engine::Handle<engine::SpriteRenderer> carBody;
  std::vector<engine::Handle<engine::SpriteRenderer>> carWheel;  ///< 0 front, 1 rear
  engine::Handle<engine::SpriteRenderer> hat, head, body, hand;
  std::vector<std::string> frontWheels;
  /// Driver body drawings by the stored body choice: seated at a wheel, and the bike pose that
  /// the bikes (cars 1 and 23) wear. An empty female list falls back to the male one.
  std::vector<std::string> bodyMale, bodyFemale, bodyMotoMale, bodyMotoFemale;
  /// The car's paints as stylesheets for `carBody`, by the stored paint choice.
  std::vector<std::string> paints;
  std::array<engine::Handle<engine::Object>, 6> partMod;
  std::vector<engine::Handle<engine::Object>> partWheel;
  std::array<engine::Handle<engine::Object>, 2> motoPart;
  engine::Handle<engine::ParticleSystem> dustFrontA, dustFrontB, dustBackA, dustBackB;
  uint32_t map = 1u << layers::kGround;
  engine::Handle<Boost> boost;
  /// The weight box whose height sets the balance; disabled for the first half second.
  engine::Handle<engine::BoxCollider> balance;

  // ---- Wired before set-up
  engine::Handle<Upgrade> upgrade;
  engine::Handle<CameraMoving> cameraMoving;
  engine::Handle<engine::Animation> flipAnima;
  engine::Handle<engine::ui::Text> flipText;

  // ---- Snapshot of the template
  float startIdlePitch = 0.0f;
  float maxSpeedSet = 0.0f;
  float maxFuelSet = 0.0f;
  glm::vec2 wheelSet{1.0f, 1.0f};
  glm::vec2 balanceSet{0.0f, 0.0f};

  // ---- Tuned and run values
  int carID = 0;
  std::vector<PartSlot> part;
  bool isRud = false;
  int rudLevel = 0;
  float acceleration = 0.0f, deAcceleration = 0.0f;
  float speedUpg = 0.0f;
  float boostSpeed = 0.0f;  ///< extra top speed of the coin booster, deg/s
  float gravityMod = 1.35f;
  float spoiler = 0.0f;
  bool downF = false;
  float stopSpeed = 5.0f;
  int stepRot = 0;
  int wdMod = 0;
  bool isSound = false;
  engine::Handle<engine::AudioSource> carSound;
  float gasPitch = 1.0f;
  float rpmAccel = 1.5f;
  engine::Handle<engine::Body> rb;
  std::vector<engine::Handle<engine::WheelJoint>> wheelJoints;  ///< 0 front, 1 rear, ...
  engine::Handle<engine::Body> wheelRb;
  MotorRecord frontWheel, backWheel, backWheel2, backWheel3, backWheel4, backWheel5, backWheel6,
      backWheel7, backWheel8, backWheel9;

  // ---- Pedals, ground and flips
  bool isGasPush = false, isBrakePush = false;
  bool isPushGasPedal = false, isPushBrakePedal = false;
  bool grounded = false, groundedFront = false;
  bool carGround = false;
  int groundPieces = 0;  ///< road pieces the body touches now
  bool frontWheelGround = false, backWheelGround = false;
  bool isCrane = false;
  bool isRot = false;
  float angleCar = 0.0f;
  float maxSpeedT = 0.0f;
  bool isSkid = false;
  float timeSkid = 0.0f;
  std::array<bool, 3> doneSkid{false, false, false};
  bool checkGas = false;
  bool firstRot = false;
  bool turboCam = false;
  engine::LocalizedText fuelEnd, flip, flipBack;

  CarController();

  // ---- Set-up, in the order the car's spawner calls it
  void SetStartParams();
  void Initialization();
  void SetParts();
  void SetParams(bool testMode);
  /// Paints the car with the player's stored choice (mission cars keep their template's).
  void LoadCar();
  /// The driver's body for this car: the bike pose on the bikes, else the seated one.
  void DressDriver();
  void UpdateParts();
  /// Refills the tank for a restarted run (no start booster).
  void SetResParams();
  void GetSoundEngine();

  // ---- Pedals
  void GasButtonDown();
  void GasButtonUp();
  void BrakeButtonDown();
  void BrakeButtonUp();
  void GetBoost(bool boost);

  // ---- Per frame
  void RotateCar();
  void Skid();
  void CheckTask();
  void CheckTaskCountBack();
  void CheckTaskCount();
  void GetDriverCamera();
  void GetTurboCamera(bool s);

  /// The bikes, whose driver leans over the bars in place of sitting at a wheel.
  static bool IsBike(int carId) { return carId == 1 || carId == 23; }
  /// The run's car id: the mission's car in a story mission, else the menu's choice.
  static int RunCarId();
  /// The stage whose gravity and light the run has: a mission's chapter, else the selected one.
  static int LookStage();
  /// The story mission index being driven, or -1 outside the story.
  static int StoryIndex();
  static constexpr int kTutorialMission = 0;
  static constexpr float kTutorialConsumption = 0.5f;
  static constexpr int kFirstSprungMission = 2, kLastSprungMission = 9, kSprungLevel = 2;
  /// Part slot i of the run, or a locked slot when set-up has not filled it.
  PartSlot Part(int i) const;
  bool PartInstalled(int i) const;
  /// All-wheel drive: the front wheel is driven too.
  bool AllWheelDrive() const;
  /// The body's velocity, m/s.
  glm::vec2 Velocity() const;

  void OnCreate() override;
  void OnFrame() override;
  void OnPhysicsStep(float dt) override;
  void OnContactBegin(const engine::Contact& contact) override;
  void OnContactEnd(const engine::Contact& contact) override;
  void OnDestroy() override;

  /// Called by the car's spin keeper after each world step: takes out the spin the air
  /// rotation lent the whole car for that one step.
  void TakeOutSpin();

 private:
  // Drive step, in the order it runs.
  void ReleasePedalsAfterResult();
  void ApplyGravity();
  void PushMotors();
  void RunPedals(float dt);
  void GasBlock(float dt);
  void CoastA(float dt);
  void BrakeBlock(float dt);
  void ReversePass(float dt);
  void CoastB(float dt);
  void HoldFrontJoint();
  void FollowGasWithPitch(float dt);
  void BurnFuel(float dt);
  void WarnLowFuel();
  void UpdateSkidState();

  void AirRotate(float degreesPerSecond, float dt);
  void SetJointMotor(size_t i, const MotorRecord& record);
  void SetJointMotorEnabled(size_t i, bool enabled);
  void SetDustLifetime(engine::Handle<engine::ParticleSystem>& dust, float lifetime);
  void StartDust();
  void ApproachPitch(float target, float rate, float dt);
  void EndRun(const engine::LocalizedText& title);
  void ProbeGround();
  bool Probe(const engine::Handle<engine::Object>& centre, float radius);
  void SetGroundFriction(float friction);
  engine::Routine SetBalance();
  engine::Routine GetTurboCam(bool s);

  struct Spin {
    engine::Handle<engine::Body> body;
    float degreesPerSecond;
    float dt;  ///< of the step it was lent for
  };
  std::vector<Spin> lentSpin_;
};
