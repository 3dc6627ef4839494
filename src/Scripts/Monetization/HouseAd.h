#pragma once

#include <array>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/services/Ads.h"
#include "platform/ui/Text.h"

/// The game's own ads in place of an ad network: a full-screen card that suspends the game and
/// can always be closed, and a banner at the top of the screen. Both show the game's own
/// pictures. A rewarded card counts down before it pays; closed early it pays nothing.
/// `fill` says what the network would do: fill every request, have nothing to show, or
/// load ads that then fail to show.
class HouseAd : public engine::Component, public engine::ads::Backend {
 public:
  enum class Fill { Fill, Empty, Fail };

  static constexpr float kLoadSeconds = 0.5f;    ///< real seconds a load takes
  static constexpr float kRewardSeconds = 5.0f;  ///< the longest a rewarded card counts down
  static constexpr int kNoFill = 204;            ///< load failure code: nothing to show
  static constexpr int kShowFailed = -23;        ///< display failure code

  static inline HouseAd* instance = nullptr;
  static inline Fill fill = Fill::Fill;

  // The views the scene builds: the card with its countdown and its paid note, and the banner.
  engine::Handle<engine::Object> card;
  engine::Handle<engine::ui::Text> countdownText;
  engine::Handle<engine::Object> rewardNote;
  engine::Handle<engine::Object> banner;

  /// Reads a fill mode by its name, "fill", "empty" or "fail"; false for any other word.
  static bool SetFill(const std::string& name);

  /// The card's close button, "HouseAd.Close": ends the card at any time.
  void Close();
  bool CardShown() const { return showing_ >= 0; }
  /// Seconds left before a rewarded card pays, 0 once paid or for an interstitial.
  float RewardLeft() const { return rewardLeft_; }

  // The network.
  void Initialize(std::function<void()> initialized) override;
  void Load(engine::ads::Unit unit, const std::string& unitId) override;
  bool IsReady(engine::ads::Unit unit, const std::string& unitId) const override;
  void Show(engine::ads::Unit unit, const std::string& unitId) override;
  void CreateBanner(const std::string& unitId, engine::Color background) override;
  void ShowBanner(const std::string& unitId) override;
  void HideBanner(const std::string& unitId) override;
  bool BannerShown() const override { return bannerShown_; }

  void OnCreate() override;
  void OnStart() override;
  void OnLateFrame() override;
  void OnDestroy() override;

 private:
  struct Slot {
    bool loading = false;
    bool ready = false;
    double loadDone = 0.0;  // real time the load ends
  };
  Slot& SlotOf(engine::ads::Unit unit) { return slots_[static_cast<size_t>(unit)]; }
  const Slot& SlotOf(engine::ads::Unit unit) const { return slots_[static_cast<size_t>(unit)]; }
  void FinishLoads();
  void Suspend();
  void Resume();

  std::array<Slot, 3> slots_;
  int showing_ = -1;  // the unit on the card, or -1
  float rewardLeft_ = 0.0f;
  bool paid_ = false;
  bool bannerCreated_ = false;
  bool bannerShown_ = false;
  float resumeScale_ = 1.0f;
  std::function<void()> initialized_;
};
