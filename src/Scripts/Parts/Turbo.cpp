/*
 * Raises the car's top speed and engine pitch for a limited time, then puts both back. Init sets
 * the duration and multiplier from the part's level, but the boost runs only once isTurbo is set
 * as well. OnFrame then counts down, keeps flame or sound going, and restores the saved values
 * when the time runs out.
 */
#include "Scripts/Parts/Turbo.h"

#include "Scripts/Profile/Settings.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Vehicle/CarController.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Object.h"
#include "platform/scene/Time.h"

int Turbo::Level() const { return car ? car->Part(kSlot).level : 0; }

void Turbo::FindFlame() {
  if (car && car->partMod[kSlot])
    ps = car->partMod[kSlot]->GetInChildren<engine::ParticleSystem>(true);
}

void Turbo::OnStart() {
  instance = this;
  if (!car) car = object().GetInParent<CarController>();
  carManager = CarManager::instance;
  FindFlame();
}

void Turbo::Init() {
  instance = this;
  if (!car) car = object().GetInParent<CarController>();
  // Level 10 gives 1.5 + 0.2 * 10 = 3.5 seconds and a multiplier of 1.08.
  turboTime = 1.5f + 0.2f * static_cast<float>(Level());
  power = 1.0f + 0.008f * static_cast<float>(Level());
  if (ps) ps->object().SetActive(true);
  FindFlame();
}

void Turbo::OnFrame() {
  if (!isTurbo || !car) return;
  if (turboTime > 0.0f) {
    turboTime -= engine::Time::delta;
    const bool flame = ps && ps->IsPlaying();
    const bool sound = audioEffect && audioEffect->IsPlaying();
    if (!flame && !sound) {
      if (ps) {
        ps->object().SetActive(true);
        ps->Play();
      }
      if (audioEffect && !Settings::noSound) audioEffect->Play();  // the sound switch silences it
    }
  } else {
    isStart = false;
    isTurbo = false;
    car->maxSpeed = startMaxSpeed;
    car->gasPitch = startGasPitch;
    if (ps && ps->IsPlaying()) {
      ps->Stop();
      if (audioEffect) audioEffect->Stop();
    }
  }
  // isStart lets the boost apply once: re-arming mid-boost renews the time without saving or
  // multiplying values that are already raised.
  if (!isStart && turboTime > 0.0f) {
    isStart = true;
    startMaxSpeed = car->maxSpeed;
    startGasPitch = car->gasPitch;
    car->maxSpeed *= power;
    car->gasPitch *= power;
  }
}

void Turbo::OnDestroy() {
  if (instance == this) instance.Reset();
}
