#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Text.h"

/// Trial energy, not the car's tank: a trial run pays its card's cost, one unit comes back
/// every `startTimer` seconds up to `maxFuel`, and a rewarded ad gives 30 at once. The refill
/// goes on while the game is closed: the moment the running unit's countdown began is stored,
/// and the units earned meanwhile are added at the next start.
class Fuel : public engine::Component {
 public:
  static constexpr int kAdUnits = 30;
  static constexpr int kEnergyAd = 11;  ///< the reward kind of the energy ad

  static inline Fuel* instance = nullptr;

  int maxFuel = 10;
  int startTimer = 600;  ///< seconds a unit takes to come back
  int currentFuel = 0;
  float curTimer = 600.0f;  ///< seconds left until the next unit
  bool isCons = false;      ///< the refill countdown runs
  int64_t serverTime = 0;
  int64_t lastReceiveTime = 0;
  engine::Handle<engine::ui::Text> fuelCountText, fuelTimerText;

  /// Seconds as "mm:ss" after rounding to hundredths; hours are left out.
  static std::string Countdown(float seconds);

  void InitFuel();
  /// Pays `k` units for a trial run; the callers check there are enough.
  void StartGame(int k);
  /// The energy ad's button.
  void AddFuel();
  /// The energy ad's grant.
  void GetFuel();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void Full();
  void SetLastReceiveTime();
  void ShowCount();
  static int64_t Now();
};
