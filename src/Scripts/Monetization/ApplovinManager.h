#pragma once

#include <functional>
#include <string>

#include "platform/animation/Animation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Text.h"

/// Drives the ad SDK: starts it once, keeps an interstitial and a rewarded ad loaded, shows
/// them, and answers the SDK's callbacks: after an interstitial the race gets control back,
/// after a watched rewarded ad the reward is granted once.
class ApplovinManager : public engine::Component {
 public:
  // Failed loads are tried again, each wait twice the last, up to a ceiling.
  static constexpr float kFirstRetry = 2.0f;  ///< seconds before the first new try
  static constexpr float kLongestRetry = 64.0f;
  static constexpr float kBannerDelay = 1.5f;  ///< the result screen settles before the banner

  static inline bool isReward = false;   ///< the current rewarded ad has granted its reward
  static inline bool isRestart = false;  ///< the pending interstitial belongs to a restart
  static inline int boosterID = 0;       ///< the booster of a booster run, 1-3
  static inline bool isInit = false;
  static inline bool isPause = false;  ///< an ad is being shown

  engine::Handle<engine::ui::Text> coinReward;  ///< the coin bag's amount, when shown
  engine::Handle<engine::Object> transLock;     ///< blocks input while an interstitial shows
  bool lockScreen = false;

  std::string adUnitId = "3f1c9a7e52b0d864";
  std::string adRewUnitId = "a95e0c2d7b41f386";
  std::string bannerAdUnitId = "6d07b3e1c9f2a548";

  /// Where control goes back to the race after an interstitial: the race's clip player, which
  /// plays "StopRestart" after a restart, and its way out of a run after an exit. The scene
  /// wires both to the run manager.
  engine::Handle<engine::Animation> raceClips;
  std::function<void()> exitRace;

  int retryAttempt = 0;     ///< interstitial loads failed in a row
  int retryRewAttempt = 0;  ///< rewarded loads failed in a row

  /// Seconds to wait before trying again after `attempt` failed loads in a row (1 or more).
  static float RetryDelay(int attempt);

  void ShowMAXInterstitial();
  void ShowMAXRewarded();
  void ShowMAXBanner();
  void HideMAXBanner();
  engine::Routine GetBanner();
  void LoadInter();
  void LoadReward();
  /// Pays the reward of the kind the reward button stored.
  void GetReward();

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  /// The coin bag's label for a count of runs ended.
  static std::string CoinBagText(int gameCount);

 private:
  void InitializeUnits();
  void HandBack();
  void RetryLater(const char* name, int attempt, void (ApplovinManager::*load)());
  bool bannerWaiting_ = false;
};
