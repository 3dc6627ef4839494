#pragma once

#include <functional>
#include <string>

#include "platform/scene/Color.h"

/// The ad SDK as the game sees it: three units (interstitial, rewarded, banner), each loaded,
/// asked whether it is ready and shown, and callbacks for what happens to them. The backend
/// answers on the frame's thread; a backend that talked to a network would queue its answers
/// for the next frame. Tests and the test-driving tool put a backend of their own in place.
namespace engine::ads {

enum class Unit { Interstitial, Rewarded, Banner };

/// What a backend reports about one unit. Not every unit raises every one: a banner is never
/// hidden by the player and only a rewarded ad earns a reward.
struct Callbacks {
  std::function<void()> loaded;
  std::function<void(int code)> loadFailed;
  std::function<void()> displayed;
  std::function<void(int code)> displayFailed;
  std::function<void()> clicked;
  std::function<void()> hidden;
  std::function<void()> rewardReceived;
  std::function<void()> revenuePaid;
  std::function<void()> expanded;   ///< banner
  std::function<void()> collapsed;  ///< banner
};

/// One ad network. The ready query is true only for a loaded ad that was not shown yet.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual void Initialize(std::function<void()> initialized) = 0;
  virtual void Load(Unit unit, const std::string& unitId) = 0;
  virtual bool IsReady(Unit unit, const std::string& unitId) const = 0;
  virtual void Show(Unit unit, const std::string& unitId) = 0;
  virtual void CreateBanner(const std::string& unitId, Color background) = 0;
  virtual void ShowBanner(const std::string& unitId) = 0;
  virtual void HideBanner(const std::string& unitId) = 0;
  virtual bool BannerShown() const = 0;
};

/// The backend in use, or null while none is installed (then nothing is ever ready).
void Use(Backend* backend);
Backend* Current();

/// Callbacks a unit reports to; setting them again replaces the old ones.
void SetCallbacks(Unit unit, Callbacks callbacks);
const Callbacks& CallbacksOf(Unit unit);

/// For backends: tells the registered callbacks what happened to a unit.
void ReportLoaded(Unit unit);
void ReportLoadFailed(Unit unit, int code);
void ReportDisplayed(Unit unit);
void ReportDisplayFailed(Unit unit, int code);
void ReportClicked(Unit unit);
void ReportHidden(Unit unit);
void ReportRewardReceived(Unit unit);
void ReportRevenuePaid(Unit unit);

/// Forgets the backend and every callback (tests, and the end of the app).
void Reset();

}  // namespace engine::ads
