#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Image.h"

/// One of the game's own banner pictures and where a tap on it leads.
struct AdCreative {
  int id = 0;
  int adType = 0;
  std::string adBanner;  ///< the picture shown in the banner
  std::string adVerticalBanner, adHorizontalBanner;
  std::string link;
};

/// The banner's tappable picture.
class BannerSlot : public engine::Component {
 public:
  engine::Handle<engine::ui::Image> adImage;
  void Click();
};

/// The menu's banner of the game's own creatives: one at a time, a new pick every
/// `bannerTimer` seconds of game time, and a tap opens the creative's link.
class Admitad : public engine::Component {
 public:
  static constexpr int kRussian = 4;  ///< the language whose banner shows creatives 1 and up

  static inline Admitad* instance = nullptr;

  /// Entry 0 is shown in every language but Russian; entries 1 and up in Russian.
  std::vector<AdCreative> adCreative;
  engine::Handle<engine::Object> bannerDown, bannerUp;
  engine::Handle<BannerSlot> bannerSlot;
  std::string curLink;
  float bannerTime = 0.0f;
  bool isShowBanner = false;
  float bannerTimer = 8.0f;

  void ShowBanner();
  void HideBanner();
  /// Opens the link of the creative on show.
  void Click();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  /// The creative the banner picks now.
  int Pick() const;
};
