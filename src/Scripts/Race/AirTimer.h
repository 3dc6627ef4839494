#pragma once

#include <array>

#include "platform/animation/Animation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/services/Locale.h"
#include "platform/ui/Text.h"

/// Pays for time in the air: after a short hop a banner offers coins, a long flight makes the
/// offer climb, and landing pays what is on offer. Nothing counts in the first seconds of a
/// run, while the car settles on the road.
class AirTimer : public engine::Component {
 public:
  static constexpr int kBonusCount = 106;
  static constexpr float kSettleTime = 3.0f;   ///< seconds after the start that count nothing
  static constexpr float kBannerAfter = 0.8f;  ///< seconds airborne before the banner shows
  static constexpr float kClimbAfter = 1.6f;   ///< seconds airborne before the offer climbs
  static constexpr float kClimbRate = 5.0f;    ///< table steps per second
  static constexpr int kFirstOffer = 10;
  static constexpr int kBigFrom = 4, kInsaneFrom = 9;  ///< table indexes of the second, third title
  static constexpr int kAirAchiev = 6;
  static constexpr std::array<float, 3> kAchievSeconds{1.0f, 5.0f, 10.0f};

  static inline const char* kShowClip = "AirTimeShow";
  static inline const char* kIdleClip = "AirTimeIdle";
  static inline const char* kHideClip = "AirTimeHide";

  static inline AirTimer* instance = nullptr;
  static inline bool ground = true;  ///< the car touches the ground
  static inline float startTime = 0.0f;
  static inline bool isGameOver = false;
  static inline bool stopGame = false;
  static inline int airTimeCount = 0;

  bool fly = false;
  float airTime = 0.0f;
  int stateAirTime = 0;  ///< 0 no banner, 1 the first offer, 2 the climbing offer
  float airCoinsTime = 0.0f;
  int airCoins = 0;
  std::array<int, kBonusCount> bonus = BonusTable();
  std::array<bool, 3> airAchiev{};  ///< reported once a launch
  engine::Handle<engine::Animation> airTimeAnima;
  engine::Handle<engine::ui::Text> airText, airCoinsText;
  engine::LocalizedText airTime1, airTime2, airTime3;

  /// 20, 30, 50, 75, 100, 150, 200, 250, 300, then 400 rising by 100 to 10000.
  static constexpr std::array<int, kBonusCount> BonusTable() {
    std::array<int, kBonusCount> table{20, 30, 50, 75, 100, 150, 200, 250, 300};
    for (int i = 9; i < kBonusCount; ++i) table[i] = 400 + 100 * (i - 9);
    return table;
  }

  /// One frame of `dt` seconds.
  void Step(float dt);
  /// Forgets the offer and the flight of the last run; the launcher calls it for each run.
  void ResetRun();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void AddBonus(float dt);
  void Play(const char* clip);
  void ShowTexts(const engine::LocalizedText& title);
};
