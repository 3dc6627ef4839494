// Trial energy: its count, its refill while playing and while closed, and the energy ad.

#include "Scripts/Trials/Fuel.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "Scripts/Monetization/NetAdapter.h"
#include "Scripts/Profile/Keys.h"
#include "platform/scene/Object.h"
#include "platform/scene/Time.h"
#include "platform/services/Device.h"
#include "platform/services/Prefs.h"

namespace prefs = engine::prefs;

int64_t Fuel::Now() {
  const engine::Device& d = engine::Device::Get();
  // Without a clock this is 0, so any later stored moment looks like the future and InitFuel waits
  // a full period.
  return d.unixSeconds ? d.unixSeconds() : 0;
}

// 59.996 rounds up to 60.00 and reads "01:00"; 3605 reads "00:05", and a negative rest reads
// "00:00".
std::string Fuel::Countdown(float seconds) {
  const double hundredths = std::round(static_cast<double>(seconds) * 100.0) / 100.0;
  const auto whole = static_cast<long long>(std::floor(std::max(hundredths, 0.0)));
  return fmt::format("{:02}:{:02}", (whole / 60) % 60, whole % 60);
}

void Fuel::OnCreate() {
  if (!instance) instance = this;
}

// A component that OnStart of another has already replaced must not clear the newer instance.
void Fuel::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Fuel::OnStart() {
  instance = this;
  InitFuel();
}

void Fuel::ShowCount() {
  if (engine::ui::Text* t = fuelCountText.Get()) t->SetText(std::to_string(currentFuel));
}

void Fuel::Full() {
  isCons = false;
  // The full period set here makes the next StartGame store the present moment as the start of its
  // unit.
  curTimer = static_cast<float>(startTimer);
  if (engine::ui::Text* t = fuelTimerText.Get()) t->object().SetActive(false);
}

void Fuel::InitFuel() {
  // Keeps the division and remainder below from dividing by zero.
  startTimer = std::max(startTimer, 1);
  serverTime = Now();
  lastReceiveTime = prefs::HasKey(keys::kFuelTime) ? prefs::GetInt(keys::kFuelTime) : 0;
  currentFuel = prefs::GetInt(keys::kFuelCount);
  if (currentFuel >= maxFuel) {
    Full();
    ShowCount();
    return;
  }
  isCons = true;
  if (engine::ui::Text* t = fuelTimerText.Get()) t->object().SetActive(true);
  const int64_t elapsed = serverTime - lastReceiveTime;
  // A clock set back before the stored moment waits a full period, never a negative one.
  const int64_t left = std::min<int64_t>(startTimer - elapsed, startTimer);
  if (left >= 0) {
    curTimer = static_cast<float>(left);
    ShowCount();
    return;
  }
  // With a 600 s period, 1500 s away gives 2 units and leaves 600 - 300 = 300 s on the countdown.
  const int64_t units = elapsed / startTimer;
  curTimer = static_cast<float>(startTimer - elapsed % startTimer);
  // A missing stored time counts as 0, which makes the elapsed time huge; the cap keeps the sum
  // within int before maxFuel is applied.
  currentFuel = static_cast<int>(std::min<int64_t>(currentFuel + units, 1'000'000));
  prefs::SetInt(keys::kFuelCount, currentFuel);
  ShowCount();
  SetLastReceiveTime();
  if (currentFuel >= maxFuel) {
    currentFuel = maxFuel;
    prefs::SetInt(keys::kFuelCount, maxFuel);
    ShowCount();
    Full();
  }
  prefs::Save();
}

void Fuel::OnFrame() {
  if (!isCons) return;
  curTimer -= engine::Time::delta;
  if (engine::ui::Text* t = fuelTimerText.Get()) t->SetText(Countdown(curTimer));
  if (curTimer > 0.0f) return;
  ++currentFuel;
  ShowCount();
  prefs::SetInt(keys::kFuelCount, currentFuel);
  if (currentFuel >= maxFuel) {
    Full();
    prefs::Save();
  } else {
    // Reset before the call below, which works out the stored moment from curTimer.
    curTimer = static_cast<float>(startTimer);
    SetLastReceiveTime();
  }
}

// Stores when the running unit began, not the present moment: with 450 of 600 s left it writes now
// minus 150, so InitFuel keeps the part already waited.
void Fuel::SetLastReceiveTime() {
  lastReceiveTime = Now();
  const auto timer = static_cast<float>(startTimer);
  const int64_t began = curTimer == timer
                            ? lastReceiveTime
                            : lastReceiveTime - static_cast<int64_t>(timer - curTimer);
  prefs::SetInt(keys::kFuelTime, static_cast<int>(began));
  prefs::Save();
}

void Fuel::StartGame(int k) {
  currentFuel -= k;
  ShowCount();
  SetLastReceiveTime();
  prefs::SetInt(keys::kFuelCount, currentFuel);
  isCons = true;
  if (engine::ui::Text* t = fuelTimerText.Get()) {
    t->object().SetActive(true);
    t->SetText(Countdown(curTimer));
  }
  prefs::Save();
}

void Fuel::AddFuel() {
  NetAdapter::state = kEnergyAd;
  if (NetAdapter* ads = NetAdapter::instance) ads->ShowRewarded();
}

// Below maxFuel the countdown and its stored moment stay untouched, so the ad costs no waiting
// time already served.
void Fuel::GetFuel() {
  currentFuel = std::min(currentFuel + kAdUnits, maxFuel);
  ShowCount();
  if (currentFuel >= maxFuel) Full();
  prefs::SetInt(keys::kFuelCount, currentFuel);
  prefs::Save();
}
