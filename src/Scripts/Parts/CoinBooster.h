#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class CarController;
class CarManager;

/// A short burst of top speed after each money coin.
class CoinBooster : public engine::Component {
 public:
  static constexpr int kSlot = 4;
  static inline engine::Handle<CoinBooster> instance;

  engine::Handle<CarController> car;
  CarManager* carManager = nullptr;
  float boostTime = 0.0f;  ///< seconds left
  float startBoostSpeed = 0.0f;
  float startGasPitch = 0.0f;
  float power = 0.0f;  ///< deg/s added to the top speed per coin (negative: faster)
  bool isBoost = false;
  bool isStart = false;

  /// Re-arms the booster for a coin just taken.
  void Init();
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  int Level() const;
};
