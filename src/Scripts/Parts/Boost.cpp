/*
 * Turns the fitted parts into forces on the car's body. `OnStart` and `Init` read the part levels
 * and fill the meter; each physics step then applies the nitro while `isBoost` is set and, for a
 * rudder or a tank, a push that grows with the car's angle. The flags in static fields are shared
 * by whichever car is current.
 */
#include "Scripts/Parts/Boost.h"

#include <cmath>

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Profile/Settings.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Vehicle/CarController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Body.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Object.h"

namespace {
constexpr float kTankPush = 3.0f;
constexpr float kTankWinterPower = 85.0f;
}  // namespace

void Boost::OnCreate() {
  instance = this;
  isBoost = false;  // a nitro held in the last run stays there
}

void Boost::OnDestroy() {
  // When cars are swapped, the new one may have registered already; its handle and button state
  // must then stay.
  if (instance == this) {
    instance.Reset();
    isBoost = false;
  }
}

void Boost::ReadParts() {
  // Handles are looked up only while unset, so this can run again on each `Init`.
  if (!rb) rb = object().Get<engine::Body>();
  if (!car) car = object().GetInParent<CarController>();
  if (!car) return;
  exBoost = car->PartInstalled(kNitroSlot);
  exWinter = car->PartInstalled(kRudderSlot);
  if (exBoost) {
    power = static_cast<float>(car->Part(kNitroSlot).level);
    if (car->partMod[kNitroSlot])
      ps = car->partMod[kNitroSlot]->GetInChildren<engine::ParticleSystem>(true);
  }
}

void Boost::FillMeter() {
  // Level 5 gives 3 + 0.2 * 5 = 4 seconds. `power` must be read first, hence `ReadParts` before
  // this call.
  thisBoost = maxBoost + 0.2f * power;
  if (CarManager::instance) CarManager::instance->curBoost = thisBoost;
}

void Boost::OnStart() {
  instance = this;
  if (!car) car = object().GetInParent<CarController>();
  cor = car && car->tank ? kTankPush : 1.0f;
  ReadParts();
  started_ = true;
  if (exWinter || (car && car->tank)) Init();
  FillMeter();
}

void Boost::Init() {
  ReadParts();
  if (car)
    winterPower = car->tank ? kTankWinterPower : static_cast<float>(car->Part(kRudderSlot).level);
  FillMeter();
  isArena = Menu::isTrial;
}

void Boost::ShowEffects() {
  const bool flame = ps && ps->IsPlaying();
  const bool sound = audioEffect && audioEffect->IsPlaying();
  if (isBoost) {
    if (!flame && !sound) {
      if (ps) ps->Play();
      if (audioEffect && !Settings::noSound) audioEffect->Play();  // the sound switch silences it
    }
  } else if (ps && flame && sound) {
    ps->Stop();
    audioEffect->Stop();
  }
}

void Boost::OnFrame() { ShowEffects(); }

void Boost::OnPhysicsStep(float) {
  if (!rb || !car) return;
  const glm::vec2 d = object().TransformDirection({1.0f, 0.0f});
  ShowEffects();
  if (isBoost) {
    // At level 2 this is 400 + 1300 = 1700, or 5100 for a tank, whose `cor` is 3. It needs no
    // ground contact.
    rb->AddForce(d * NitroForce());
    if (isArena) car->GetTurboCamera(true);
  }
  if (!exWinter && !car->tank) return;
  // The absolute value keeps the push along the car's axis whichever way it tilts. With rudder
  // level 4 and an angle of 10 it is 10 * (4 + 8) = 120.
  const float p = std::abs(car->angleCar * (winterPower + 8.0f));
  const bool onGround = car->frontWheelGround || car->backWheelGround;
  if (car->isGasPush && onGround) {
    rb->AddForce(d * p);
    if (car->tank) rb->AddForce({0.0f, -car->angleCar * (winterPower + 8.0f)});
  } else if (car->isBrakePush && onGround) {
    rb->AddForce(-d * p);
    if (car->tank) rb->AddForce({0.0f, 0.3f * car->angleCar * (winterPower + 8.0f)});
  }
}
