/*
 * Keeps one clock in Unix seconds and measures five cooldowns against it, as the clock minus a
 * start time stored in the preferences. The clock comes from the time server, or from the device
 * if no answer has come, and advances with the frame time; zero means that no time is known.
 * GetTime is the centre: it measures a slot, deals a new set when the refresh slot has run out,
 * and lets SetLooks restart the visible countdowns. The video buttons only note the wanted reward
 * and ask for a video, while the bag grants stamp their slot, check the clock and then pay.
 */
#include "Scripts/Tasks/DailyTaskComponent.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "Localization/Localization.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Monetization/NetAdapter.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Tasks/Tasks.h"
#include "platform/scene/Object.h"
#include "platform/scene/Time.h"
#include "platform/services/Device.h"
#include "platform/services/Http.h"
#include "platform/services/Prefs.h"

namespace prefs = engine::prefs;

namespace {
constexpr const char* kNoTime = "--:--:--";

void Show(const engine::Handle<engine::Object>& o, bool on) {
  if (engine::Object* obj = o.Get()) obj->SetActive(on);
}

void SetText(const engine::Handle<engine::ui::Text>& t, const std::string& s) {
  if (engine::ui::Text* text = t.Get()) text->SetText(s);
}

// Reads 0 when the device offers no clock, the same value that stands for an unknown time
// elsewhere here.
int DeviceSeconds() {
  const auto& clock = engine::Device::Get().unixSeconds;
  return clock ? static_cast<int>(clock()) : 0;
}

int Language() { return std::clamp(Localization::currentLanguage, 0, engine::Locales::kCount - 1); }
}  // namespace

// With exceptions turned off, malformed text parses to a discarded value, which is not an object.
// On false the caller's struct is left as it was; on true it has been reset first, so no field
// survives from an earlier reply.
bool ServerTimeResponse::Parse(const std::string& text, ServerTimeResponse& out) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) return false;
  out = {};
  if (auto it = doc.find("currentFileTime"); it != doc.end() && it->is_number_integer())
    out.currentFileTime = it->get<int64_t>();
  // The clamp keeps the narrowing cast in range. A negative time becomes 0, which SendRequest
  // takes as no answer.
  if (auto it = doc.find("unixtime"); it != doc.end() && it->is_number_integer())
    out.unixtime = static_cast<int32_t>(std::clamp<int64_t>(it->get<int64_t>(), 0, INT32_MAX));
  if (auto it = doc.find("client_ip"); it != doc.end() && it->is_string())
    out.client_ip = it->get<std::string>();
  return true;
}

// The bounds are strict: 10 runs still pay 1500 and 11 pay 2500, 50 still pay 2500 and 51 pay
// 5000.
int DailyTaskComponent::CoinBagCoins(int gameCount) {
  if (gameCount > 50) return 5000;
  if (gameCount > 10) return 2500;
  if (gameCount >= 0) return 1500;
  return 0;
}

std::string DailyTaskComponent::CountdownText(float seconds) {
  // Whole hours are not shown: the countdowns are meant to be shorter than one.
  const double rounded = std::round(static_cast<double>(seconds) * 100.0) / 100.0;
  // Rounding to hundredths before the cut hides float noise: 59.997 becomes 60.00 and reads
  // "01:00", while 59.99 is cut to "00:59". A countdown that has run below zero reads "00:00".
  const auto whole = static_cast<long>(std::max(rounded, 0.0));
  const long h = (whole / 3600) % 24, m = (whole / 60) % 60, s = whole % 60;
  return fmt::format("{:02}:{:02}:{:02}", h, m, s).substr(3, 5);
}

void DailyTaskComponent::OnStart() {
  instance = this;
  // The fallback first fires after a short delay, giving the request below a head start. If the
  // server answers later than that, its time still replaces the device's.
  InvokeRepeating("GetMobileTime", kFirstMobileTime, kMobileTimePeriod,
                  [this] { GetMobileTime(); });
  StartRoutine(SendRequest());
  ShowCoinBagLabel();
}

void DailyTaskComponent::OnDestroy() {
  if (instance == this) instance = nullptr;
}

engine::Routine DailyTaskComponent::SendRequest() {
  if (serverUri.empty()) co_return;
  const engine::HttpResponse reply = co_await engine::Http::Get(serverUri);
  // A failed request is given up: the device's clock stands in.
  if (!reply.Ok()) co_return;
  ServerTimeResponse time;
  if (!ServerTimeResponse::Parse(reply.body, time) || time.unixtime == 0) co_return;
  // Both forms of the clock must be set together, because Step runs on serTime and overwrites
  // serverTime from it.
  serverTime = time.unixtime;
  serTime = time.unixtime;
}

// Repeats until some clock is known and then cancels itself, so the device's time does not replace
// one the server has given.
void DailyTaskComponent::GetMobileTime() {
  if (serverTime != 0) {
    CancelInvoke("GetMobileTime");
    return;
  }
  if (!Tasks::Online()) return;  // tried again a minute later
  serverTime = DeviceSeconds();
  serTime = serverTime;
  CancelInvoke("GetMobileTime");
}

void DailyTaskComponent::OnFrame() { Step(engine::Time::delta); }

void DailyTaskComponent::Step(float dt) {
  if (serTime != 0.0) {
    // The sum is kept in a double because a float near today's Unix time has steps of 128 seconds
    // and would lose every frame's delta.
    serTime += dt;
    serverTime = static_cast<int>(serTime);
    if (!prefs::HasKey(keys::kStartTime)) {
      prefs::SetInt(keys::kStartTime, serverTime);
      prefs::Save();
    }
  }
  for (int timer = 0; timer < kTimerCount; ++timer) {
    const int slot = TimerSlot(timer);
    // Index 3 has no slot behind it and is skipped here. Timers that are not running are left
    // alone too, so their texts do not change.
    if (slot < 0 || !isCons[static_cast<size_t>(timer)]) continue;
    float& left = curTimer[static_cast<size_t>(timer)];
    left -= dt;
    SetText(TimerText(timer), CountdownText(left));
    if (left <= 0.0f) {
      // Stopping the timer is what lets the video buttons work again. Only the display state
      // changes here; the stored start time stays until the next grant.
      isCons[static_cast<size_t>(timer)] = false;
      left = static_cast<float>(startTime[static_cast<size_t>(slot)]);
      if (const auto* looks = TimerLooks(timer)) {
        Show((*looks)[0], true);
        Show((*looks)[1], false);
      }
    }
  }
}

int DailyTaskComponent::TimerSlot(int timer) {
  switch (timer) {
    case kNewTasksTimer: return kNewTasksSlot;
    case kCoinsTimer: return kCoinsSlot;
    case kGemsTimer: return kGemsSlot;
    case kTestCarTimer: return kTestCarSlot;
    default: return -1;
  }
}

// The new tasks countdown is drawn on a text that belongs to Tasks. Without Tasks the handle is
// empty, and SetText ignores it.
engine::Handle<engine::ui::Text> DailyTaskComponent::TimerText(int timer) const {
  switch (timer) {
    case kNewTasksTimer: {
      const Tasks* list = tasks.Get();
      return list ? list->remUpTime : engine::Handle<engine::ui::Text>{};
    }
    case kCoinsTimer: return coinsBagTimer;
    case kGemsTimer: return gemsBagTimer;
    case kTestCarTimer: return testCarTimer;
    default: return {};
  }
}

const std::array<DailyTaskComponent::ObjectRef, 2>* DailyTaskComponent::TimerLooks(
    int timer) const {
  switch (timer) {
    case kNewTasksTimer: {
      const Tasks* list = tasks.Get();
      return list ? &list->upTaskText : nullptr;
    }
    case kCoinsTimer: return &coinsBag;
    case kGemsTimer: return &gemsBag;
    case kTestCarTimer: return &carBag;
    default: return nullptr;
  }
}

// The stored start must be read before GetTime measures, since the array holds zeros at launch and
// zero stands for a cooldown that was not started.
std::string DailyTaskComponent::UpdateCoolDown(int i) {
  GetLastReceiveRewardTime(i);
  const std::string text = GetTime(i);
  return serverTime == 0 ? kNoTime : text;
}

void DailyTaskComponent::GetLastReceiveRewardTime(int i) {
  const std::string key = keys::Indexed(keys::kTimeReward, i);
  if (prefs::HasKey(key)) lastRecieveRewardTime[static_cast<size_t>(i)] = prefs::GetInt(key);
}

void DailyTaskComponent::SetLastReceiveRewardTime(int i) {
  lastRecieveRewardTime[static_cast<size_t>(i)] = serverTime;
  prefs::SetInt(keys::Indexed(keys::kTimeReward, i), serverTime);
  prefs::Save();
}

// Measures one slot and, as a side effect, checks the daily refresh and updates the looks. With a
// span of 7200 s and a start 600 s ago, 6600 s remain, which gives 1 hour and 3000 / 60 = 50
// minutes.
std::string DailyTaskComponent::GetTime(int i) {
  if (serTime == 0.0 || i < 0 || i >= kSlotCount) return kNoTime;
  const auto s = static_cast<size_t>(i);
  const std::string refreshKey = keys::Indexed(keys::kTimeReward, kRefreshSlot);
  if (!prefs::HasKey(refreshKey)) {
    // The first clock ever known starts the first set's day; it deals nothing.
    lastRecieveRewardTime[kRefreshSlot] = serverTime;
    prefs::SetInt(refreshKey, serverTime);
    prefs::Save();
  }
  timeDifference[s] = serverTime - lastRecieveRewardTime[s];
  if (timeDifference[s] > startTime[s]) {
    prefs::SetInt(keys::kNewTasks, 1);
    prefs::SetInt(keys::kChangeTask, 0);
    prefs::Save();
  }
  remainingTime[s] = startTime[s] - timeDifference[s];
  hours[s] = remainingTime[s] / 3600;
  minutes[s] = (remainingTime[s] < 3600 ? remainingTime[s] : remainingTime[s] % 3600) / 60;
  const int language = Language();
  const std::string text =
      fmt::format("{}{} {}{}", hours[s], hoursInfo[static_cast<size_t>(language)], minutes[s],
                  minutesInfo[static_cast<size_t>(language)]);

  if (i != kRefreshSlot) {
    // The day of the set is measured now too, not left at what an earlier look found.
    GetLastReceiveRewardTime(kRefreshSlot);
    remainingTime[kRefreshSlot] =
        startTime[kRefreshSlot] - (serverTime - lastRecieveRewardTime[kRefreshSlot]);
  }
  if (remainingTime[kRefreshSlot] <= kAvailableWithin) {
    // Only a day never started reads as far in the past; any other, however long ago, ends
    // in a new set.
    if (lastRecieveRewardTime[kRefreshSlot] == 0) return kNoTime;
    // The set is dealt first, then its day is stamped. The measurement after that finds the full
    // span left, so the nested call does not deal again and the recursion ends there.
    DealNewSet();
    SetLastReceiveRewardTime(kRefreshSlot);
    GetTime(kRefreshSlot);
  }
  SetLooks();
  return lastRecieveRewardTime[s] == 0 ? kNoTime : text;
}

// A slot needs both a stored start and more than kAvailableWithin seconds left; with exactly 2
// seconds left it already counts as available.
bool DailyTaskComponent::SlotWaiting(int slot) const {
  return remainingTime[static_cast<size_t>(slot)] > kAvailableWithin &&
         prefs::HasKey(keys::Indexed(keys::kTimeReward, slot));
}

// Works from what each slot's last measurement left in remainingTime. A slot not measured since
// launch holds 0 and therefore shows as available. Resetting curTimer here also pulls the
// frame-driven countdown back in line with the clock.
void DailyTaskComponent::SetLooks() {
  for (int timer : {kNewTasksTimer, kCoinsTimer, kGemsTimer, kTestCarTimer}) {
    const int slot = TimerSlot(timer);
    const auto* looks = TimerLooks(timer);
    if (SlotWaiting(slot)) {
      curTimer[static_cast<size_t>(timer)] =
          static_cast<float>(remainingTime[static_cast<size_t>(slot)]);
      isCons[static_cast<size_t>(timer)] = true;
      SetText(TimerText(timer), CountdownText(curTimer[static_cast<size_t>(timer)]));
      if (looks) {
        Show((*looks)[0], false);
        Show((*looks)[1], true);
      }
    } else if (looks) {
      Show((*looks)[0], true);
      Show((*looks)[1], false);
    }
  }
}

// NewTask draws a kind that none of the three slots holds at that moment, so replacing them one
// after another still ends with three different kinds.
void DailyTaskComponent::DealNewSet() {
  if (Tasks* list = tasks.Get())
    for (int slot = 0; slot < Tasks::kSlots; ++slot) list->NewTask(slot);
  prefs::SetInt(keys::kNewTasks, 1);
  prefs::SetInt(keys::kChangeTask, 0);
  prefs::Save();
}

void DailyTaskComponent::StartWaiting(int timer, int slot, const std::array<ObjectRef, 2>& looks) {
  curTimer[static_cast<size_t>(timer)] = static_cast<float>(startTime[static_cast<size_t>(slot)]);
  isCons[static_cast<size_t>(timer)] = true;
  SetText(TimerText(timer), CountdownText(curTimer[static_cast<size_t>(timer)]));
  Show(looks[0], false);
  Show(looks[1], true);
}

// Stamps and measures the slot before paying, and pays nothing while no clock is known. The amount
// follows the stored run count through the same function as the label.
void DailyTaskComponent::GetCoins() {
  SetLastReceiveRewardTime(kCoinsSlot);
  GetTime(kCoinsSlot);
  if (serverTime == 0) return;
  StartWaiting(kCoinsTimer, kCoinsSlot, coinsBag);
  if (Resources* wallet = Resources::instance)
    wallet->ChangeMoney(CoinBagCoins(prefs::GetInt(keys::kGameCount)));
}

void DailyTaskComponent::GetGems() {
  SetLastReceiveRewardTime(kGemsSlot);
  GetTime(kGemsSlot);
  if (serverTime == 0) return;
  StartWaiting(kGemsTimer, kGemsSlot, gemsBag);
  if (Resources* wallet = Resources::instance) wallet->ChangeGem(kBagGems);
}

// Starts only the new tasks cooldown. The refresh slot keeps its own start, so the daily set still
// arrives when it was due.
void DailyTaskComponent::UpdateTasks() {
  DealNewSet();
  SetLastReceiveRewardTime(kNewTasksSlot);
  GetTime(kNewTasksSlot);
  if (serverTime == 0) return;
  if (Tasks* list = tasks.Get()) StartWaiting(kNewTasksTimer, kNewTasksSlot, list->upTaskText);
}

// The task window is closed before the run starts, and the button for the drive is hidden with it.
void DailyTaskComponent::GetTestCar() {
  SetLastReceiveRewardTime(kTestCarSlot);
  GetTime(kTestCarSlot);
  if (serverTime == 0) return;
  StartWaiting(kTestCarTimer, kTestCarSlot, carBag);
  if (Menu* menu = Menu::instance) {
    Show(menu->testDriveBut, false);
    menu->OpenTaskWin(false);
    menu->StartGame(true, true);
  }
}

void DailyTaskComponent::GetFreeCoins() {
  // Without a known time a video would pay nothing: none is asked for.
  if (isCons[kCoinsTimer] || serverTime == 0) return;
  // The reward number is in place before the video is requested. Nothing is paid here; GetCoins
  // does that.
  NetAdapter::state = kCoinsReward;
  if (NetAdapter* ads = NetAdapter::instance) ads->ShowRewarded();
}

void DailyTaskComponent::GetFreeGems() {
  if (isCons[kGemsTimer] || serverTime == 0) return;
  NetAdapter::state = kGemsReward;
  if (NetAdapter* ads = NetAdapter::instance) ads->ShowRewarded();
}

void DailyTaskComponent::GetTestDrive() {
  if (isCons[kTestCarTimer] || serverTime == 0) return;
  NetAdapter::state = kTestDriveReward;
  if (NetAdapter* ads = NetAdapter::instance) ads->ShowRewarded();
}

void DailyTaskComponent::GetCoolDown(int i) {
  SetLastReceiveRewardTime(i);
  GetTime(i);
}

void DailyTaskComponent::SetChangeTime() {
  StartRoutine(SendRequest());
  SetLastChangeTask();
}

// The swap cooldown is stamped and measured on the device's clock alone, so it also works while
// serverTime is still 0.
void DailyTaskComponent::SetLastChangeTask() {
  lastChangeTaskTime = DeviceSeconds();
  prefs::SetInt(keys::kTimeChange, lastChangeTaskTime);
  prefs::Save();
}

// Returns the seconds until the next swap; zero or less means one is allowed. With a span of 86400
// s and a swap 72000 s ago, 14400 s are left.
int DailyTaskComponent::GetChangeTime() {
  if (prefs::HasKey(keys::kTimeChange)) lastChangeTaskTime = prefs::GetInt(keys::kTimeChange);
  if (lastChangeTaskTime == 0) return 0;  // never swapped: a swap is allowed
  return lastChangeTaskTime + startTime[kRefreshSlot] - DeviceSeconds();
}

void DailyTaskComponent::ShowCoinBagLabel() {
  SetText(coinsBagLabel, "+" + std::to_string(CoinBagCoins(prefs::GetInt(keys::kGameCount))));
}
