// Car 0, the starter: a light farm pickup with rear drive that does about 11 m/s, lifts its
// nose under full gas and needs a gentle foot on steep hills.

#include <array>
#include <string>
#include <vector>

#include "Scenes/Cars/Cars.h"
#include "Scripts/Parts/Boost.h"
#include "Scripts/Parts/CoinBooster.h"
#include "Scripts/Parts/Magnet.h"
#include "Scripts/Parts/Turbo.h"
#include "Scripts/Vehicle/CarController.h"
#include "Scripts/Vehicle/Head.h"
#include "Scripts/Vehicle/Wheel.h"
#include "Scripts/World/Tags.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace scenes {
namespace {

using engine::Object;

// Shape and weight. The drawing is 100 units to the metre with the chassis centre at (180,120).
constexpr float kChassisMass = 60.0f;   ///< kg of the shell; the rest is the balance weight
constexpr float kBalanceMass = 140.0f;  ///< kg, 70% of the car
constexpr float kBalanceScale = 0.15f;
constexpr glm::vec2 kBalanceBox{2.0f, 1.0f};  ///< before its object's scale
/// Offset of the weight box before tuning; at suspension and stability level 1 it sits
/// 0.15 m above the chassis centre.
constexpr float kBalanceOffsetY = 1.9f;
constexpr float kWheelRadius = 0.38f;
constexpr float kWheelMass = 15.0f;
constexpr float kWheelFriction = 3.75f;
constexpr glm::vec2 kRearAxle{-0.9f, -0.55f};
constexpr glm::vec2 kFrontAxle{0.9f, -0.55f};
constexpr float kSpringHz = 2.5f;
constexpr float kSpringDamping = 0.6f;
constexpr float kTravelDown = -0.20f, kTravelUp = 0.22f;  ///< m along the axis
constexpr float kRearTorque = 1200.0f, kFrontTorque = 1000.0f;
constexpr float kAngularDamping = 1.0f;

constexpr int kDustOrder = 0, kDriverOrder = 1, kBodyOrder = 2, kWheelOrder = 3;

/// A point of the body drawing in the chassis' metres.
glm::dvec2 FromDrawing(double x, double y) { return {(x - 180.0) / 100.0, (120.0 - y) / 100.0}; }

/// Paints of car 0 as stylesheets of its body drawing: main, shade, shine.
std::string Paint(const char* main, const char* shade, const char* light) {
  return std::string(".paint{fill:") + main + "}use.paint-shade{fill:" + shade +
         "}path.paint-shade{stroke:" + shade + "}.paint-light{stroke:" + light + "}";
}

engine::SpriteRenderer& Sprite(Object& o, const char* path, glm::vec2 size, glm::vec2 pivot,
                               int order) {
  auto& s = o.Add<engine::SpriteRenderer>(path, size, pivot);
  s.orderInLayer = order;
  return s;
}

engine::ParticleSystem& Dust(Object& car, const char* name, glm::dvec2 at, float direction,
                             uint32_t seed) {
  Object& o = car.AddChild(name);
  o.localPosition = at;
  engine::ParticleSystem::Settings s;
  s.rate = 40.0f;
  s.startLifetime = 0.0f;  // the drive step thickens it while a wheel throws earth
  s.lifetimeSpread = 0.3f;
  s.startSpeed = 2.5f;
  s.speedSpread = 0.4f;
  s.direction = direction;
  s.spread = 25.0f;
  s.startSize = 0.18f;
  s.endSize = 0.7f;
  s.startColor = engine::Color::Hex(0xb89a6a, 0.85f);
  s.endColor = engine::Color::Hex(0xd8c7a0, 0.0f);
  s.gravity = {0.0f, 0.6f};
  s.emitRadius = 0.08f;
  s.maxParticles = 120;
  s.playOnStart = false;
  auto& dust = o.Add<engine::ParticleSystem>(s);
  dust.sortingLayer = 0;
  dust.orderInLayer = kDustOrder;
  dust.SetSeed(seed);
  return dust;
}

engine::ParticleSystem& Flame(Object& parent, const char* name) {
  Object& o = parent.AddChild(name);
  o.localPosition = FromDrawing(7.0, 149.0);
  engine::ParticleSystem::Settings s;
  s.rate = 60.0f;
  s.startLifetime = 0.25f;
  s.startSpeed = 5.0f;
  s.direction = 180.0f;
  s.spread = 8.0f;
  s.startSize = 0.22f;
  s.endSize = 0.05f;
  s.startColor = engine::Color::Hex(0x8fe3ff, 0.95f);
  s.endColor = engine::Color::Hex(0xff8a2a, 0.0f);
  s.space = engine::ParticleSystem::Space::World;
  s.playOnStart = false;
  auto& flame = o.Add<engine::ParticleSystem>(s);
  flame.orderInLayer = kDustOrder;
  return flame;
}

Object& BuildWheel(Object& car, const char* name, glm::vec2 axle, bool rear) {
  Object& w = car.AddChild(name);
  w.tag = tags::kWheel;
  w.layer = layers::kCar;
  w.localPosition = axle;
  w.Add<engine::Body>();
  auto& tyre = w.Add<engine::CircleCollider>(kWheelRadius);
  tyre.SetDensity(kWheelMass / (3.14159265f * kWheelRadius * kWheelRadius));
  tyre.SetFriction(kWheelFriction);
  auto& wheel = w.Add<Wheel>();
  wheel.backWheel = rear;
  Sprite(w, "art/cars/car0/wheel.svg", {0.8f, 0.8f}, {0.5f, 0.5f}, kWheelOrder);
  return w;
}

engine::WheelJoint& Suspension(Object& car, Object& wheel, glm::vec2 axle, float torque) {
  auto& j = car.Add<engine::WheelJoint>();
  j.SetConnectedBody(*wheel.Get<engine::Body>());
  j.SetAnchor(axle);
  j.SetConnectedAnchor({0.0f, 0.0f});
  j.SetAxis({0.0f, 1.0f});
  j.SetSpring(kSpringHz, kSpringDamping);
  j.SetLimits(kTravelDown, kTravelUp);
  j.SetMotor(0.0f, torque);  // speed 0: a rear-drive car brakes on its front wheel
  j.SetMotorEnabled(false);
  return j;
}

// Where the chassis centre starts: the wheels hang 0.93 m below it.
constexpr glm::dvec2 kSpawn{0.0, 1.05};

Object& BuildCar0(Object& parent) {
  Object& car = parent.AddChild("Car0");
  car.SetActive(false);  // wired whole before anything of it runs
  // The road is level at height 0 where a run begins: the tyres start just clear of it.
  car.localPosition = kSpawn;
  car.tag = tags::kCar;
  car.layer = layers::kCar;

  auto& body = car.Add<engine::Body>();
  body.SetAngularDamping(kAngularDamping);
  const std::vector<glm::vec2> shell{
      {-1.4f, -0.25f}, {1.4f, -0.25f}, {1.4f, 0.05f}, {1.0f, 0.25f}, {-1.4f, 0.25f}};
  auto& chassis = car.Add<engine::PolygonCollider>(shell);
  const float area = 2.8f * 0.5f - 0.5f * 0.4f * 0.2f;
  chassis.SetDensity(kChassisMass / area);
  chassis.SetFriction(0.4f);

  // The driver sits behind the body and shows through the open cab window.
  Object& driver = car.AddChild("Driver");
  driver.layer = layers::kCar;
  Object& torso = driver.AddChild("Body");
  torso.localPosition = FromDrawing(197.0, 104.0);
  auto& torsoSprite =
      Sprite(torso, "art/driver/body_m0.svg", {0.7f, 0.8f}, {20.0f / 70.0f, 0.9f}, kDriverOrder);
  Object& hand = driver.AddChild("Hand");
  hand.localPosition = FromDrawing(236.0, 104.0);
  auto& handSprite =
      Sprite(hand, "art/driver/hand.svg", {0.3f, 0.3f}, {0.5f, 0.5f}, kDriverOrder + 1);
  Object& headObj = driver.AddChild("Head");
  headObj.layer = layers::kCar;
  headObj.localPosition = FromDrawing(200.0, 82.0);
  auto& headSprite =
      Sprite(headObj, "art/driver/head_m0.svg", {0.56f, 0.56f}, {0.5f, 0.5f}, kDriverOrder);
  auto& skull = headObj.Add<engine::CircleCollider>(0.2f);
  skull.SetTrigger(true);
  headObj.Add<Head>();
  Object& hatObj = headObj.AddChild("Hat");
  hatObj.localPosition = FromDrawing(200.0, 72.5) - FromDrawing(200.0, 82.0);
  auto& hatSprite = Sprite(hatObj, "art/driver/hat0.svg", {0.64f, 0.4f},
                           {24.0f / 64.0f, 1.0f - 26.0f / 40.0f}, kDriverOrder + 1);

  auto& paintSprite = Sprite(car, "art/cars/car0/body.svg", {3.6f, 2.0f}, {0.5f, 0.4f}, kBodyOrder);

  Object& balanceObj = car.AddChild("Balance");
  balanceObj.layer = layers::kBallast;
  balanceObj.localScale = {kBalanceScale, kBalanceScale, 1.0f};
  auto& weight = balanceObj.Add<engine::BoxCollider>(kBalanceBox, glm::vec2{0.0f, kBalanceOffsetY});
  weight.SetDensity(kBalanceMass / (kBalanceBox.x * kBalanceBox.y * kBalanceScale * kBalanceScale));
  weight.SetEnabled(false);  // the car settles on its springs before it takes its weight

  Object& rear = BuildWheel(car, "RearWheel", kRearAxle, true);
  Object& front = BuildWheel(car, "FrontWheel", kFrontAxle, false);
  // Joint 0 is the front wheel's, joint 1 the rear's.
  Suspension(car, front, kFrontAxle, kFrontTorque);
  Suspension(car, rear, kRearAxle, kRearTorque);

  Object& rearProbe = car.AddChild("RearProbe");
  rearProbe.localPosition = kRearAxle;
  Object& frontProbe = car.AddChild("FrontProbe");
  frontProbe.localPosition = kFrontAxle;

  const double ground = kRearAxle.y - kWheelRadius;
  auto& dustBackA = Dust(car, "DustBackA", {kRearAxle.x - 0.2, ground}, 150.0f, 11);
  auto& dustBackB = Dust(car, "DustBackB", {kRearAxle.x + 0.2, ground}, 30.0f, 12);
  auto& dustFrontA = Dust(car, "DustFrontA", {kFrontAxle.x + 0.2, ground}, 30.0f, 13);
  auto& dustFrontB = Dust(car, "DustFrontB", {kRearAxle.x + 0.2, ground}, 30.0f, 14);

  auto& engineSound = car.Add<engine::AudioSource>();
  engineSound.clip = engine::AudioClip::Load("sound/engine_car.ogg");
  engineSound.loop = true;
  engineSound.SetVolume(0.7f);

  auto& nitro = car.Add<Boost>();
  nitro.maxBoost = 3.0f;

  // Part slots: magnet, turbo, spoiler, nitro, coin booster, rudder.
  std::array<Object*, 6> slots{};
  const char* slotNames[] = {"Magnet", "Turbo", "Spoiler", "Nitro", "CoinBooster", "Rudder"};
  for (size_t i = 0; i < slots.size(); ++i) {
    slots[i] = &car.AddChild(slotNames[i]);
    slots[i]->layer = layers::kCar;
    slots[i]->SetActive(false);
  }
  slots[0]->tag = tags::kMagnet;
  auto& pull = slots[0]->Add<engine::CircleCollider>(2.0f);
  pull.SetTrigger(true);
  auto& magnet = slots[0]->Add<Magnet>();
  magnet.startRadius = 2.0f;

  auto& turbo = slots[1]->Add<Turbo>();
  Flame(*slots[1], "TurboFlame");
  auto& turboSound = slots[1]->Add<engine::AudioSource>();
  turboSound.clip = engine::AudioClip::Load("sound/turbo.ogg");
  turbo.audioEffect = turboSound;

  Flame(*slots[3], "NitroFlame");
  auto& nitroSound = slots[3]->Add<engine::AudioSource>();
  nitroSound.clip = engine::AudioClip::Load("sound/nitro.ogg");
  nitroSound.loop = true;
  nitro.audioEffect = nitroSound;

  slots[4]->Add<CoinBooster>();

  auto& cc = car.Add<CarController>();
  cc.maxSpeed = -1550.0f;
  cc.overLap = 0.65f;
  cc.maxFuel = cc.fuel = 100.0f;
  cc.consuption = 1.0f;
  cc.idlePitch = 0.8f;
  cc.map = 1u << layers::kGround;
  cc.wheel = {front, rear};
  cc.colliders = {&chassis, front.Get<engine::Collider>(), rear.Get<engine::Collider>(), &chassis};
  cc.bWheel = rearProbe;
  cc.fWheel = frontProbe;
  cc.carBody = paintSprite;
  cc.carWheel = {front.Get<engine::SpriteRenderer>(), rear.Get<engine::SpriteRenderer>()};
  cc.hat = hatSprite;
  cc.head = headSprite;
  cc.body = torsoSprite;
  cc.hand = handSprite;
  for (size_t i = 0; i < slots.size(); ++i) cc.partMod[i] = slots[i];
  cc.dustBackA = dustBackA;
  cc.dustBackB = dustBackB;
  cc.dustFrontA = dustFrontA;
  cc.dustFrontB = dustFrontB;
  cc.boost = nitro;
  cc.balance = weight;
  cc.carSound = engineSound;
  cc.paints = {
      Paint("#ee6a55", "#c0453a", "#ff9d8c"), Paint("#4f8fe0", "#3567b0", "#9cc4ff"),
      Paint("#5cb85c", "#3e8e41", "#a6e3a1"), Paint("#f2c94c", "#c99a22", "#fff0b0"),
      Paint("#f2994a", "#c46f26", "#ffd0a6"), Paint("#2eb8a8", "#1f8a7e", "#9ae8de"),
      Paint("#9b6ad6", "#7246a8", "#d2b8f5"), Paint("#eef1f6", "#bfc6d4", "#ffffff"),
      Paint("#3a3f58", "#262a3d", "#70789c"), Paint("#ee7fb5", "#c4568c", "#ffc2de"),
  };

  car.SetActive(true);
  return car;
}

}  // namespace

void RegisterCars() { engine::Templates::Register(std::string(kCar0), BuildCar0); }

}  // namespace scenes
