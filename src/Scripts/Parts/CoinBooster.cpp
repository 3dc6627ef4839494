/*
 * Changes the car's top speed and gas pitch for a short time while `isBoost` is set, then puts
 * back the values read in `OnStart`.
 */
#include "Scripts/Parts/CoinBooster.h"

#include "Scripts/Race/CarManager.h"
#include "Scripts/Vehicle/CarController.h"
#include "platform/scene/Object.h"
#include "platform/scene/Time.h"

int CoinBooster::Level() const { return car ? car->Part(kSlot).level : 0; }

void CoinBooster::OnStart() {
  instance = this;
  if (!car) car = object().GetInParent<CarController>();
  carManager = CarManager::instance;
  if (car) {
    startBoostSpeed = car->boostSpeed;
    startGasPitch = car->gasPitch;
  }
  power = -15.0f - 2.0f * static_cast<float>(Level());
}

void CoinBooster::Init() {
  instance = this;
  // Set, not added, so a coin during a burst refills the time. Level 3 gives 1.8 seconds and a
  // `power` of -21.
  boostTime = 1.5f + 0.1f * static_cast<float>(Level());
  power = -15.0f - 2.0f * static_cast<float>(Level());
}

void CoinBooster::OnFrame() {
  if (!isBoost || !car) return;
  if (boostTime > 0.0f) {
    boostTime -= engine::Time::delta;
  } else {
    isBoost = false;
    isStart = true;
    car->boostSpeed = startBoostSpeed;
    car->gasPitch = startGasPitch;
  }
  // `isStart` lets the change through once; otherwise it would add up every frame.
  if (!isStart && boostTime > 0.0f) {
    isStart = true;
    car->boostSpeed += power;
    car->gasPitch -= 0.001f * power;
  }
}

void CoinBooster::OnDestroy() {
  if (instance == this) instance.Reset();
}
