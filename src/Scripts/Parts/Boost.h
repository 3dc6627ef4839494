#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace engine {
class AudioSource;
class Body;
class ParticleSystem;
}  // namespace engine
class CarController;

/// The nitro: a forward push while its button is held, and the rudder's push along slopes.
class Boost : public engine::Component {
 public:
  static constexpr int kNitroSlot = 3;
  static constexpr int kRudderSlot = 5;

  /// The nitro of the current car; a destroyed one reads as unset.
  static inline engine::Handle<Boost> instance;
  /// The nitro button is held. A new car starts with it released.
  static inline bool isBoost = false;
  /// The nitro part is fitted.
  static inline bool exBoost = false;

  engine::Handle<CarController> car;
  engine::Handle<engine::Body> rb;
  float maxBoost = 3.0f;  ///< seconds of nitro without upgrades
  float thisBoost = 0.0f;
  float power = 0.0f;  ///< nitro level
  bool exWinter = false;
  float winterPower = 0.0f;
  bool isArena = false;
  engine::Handle<engine::AudioSource> audioEffect;
  engine::Handle<engine::ParticleSystem> ps;
  float cor = 1.0f;

  /// Reads the part levels and fills the nitro meter.
  void Init();
  /// The push the nitro gives each step, N.
  float NitroForce() const { return 200.0f * cor * power + 1300.0f * cor; }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep(float dt) override;
  void OnDestroy() override;

 private:
  void ReadParts();
  void FillMeter();
  void ShowEffects();
  bool started_ = false;
};
