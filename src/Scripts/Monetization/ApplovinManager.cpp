/*
 * Drives the interstitial, rewarded and banner ads through the current ads backend and pays out
 * the rewards. OnStart initialises the backend, whose answer leads to InitializeUnits, where
 * callbacks are set and the first ads load. After that each closed ad loads the next, and each
 * failed load is tried again after a growing delay. The static isPause marks an ad on screen: the
 * callbacks clear it, and OnFrame then lifts the lock. GetReward chooses the payment by
 * NetAdapter::state.
 */
#include "Scripts/Monetization/ApplovinManager.h"

#include <algorithm>
#include <cmath>

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Garage/Garage.h"
#include "Scripts/Garage/Upgrade.h"
#include "Scripts/Monetization/NetAdapter.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Tasks/DailyTaskComponent.h"
#include "Scripts/Tasks/Tasks.h"
#include "Scripts/Trials/Fuel.h"
#include "platform/animation/Animation.h"
#include "platform/scene/Object.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"

namespace {
using engine::ads::Unit;

// The reward kinds a rewarded ad may pay.
constexpr int kBoosterRun = 1;
constexpr int kTestDrive = 2;
constexpr int kResultBonus = 3;
constexpr int kFirstAdCar = 7, kSecondAdCar = 8;
constexpr int kMissionBonus = 12;

// The result may be null, so callers test it before use; without a backend the ad calls do
// nothing, and an interstitial goes straight to HandBack.
engine::ads::Backend* Sdk() { return engine::ads::Current(); }
}  // namespace

std::string ApplovinManager::CoinBagText(int gameCount) {
  // The label promises what the bag pays.
  return "+" + std::to_string(DailyTaskComponent::CoinBagCoins(gameCount));
}

float ApplovinManager::RetryDelay(int attempt) {
  // The delay doubles with each failure: attempt 1 waits kFirstRetry, attempt 2 twice that and
  // attempt 3 four times, up to kLongestRetry. Attempts below 1 count as 1.
  const float delay = kFirstRetry * std::pow(2.0f, static_cast<float>(std::max(attempt, 1) - 1));
  return std::min(delay, kLongestRetry);
}

void ApplovinManager::OnStart() {
  if (isInit) return;
  if (engine::ui::Text* label = coinReward.Get()) {
    const int games = engine::prefs::GetInt(keys::kGameCount);
    if (games >= 0) label->SetText(CoinBagText(games));
  }
  if (engine::ads::Backend* sdk = Sdk()) {
    // The backend may answer after this component is gone, so the callback holds a handle and
    // tests it instead of keeping a bare pointer.
    engine::Handle<ApplovinManager> self(this);
    sdk->Initialize([self] {
      if (ApplovinManager* m = self.Get()) m->InitializeUnits();
    });
  }
}

void ApplovinManager::OnDestroy() {
  // The callbacks reach into this component; none may outlive it.
  for (Unit unit : {Unit::Interstitial, Unit::Rewarded, Unit::Banner})
    engine::ads::SetCallbacks(unit, {});
}

void ApplovinManager::InitializeUnits() {
  engine::Handle<ApplovinManager> self(this);
  // Wraps a handler so that it runs only while the component still exists. The argument pack lets
  // one wrapper serve callbacks without arguments and those that bring an error code.
  auto with = [self](auto f) {
    return [self, f](auto... args) {
      if (ApplovinManager* m = self.Get()) f(*m, args...);
    };
  };

  engine::ads::Callbacks inter;
  // A successful load resets the count, so the next failure waits the shortest delay again.
  inter.loaded = with([](ApplovinManager& m) { m.retryAttempt = 0; });
  inter.loadFailed = with([](ApplovinManager& m, int code) {
    engine::analytics::Event("AdLoadFialed");
    engine::log::Info("interstitial did not load ({})", code);
    // The count goes up before it is passed, so the first failure arrives as attempt 1. The
    // rewarded ad keeps a count of its own, and trouble with one unit does not lengthen the
    // other's wait.
    m.RetryLater("LoadInter", ++m.retryAttempt, &ApplovinManager::LoadInter);
  });
  // Shared by a closed ad and one that failed to display: either way the player must get the game
  // back, and the next ad must start loading.
  auto closed = with([](ApplovinManager& m) {
    isPause = false;
    m.HandBack();
    m.LoadInter();
  });
  inter.hidden = closed;
  inter.displayFailed = [closed](int) { closed(); };
  // The callbacks are in place before the first load, so that its result finds a handler.
  engine::ads::SetCallbacks(Unit::Interstitial, inter);
  LoadInter();

  engine::ads::Callbacks rew;
  rew.loaded = with([](ApplovinManager& m) { m.retryRewAttempt = 0; });
  rew.loadFailed = with([](ApplovinManager& m, int code) {
    isPause = false;
    engine::analytics::Event("RewLoadFialed");
    engine::log::Info("rewarded ad did not load ({})", code);
    m.RetryLater("LoadReward", ++m.retryRewAttempt, &ApplovinManager::LoadReward);
  });
  // Unlike the interstitial, closing a video hands nothing back to the race; it ends the pause and
  // loads the next one.
  auto rewClosed = with([](ApplovinManager& m) {
    isPause = false;
    m.LoadReward();
  });
  rew.hidden = rewClosed;
  rew.displayFailed = [rewClosed](int) { rewClosed(); };
  // The payment hangs on this callback and not on the close, so a video closed without a reward
  // pays nothing.
  rew.rewardReceived = with([](ApplovinManager& m) {
    engine::ads::Backend* sdk = Sdk();
    const bool ready = sdk && sdk->IsReady(Unit::Rewarded, m.adRewUnitId);
    engine::log::Info("{}", ready ? "True" : "False");
    isPause = false;
    m.GetReward();
  });
  engine::ads::SetCallbacks(Unit::Rewarded, rew);
  LoadReward();

  // The banner is created here but shown later, by GetBanner after ShowMAXBanner has asked for it.
  if (engine::ads::Backend* sdk = Sdk()) sdk->CreateBanner(bannerAdUnitId, {0, 0, 0, 0});
  engine::ads::SetCallbacks(Unit::Banner, {});
  isInit = true;
}

void ApplovinManager::RetryLater(const char* name, int attempt, void (ApplovinManager::*load)()) {
  const float delay = RetryDelay(attempt);
  engine::log::Info("trying again in {} s", delay);
  Invoke(name, delay, [this, load] { (this->*load)(); });
}

void ApplovinManager::LoadInter() {
  engine::ads::Backend* sdk = Sdk();
  // An ad that is already waiting is kept; a load is asked for just when none is ready.
  if (sdk && !sdk->IsReady(Unit::Interstitial, adUnitId)) sdk->Load(Unit::Interstitial, adUnitId);
}

void ApplovinManager::LoadReward() {
  engine::ads::Backend* sdk = Sdk();
  if (sdk && !sdk->IsReady(Unit::Rewarded, adRewUnitId)) sdk->Load(Unit::Rewarded, adRewUnitId);
}

void ApplovinManager::ShowMAXInterstitial() {
  engine::ads::Backend* sdk = Sdk();
  if (sdk && sdk->IsReady(Unit::Interstitial, adUnitId)) {
    if (engine::Object* lock = transLock.Get()) lock->SetActive(true);
    // OnFrame lifts the lock once lockScreen is set and isPause is clear, so both are set before
    // the ad is shown.
    lockScreen = true;
    isPause = true;
    sdk->Show(Unit::Interstitial, adUnitId);
    return;
  }
  HandBack();  // nothing to show: the player never waits on a missing ad
}

void ApplovinManager::ShowMAXRewarded() {
  engine::ads::Backend* sdk = Sdk();
  // With no video ready the call ends quietly: isPause stays as it was and no reward follows.
  if (!sdk || !sdk->IsReady(Unit::Rewarded, adRewUnitId)) return;
  isPause = true;
  sdk->Show(Unit::Rewarded, adRewUnitId);
}

void ApplovinManager::ShowMAXBanner() {
  bannerWaiting_ = true;
  StartRoutine(GetBanner());
}

engine::Routine ApplovinManager::GetBanner() {
  co_await engine::Seconds(kBannerDelay);
  // HideMAXBanner may have cleared the flag during the wait. If ShowMAXBanner was called twice,
  // the first routine to finish clears it and the second ends here.
  if (!bannerWaiting_) co_return;
  bannerWaiting_ = false;
  if (engine::ads::Backend* sdk = Sdk()) sdk->ShowBanner(bannerAdUnitId);
}

void ApplovinManager::HideMAXBanner() {
  // A wait still running would bring the banner back over the menu; it ends here.
  bannerWaiting_ = false;
  if (engine::ads::Backend* sdk = Sdk()) sdk->HideBanner(bannerAdUnitId);
}

void ApplovinManager::OnFrame() {
  // The ad callbacks just clear isPause; the lock object is switched off here, on the next frame.
  if (!isPause && lockScreen) {
    if (engine::Object* lock = transLock.Get()) lock->SetActive(false);
    lockScreen = false;
  }
}

void ApplovinManager::HandBack() {
  // A restart plays its clip and ignores exitRace; otherwise exitRace runs if one has been set.
  if (isRestart) {
    if (engine::Animation* clips = raceClips.Get()) clips->Play("StopRestart");
  } else if (exitRace) {
    exitRace();
  }
}

void ApplovinManager::GetReward() {
  // A further call while isReward is still set pays nothing, so one video cannot pay twice.
  if (isReward) return;
  isReward = true;
  // The kind is read when the reward arrives, not when the video starts, so the state must keep
  // its value while the ad plays.
  const int kind = NetAdapter::state;
  if (kind == kBoosterRun) {
    if (Menu* menu = Menu::instance) menu->StartGame(true, true);
    engine::analytics::Event("Booster " + std::to_string(boosterID));
  } else if (kind == kTestDrive) {
    const int car = Menu::SelectedCar();
    // The mark for the selected car is stored before GetTestCar is called, and it stays stored
    // even when there is no clock to start the drive.
    engine::prefs::SetInt(keys::Indexed(keys::kTestCar, car), 1);
    // The drive the video paid for starts at once.
    if (DailyTaskComponent* clock = DailyTaskComponent::instance) clock->GetTestCar();
    engine::analytics::Event("TestCar " + std::to_string(car));
  } else if (kind == kResultBonus) {
    // Without an adapter the bonus is 0 coins, yet the bonus window still closes and the reward
    // still counts as shown.
    const int coins = NetAdapter::instance ? NetAdapter::instance->rewardCoins : 0;
    if (Resources* wallet = Resources::instance) wallet->ChangeMoney(coins);
    if (GameManager* game = GameManager::instance) game->CloseBonusWin(true);
    GameManager::isShownReward = true;
    engine::analytics::Event("Bonus");
  } else if (kind == Tasks::kNewTasksReward) {
    if (Tasks* list = Tasks::instance) list->UpdateMissions();
    engine::analytics::Event("UpdateMissions");
  } else if (kind == DailyTaskComponent::kCoinsReward) {
    if (DailyTaskComponent* clock = DailyTaskComponent::instance) clock->GetCoins();
    engine::analytics::Event("GetCoins");
  } else if (kind == Upgrade::kFreeUpgradeReward) {
    // FreeUp sets isFree and runs the normal purchase, which then skips both the balance check and
    // the charge.
    if (Upgrade* tuning = Upgrade::instance) tuning->FreeUp();
    engine::analytics::Event("FreeUp");
  } else if (kind == kFirstAdCar || kind == kSecondAdCar) {
    // The two cars that a video buys.
    const bool first = kind == kFirstAdCar;
    if (Menu* menu = Menu::instance) {
      // Kind 7 gives car 2 and kind 8 gives car 10.
      menu->BuyFreeCar(first ? 2 : 10);
      menu->CloseCar();
    }
    // The mark is stored and saved at once, whether or not the menu was there to hand over the
    // car.
    engine::prefs::SetInt(first ? keys::kCarFree1 : keys::kCarFree2, 1);
    engine::prefs::Save();
    engine::analytics::Event(first ? "BuyCar1" : "BuyCar2");
  } else if (kind == kMissionBonus) {
    const int coins = NetAdapter::instance ? NetAdapter::instance->rewardCoins : 0;
    if (Resources* wallet = Resources::instance) wallet->ChangeMoney(coins);
    // The result screen shows the doubled coins, and its offer is gone.
    if (GameManager* game = GameManager::instance) game->GetBonusResult();
    engine::analytics::Event("BonusMis");
  } else if (kind == Garage::kGarageReward) {
    if (Garage* garage = Garage::instance) garage->UnlockGararageFree();
    engine::analytics::Event("UnlockGarage");
  } else if (kind == DailyTaskComponent::kGemsReward) {
    if (DailyTaskComponent* clock = DailyTaskComponent::instance) clock->GetGems();
    engine::analytics::Event("Gems");
  } else if (kind == Fuel::kEnergyAd) {
    if (Fuel* energy = Fuel::instance) energy->GetFuel();
    engine::analytics::Event("Fuel");
  }
}
