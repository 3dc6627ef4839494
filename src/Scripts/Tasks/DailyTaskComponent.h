#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/services/Locale.h"
#include "platform/ui/Text.h"

class Tasks;

/// What the time server answers: the time now in Unix seconds. The other fields are read and
/// ignored.
struct ServerTimeResponse {
  int64_t currentFileTime = 0;
  int32_t unixtime = 0;
  std::string client_ip;

  /// Reads a reply; missing or mistyped fields read as 0 or empty. False when it is not a
  /// JSON object at all.
  static bool Parse(const std::string& text, ServerTimeResponse& out);
};

/// The five real-time cooldowns of the task screen: the refresh of the three tasks, new tasks
/// for a video, the coin bag, the gem bag and the test drive. It keeps the clock they run on,
/// taken from the time server with the device's clock as a fallback, and pays the two bags.
class DailyTaskComponent : public engine::Component {
 public:
  // Cooldown slots.
  static constexpr int kRefreshSlot = 0, kNewTasksSlot = 1, kCoinsSlot = 2, kGemsSlot = 3,
                       kTestCarSlot = 4;
  static constexpr int kSlotCount = 5;
  // Countdown indices: slots 1, 2, 3 and 4 count down on 0, 1, 2 and 4.
  static constexpr int kNewTasksTimer = 0, kCoinsTimer = 1, kGemsTimer = 2, kTestCarTimer = 4;
  static constexpr int kTimerCount = 5;

  static constexpr int kCoinsReward = 5, kGemsReward = 10, kTestDriveReward = 2;
  static constexpr int kBagGems = 200;
  static constexpr float kFirstMobileTime = 0.8f;  ///< seconds the server is given first
  static constexpr float kMobileTimePeriod = 60.0f;
  static constexpr int kAvailableWithin = 2;  ///< seconds left that already count as over

  static inline DailyTaskComponent* instance = nullptr;

  engine::Handle<Tasks> tasks;

  int serverTime = 0;     ///< the clock in whole Unix seconds; 0 while no time is known
  double serTime = 0.0;   ///< the same clock with its fractions
  std::string serverUri;  ///< the time server

  /// Each slot's cooldown, seconds.
  std::array<int, kSlotCount> startTime{24 * 3600, 4 * 3600, 2 * 3600, 6 * 3600, 3600};
  std::array<int, kSlotCount> lastRecieveRewardTime{}, timeDifference{}, remainingTime{}, hours{},
      minutes{};
  engine::LocalizedText hoursInfo, minutesInfo;

  std::array<bool, kTimerCount> isCons{};
  std::array<float, kTimerCount> curTimer{};

  using ObjectRef = engine::Handle<engine::Object>;
  std::array<ObjectRef, 2> coinsBag, gemsBag, carBag;  ///< available look, waiting look
  engine::Handle<engine::ui::Text> coinsBagTimer, gemsBagTimer, testCarTimer;
  engine::Handle<engine::ui::Text> coinsBagLabel;  ///< what the coin bag pays now

  int lastChangeTaskTime = 0;

  std::string UpdateCoolDown(int i);
  std::string GetTime(int i);
  void SetLastReceiveRewardTime(int i);
  void GetLastReceiveRewardTime(int i);
  int UpdateTimeChange() { return GetChangeTime(); }
  int GetChangeTime();
  void SetLastChangeTask();

  // Grants.
  void UpdateTasks();
  void GetCoins();
  void GetGems();
  /// The test drive a video paid for: the cooldown starts and the drive begins.
  void GetTestCar();

  // Buttons.
  void GetFreeCoins();
  void GetFreeGems();
  void GetTestDrive();

  void GetCoolDown(int i);
  void SetChangeTime();

  /// The coin bag's payout for a count of runs ended.
  static int CoinBagCoins(int gameCount);
  /// Shows what the coin bag pays now on its label.
  void ShowCoinBagLabel();
  /// "30:00" for 5400 s: minutes and seconds of a countdown, its hours cut off.
  static std::string CountdownText(float seconds);

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  engine::Routine SendRequest();
  void GetMobileTime();
  void DealNewSet();
  void SetLooks();
  bool SlotWaiting(int slot) const;
  void StartWaiting(int timer, int slot, const std::array<ObjectRef, 2>& looks);
  void Step(float dt);
  static int TimerSlot(int timer);
  engine::Handle<engine::ui::Text> TimerText(int timer) const;
  const std::array<ObjectRef, 2>* TimerLooks(int timer) const;
};
