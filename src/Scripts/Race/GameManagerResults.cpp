// How a free ride ends: the result screen, its texts and the doubled-coins offer.

#include <string>

#include "Scripts/FrontEnd/StageScrolling.h"
#include "Scripts/Monetization/NetAdapter.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Race/AirTimer.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Race/RaceUi.h"
#include "Scripts/Vehicle/CarController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Body.h"
#include "platform/services/Prefs.h"

namespace prefs = engine::prefs;

namespace {
// Both delays count from the same moment, so the tap prompt comes 1.5 s after the default
// interface.
constexpr float kDefaultUiAfter = 1.2f;
constexpr float kTapContinueAfter = 2.7f;  ///< the result has sunk in before it can be left
constexpr int kResultBonus = 3, kMissionBonus = 12;  ///< reward kinds of the bonus ads
// These names identify the delayed steps: scheduling and cancelling must use the same ones, or a
// step could not be called off.
const char* kTapUi = "ResultDefaultUI";
const char* kTapShow = "ResultTapContinue";

// Without a Resources object the amount reads as zero, so the result screen still fills in.
int Coins() { return Resources::instance ? Resources::instance->coinCount : 0; }
int Gems() { return Resources::instance ? Resources::instance->gemCount : 0; }
}  // namespace

void GameManager::StopFuelWarning() {
  // The same animation plays the restart and exit clips, so it is stopped only while the fuel clip
  // is the one playing.
  if (engine::Animation* a = winControl.Get())
    if (a->IsPlaying(kFuelEndClip)) a->Stop();
}

void GameManager::BringCarToRest() {
  CarManager* cars = carManager.Get();
  CarController* car = cars ? cars->currentCar.Get() : nullptr;
  if (!car) return;
  if (engine::Body* body = car->rb.Get()) body->SetLinearDamping(kRestDamping);
  car->idlePitch = 0.0f;
  // Stays set on this car; InitStart clears the flag for the car of the next run.
  car->isRot = true;
}

// Must run after the result texts are written, since they read these counters.
void GameManager::ClearRunCounters() {
  race::Show(airUI, false);
  AirTimer::airTimeCount = 0;
  AirTimer::startTime = 0.0f;
  AirTimer::isGameOver = true;
  CarController::flipCount = 0;
  CarController::backFlipCount = 0;
}

void GameManager::ScheduleTapContinue() {
  Invoke(kTapUi, kDefaultUiAfter, [this] {
    // The manager is looked up when the step fires, not when it is scheduled, as it may be gone by
    // then.
    if (CarManager* cars = carManager.Get()) cars->SetDefaultUI();
  });
  Invoke(kTapShow, kTapContinueAfter, [this] { race::Show(tapContinue, true); });
}

// Called whenever a run is set up, restarted or left. A step still pending would bring the tap
// prompt up over the next run; a prompt already showing is hidden too.
void GameManager::CancelTapContinue() {
  CancelInvoke(kTapUi);
  CancelInvoke(kTapShow);
  race::Show(tapContinue, false);
}

void GameManager::ResultBanner() {
  if (prefs::GetInt(keys::kNoAds) != 1 && NetAdapter::instance) NetAdapter::instance->ShowBanner();
}

// ExitRace uses this count to decide on the order window, so it includes the result just shown.
void GameManager::CountResult() {
  ++gameCount;
  prefs::SetInt(keys::kGameCount, gameCount);
  prefs::Save();
}

void GameManager::GameOver(const std::string& title) {
  // One result a run: a head that lands after the tank ran dry, or an ending while the run
  // is being left, changes nothing.
  if (isShowResult || gameOver) return;
  const int l = Language();
  const int s = Stage();
  ResultBanner();
  CountResult();
  race::SetText(titleResult, title);
  // From here IsRunning() is false, so neither a lost focus nor the player can open the pause
  // window, while gameOver stays false so that a restart or exit still works.
  isShowResult = true;
  StopFuelWarning();
  race::Show(fuelEnd, false);
  race::Play(gameOverAnima, kGameOverClip);

  const CarManager* cars = carManager.Get();
  const int metres = cars ? static_cast<int>(cars->curDistance) : 0;
  race::SetText(resultDistance, distanceT[l] + " " + std::to_string(metres) + " м");
  race::SetText(resultCoins, "+ " + std::to_string(Coins()) + " " + moneyT[l]);
  race::SetText(resultGems, "+ " + std::to_string(Gems()) + " " + gemsT[l]);
  race::SetText(resultAirTime, std::to_string(AirTimer::airTimeCount) + "x" + airTime[l]);
  race::SetText(resultBackFlip, std::to_string(CarController::backFlipCount) + "x" + flipBack[l]);
  race::SetText(resultFlip, std::to_string(CarController::flipCount) + "x" + flip[l]);
  // The record is saved now rather than on leaving. The later call with the same distance finds it
  // no greater and writes nothing.
  UpdateBestDistance(s);
  BringCarToRest();
  ClearRunCounters();
  // With 150 coins the offer reads 300; GetBonus hands the same number to the ad as its reward.
  bonusCoin = 2 * Coins();
  race::SetText(bonusText, bonus[l] + " +" + std::to_string(bonusCoin));
  ScheduleTapContinue();
}

void GameManager::GetBonus(bool mission) {
  NetAdapter* ads = NetAdapter::instance;
  if (!ads) return;
  // The reward kind and amount have to be in place before the ad is shown. Without an adapter
  // nothing happens and the offer stays open.
  NetAdapter::state = mission ? kMissionBonus : kResultBonus;
  ads->rewardCoins = mission ? bonusCoinMis : bonusCoin;
  ads->ShowRewarded();
}

void GameManager::CloseBonusWin(bool granted) {
  // Once granted, the button goes so the bonus cannot be taken twice on one result; InitStart
  // brings it back. Closing without the grant leaves it for another try.
  if (granted) {
    race::SetText(resultCoins, "+ " + std::to_string(Coins()) + " " + moneyT[Language()]);
    race::Show(bonusBut, false);
  }
  race::Show(bonusWin, false);
}

// Has to run before GetBonus(true), which pays out the amount worked out here.
void GameManager::ShowBonusMis() {
  bonusCoinMis = 2 * Coins();
  race::SetText(bonusMisText, bonus[Language()] + " +" + std::to_string(bonusCoinMis));
}

void GameManager::GetBonusResult() { race::SetText(resultCoins, std::to_string(Coins())); }
