/*
 * Answers the engine's ad calls with the game's own card and banner, and reports each result
 * through `engine::ads`. `Load` only starts a timer for the unit's slot; `OnLateFrame` ends the
 * loads that are due, and from then on `Show` can raise the card. While the card is up the game
 * clock stands at zero, so load and reward waits run on unscaled time. `Close` or destruction
 * gives the clock its former pace back.
 */
#include "Scripts/Monetization/HouseAd.h"

#include <cmath>

#include "platform/scene/Object.h"
#include "platform/scene/Time.h"
#include "platform/services/Locale.h"

namespace {
using engine::ads::Unit;
}

bool HouseAd::SetFill(const std::string& name) {
  if (name == "fill")
    fill = Fill::Fill;
  else if (name == "empty")
    fill = Fill::Empty;
  else if (name == "fail")
    fill = Fill::Fail;
  else
    return false;
  return true;
}

void HouseAd::OnCreate() {
  instance = this;
  engine::ads::Use(this);
}

void HouseAd::OnStart() {
  if (engine::Object* c = card.Get()) c->SetActive(false);
  if (engine::Object* b = banner.Get()) b->SetActive(bannerShown_);
}

void HouseAd::OnDestroy() {
  // Without this, destroying the component under an open card would leave the game clock at zero.
  if (showing_ >= 0) Resume();
  if (engine::ads::Current() == this) engine::ads::Use(nullptr);
  if (instance == this) instance = nullptr;
}

void HouseAd::Initialize(std::function<void()> initialized) {
  // Our own ads need no account: the network is up on the next frame.
  initialized_ = std::move(initialized);
}

void HouseAd::Load(Unit unit, const std::string&) {
  Slot& s = SlotOf(unit);
  // A request for a unit already loading or loaded is dropped without a report, so the running
  // wait is not restarted.
  if (s.ready || s.loading) return;
  s.loading = true;
  s.loadDone = engine::Time::unscaledTime + kLoadSeconds;
}

bool HouseAd::IsReady(Unit unit, const std::string&) const {
  // A unit's next ad may load while its card is still up, but it counts as ready only once that
  // card closes.
  return SlotOf(unit).ready && showing_ != static_cast<int>(unit);
}

void HouseAd::Show(Unit unit, const std::string&) {
  Slot& s = SlotOf(unit);
  // Tested before the slot is spent, so an ad refused because another card is up stays loaded.
  if (!s.ready || showing_ >= 0) {
    engine::ads::ReportDisplayFailed(unit, kShowFailed);
    return;
  }
  s.ready = false;  // an ad is shown once
  if (fill == Fill::Fail) {
    engine::ads::ReportDisplayFailed(unit, kShowFailed);
    return;
  }
  showing_ = static_cast<int>(unit);
  paid_ = false;
  rewardLeft_ = unit == Unit::Rewarded ? kRewardSeconds : 0.0f;
  if (engine::Object* c = card.Get()) c->SetActive(true);
  if (engine::Object* note = rewardNote.Get()) note->SetActive(false);
  if (engine::Object* count = countdownText ? &countdownText->object() : nullptr)
    count->SetActive(unit == Unit::Rewarded);
  Suspend();
  engine::ads::ReportDisplayed(unit);
}

void HouseAd::Close() {
  if (showing_ < 0) return;
  const Unit unit = static_cast<Unit>(showing_);
  // The card state and the clock are put back before the report, so a listener may show another
  // loaded ad from inside it.
  showing_ = -1;
  rewardLeft_ = 0.0f;
  if (engine::Object* c = card.Get()) c->SetActive(false);
  Resume();
  engine::ads::ReportHidden(unit);
}

void HouseAd::CreateBanner(const std::string&, engine::Color) {
  bannerCreated_ = true;
  Load(Unit::Banner, {});
}

void HouseAd::ShowBanner(const std::string&) {
  if (!bannerCreated_ || !SlotOf(Unit::Banner).ready) return;
  bannerShown_ = true;
  if (engine::Object* b = banner.Get()) b->SetActive(true);
}

void HouseAd::HideBanner(const std::string&) {
  bannerShown_ = false;
  if (engine::Object* b = banner.Get()) b->SetActive(false);
}

void HouseAd::OnLateFrame() {
  if (initialized_) {
    // Emptied before the call, so it runs once and a callback stored from inside it is kept for
    // the next frame.
    auto call = std::move(initialized_);
    initialized_ = nullptr;
    call();
  }
  FinishLoads();
  if (showing_ < 0) return;
  // The card holds the game still, whatever else set the clock's pace this frame.
  engine::Time::timeScale = 0.0f;
  if (showing_ != static_cast<int>(Unit::Rewarded) || paid_) return;
  rewardLeft_ = std::max(0.0f, rewardLeft_ - engine::Time::unscaledDelta);
  // Rounded up: 4.2 seconds left reads as 5.
  if (engine::ui::Text* count = countdownText.Get())
    count->SetText(engine::Locales::Text("ad.reward_in") + " " +
                   std::to_string(static_cast<int>(std::ceil(rewardLeft_))));
  if (rewardLeft_ > 0.0f) return;
  paid_ = true;
  if (engine::ui::Text* count = countdownText.Get()) count->object().SetActive(false);
  if (engine::Object* note = rewardNote.Get()) note->SetActive(true);
  engine::ads::ReportRewardReceived(Unit::Rewarded);
}

void HouseAd::FinishLoads() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (!s.loading || engine::Time::unscaledTime < s.loadDone) continue;
    // Cleared before any report, so a new `Load` made from the failure callback is accepted.
    s.loading = false;
    const Unit unit = static_cast<Unit>(i);
    if (fill == Fill::Empty) {
      engine::ads::ReportLoadFailed(unit, kNoFill);
      continue;
    }
    s.ready = true;
    engine::ads::ReportLoaded(unit);
  }
}

void HouseAd::Suspend() {
  resumeScale_ = engine::Time::timeScale;
  engine::Time::timeScale = 0.0f;
}

void HouseAd::Resume() { engine::Time::timeScale = resumeScale_; }
