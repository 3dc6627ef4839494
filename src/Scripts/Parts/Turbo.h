#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine
class CarController;
class CarManager;

/// A short rise of the top speed after each fuel canister.
class Turbo : public engine::Component {
 public:
  static constexpr int kSlot = 1;
  static inline engine::Handle<Turbo> instance;

  engine::Handle<CarController> car;
  CarManager* carManager = nullptr;
  float turboTime = 0.0f;  ///< seconds left
  float startMaxSpeed = 0.0f;
  float startGasPitch = 0.0f;
  bool isStart = false;
  float power = 1.0f;  ///< top-speed multiplier
  bool isTurbo = false;
  engine::Handle<engine::AudioSource> audioEffect;
  engine::Handle<engine::ParticleSystem> ps;

  /// Re-arms the turbo for a canister just taken.
  void Init();
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void FindFlame();
  int Level() const;
};
