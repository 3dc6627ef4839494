#pragma once

#include <functional>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace engine {
class Animation;
class AudioSource;
class Collider;
class Object;
}  // namespace engine

/// A pickup lying on the stage: a fuel can, a gem or a coin, by its `quantity`. The car body,
/// a wheel or anything tagged "Bill" takes it once; the magnet part pulls it in.
class Coin : public engine::Component {
 public:
  static constexpr int kFuel = 200;  ///< the quantity of a fuel can
  static constexpr int kGem = 110;   ///< the quantity of a gem
  static constexpr int kLowFuelAchiev = 8, kFuelAchiev = 18, kGemAchiev = 12, kCoinAchiev = 20;
  static constexpr int kCoinTaskCap = 1500;  ///< coins counted toward the task at most (once past)
  static constexpr int kGemTaskCap = 20;
  static constexpr float kMagnetDestroy = 0.2f;  ///< seconds a pulled pickup lingers
  static constexpr float kSpinRate = 240.0f;     ///< degrees of turn a second
  static inline const char* kTakeClip = "Coin";
  static inline const char* kMagnetClip = "CoinMagnet";

  /// Coins counted toward the coin task, kept across runs; loaded by the wallet.
  static inline int coinTaskCount = 0;
  /// Gems counted toward the gem task, kept across runs; loaded by the wallet.
  static inline int gemTaskCount = 0;
  /// 2 while the double-coin booster runs, else 1.
  static inline int doubleCoin = 1;
  /// What the car does with a can it takes: fill up, re-arm the turbo, top up the nitro.
  /// Set by the run's car; with no car nothing is filled.
  static inline std::function<void(Coin&)> onFuelTaken;

  int quantity = 5;
  engine::Handle<engine::AudioSource> coinSound;
  engine::Handle<engine::Object> coinRenderer;  ///< the picture that spins
  bool takeCoin = false;
  bool isMagnet = false;
  float accel = 0.0f;
  engine::Handle<engine::Object> target;
  bool isSound = true;

  bool IsFuel() const { return quantity == kFuel; }
  bool IsGem() const { return quantity == kGem; }

  static void CheckCoinTask();
  static void CheckGemTask();

  void OnFrame() override;
  void OnTriggerBegin(engine::Collider& other) override;

 private:
  void Take();
  void Collect();
  void Spin();
  void Fly();
};
