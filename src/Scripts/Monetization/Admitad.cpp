/*
 * Rotates the game's own banner pictures on a timer and opens the link of the one on show. OnFrame
 * sets the picture and curLink from the same creative, so a tap that reaches Click through
 * BannerSlot follows what the player sees.
 */
#include "Scripts/Monetization/Admitad.h"

#include "Localization/Localization.h"
#include "platform/scene/Object.h"
#include "platform/scene/Random.h"
#include "platform/scene/Time.h"
#include "platform/services/Device.h"
#include "platform/services/Log.h"

void BannerSlot::Click() {
  if (Admitad* banner = Admitad::instance) banner->Click();
}

void Admitad::OnCreate() {
  if (!instance) instance = this;
}

void Admitad::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Admitad::OnStart() { bannerTime = bannerTimer; }

int Admitad::Pick() const {
  const int count = static_cast<int>(adCreative.size());
  // With a single creative there is no entry 1 to pick, so Russian falls back to entry 0 as well.
  if (Localization::currentLanguage == kRussian && count > 1)
    return engine::Random::Range(1, count);
  return 0;
}

void Admitad::OnFrame() {
  bannerTime -= engine::Time::delta;
  // isShowBanner starts false, so the first frame picks at once; later frames return early until
  // bannerTimer seconds have run out.
  if (bannerTime <= 0.0f) {
    isShowBanner = false;
    bannerTime = bannerTimer;
  } else if (isShowBanner) {
    return;
  }
  isShowBanner = true;
  if (adCreative.empty()) return;
  const AdCreative& creative = adCreative[static_cast<size_t>(Pick())];
  if (BannerSlot* slot = bannerSlot.Get())
    if (engine::ui::Image* image = slot->adImage.Get()) image->SetSprite(creative.adBanner);
  curLink = creative.link;
}

void Admitad::ShowBanner() {
  if (engine::Object* o = bannerDown.Get()) o->SetActive(true);
}

void Admitad::HideBanner() {
  if (engine::Object* o = bannerDown.Get()) o->SetActive(false);
}

void Admitad::Click() {
  if (curLink.empty()) return;
  const auto& open = engine::Device::Get().openLink;
  if (!open || !open(curLink)) engine::log::Warn("the banner's link did not open: {}", curLink);
}
