#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class ApplovinManager;

/// The ads as the rest of the game asks for them: rewarded videos for a bonus, interstitials
/// between runs and the banner of the result screens. It keeps the reward asked for last, the
/// counter that spaces the interstitials and the no-ads switch.
class NetAdapter : public engine::Component {
 public:
  static constexpr int kFirstCountAd = 4;  ///< the ad counter of a profile that never stored one

  static inline NetAdapter* instance = nullptr;
  /// An ad was asked for since the facade started; a run then no longer pauses on focus loss.
  static inline bool isAd = false;
  static inline int countAd = 0;
  static inline int state = 0;  ///< the reward kind of the rewarded ad asked for last
  static inline bool noAd = false;

  int rewardCoins = 0;  ///< what the result bonus and the mission bonus pay
  engine::Handle<ApplovinManager> applovinManager;

  void ShowRewarded();
  void ShowInterstitial();
  /// Shows the banner after a short wait; `HideBanner` within the wait keeps it away.
  void ShowBanner();
  void HideBanner();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  static bool NoAdsBought();
};
