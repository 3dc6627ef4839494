/*
 * Gates the game's ad requests and passes them to the `ApplovinManager`. The no-ads switch stops
 * interstitials and new banners, while rewarded ads and hiding the banner go through regardless.
 */
#include "Scripts/Monetization/NetAdapter.h"

#include "Scripts/Monetization/ApplovinManager.h"
#include "Scripts/Profile/Keys.h"
#include "platform/services/Prefs.h"

void NetAdapter::OnCreate() {
  if (!instance) instance = this;
}

void NetAdapter::OnStart() {
  countAd =
      engine::prefs::HasKey(keys::kCountAd) ? engine::prefs::GetInt(keys::kCountAd) : kFirstCountAd;
  isAd = false;
  // Only ever raises the switch: a `noAd` already set stays set when no purchase is stored.
  if (NoAdsBought()) noAd = true;
  if (!instance) instance = this;
}

void NetAdapter::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Read from the preferences on each request, so a purchase stored after `OnStart` counts at once.
bool NetAdapter::NoAdsBought() {
  return engine::prefs::HasKey(keys::kNoAds) && engine::prefs::GetInt(keys::kNoAds) == 1;
}

void NetAdapter::ShowRewarded() {
  isAd = true;
  ApplovinManager::isReward = false;  // this show may grant once
  if (ApplovinManager* manager = applovinManager.Get()) manager->ShowMAXRewarded();
}

void NetAdapter::ShowInterstitial() {
  if (noAd) return;
  isAd = true;
  if (NoAdsBought()) return;
  if (ApplovinManager* manager = applovinManager.Get()) manager->ShowMAXInterstitial();
}

void NetAdapter::ShowBanner() {
  if (noAd || NoAdsBought()) return;
  if (ApplovinManager* manager = applovinManager.Get()) manager->ShowMAXBanner();
}

void NetAdapter::HideBanner() {
  if (ApplovinManager* manager = applovinManager.Get()) manager->HideMAXBanner();
}
