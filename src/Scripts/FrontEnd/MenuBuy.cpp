// Buying cars and stages with coins, and the grants that make them owned without payment.

#include "Localization/Localization.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/FrontEnd/SnapScrolling.h"
#include "Scripts/FrontEnd/StageScrolling.h"
#include "Scripts/Monetization/ApplovinManager.h"
#include "Scripts/Monetization/NetAdapter.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Progress/AchievManager.h"
#include "platform/scene/Object.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"

namespace {

constexpr int kCarsBought = 0;    // achievement: cars got
constexpr int kStagesBought = 2;  // achievement: stages bought
constexpr int kAdCarA = 2, kAdCarB = 10;
constexpr int kAdCarAReward = 7, kAdCarBReward = 8;  // the reward kinds of the two ad cars
constexpr int kBoosterRunReward = 1, kTestDriveReward = 2;
// Looks of the booster window's buttons: a booster not chosen, the one chosen, and the start
// button once there is one.
constexpr int kNormalBoost = 2, kSelectedBoost = 3, kReadyBoost = 4;

bool IsAdCar(int car) { return car == kAdCarA || car == kAdCarB; }

void SetText(const engine::Handle<engine::ui::Text>& t, const std::string& s) {
  if (engine::ui::Text* text = t.Get()) text->SetText(s);
}

// Reads as 0 without a wallet object, so an offer with a price is then refused for lack of coins.
int Wallet() { return Resources::instance ? Resources::instance->totalMoney : 0; }

void Pay(int price) {
  if (Resources* wallet = Resources::instance) wallet->ChangeMoney(-price);
}

// Passes the stored count plus one to the check: with 3 stored, it gets 4. The new count is not
// written here.
void CountUp(int achievement) {
  const int done = engine::prefs::GetInt(keys::Indexed(keys::kAchiev, achievement));
  AchievManager::Check(achievement, done + 1);
}

}  // namespace

// Fills and shows the car offer without spending anything. BuyCar takes no arguments and works
// from the currentCar and currentPrice left here, so this must run before it. An empty sprite
// keeps the picture that is already there.
void Menu::OpenCar(int k, const std::string& name, const std::string& description,
                   const std::string& sprite, int price) {
  Click();
  currentCar = k;
  currentPrice = price;
  SetText(carName, name);
  SetText(carDescription, description);
  if (engine::ui::Image* picture = carSprite.Get(); picture && !sprite.empty())
    picture->SetSprite(sprite);
  // The two ad cars are unlocked by watching an ad, never with coins.
  const bool ad = IsAdCar(k);
  SetText(carPrice, ad ? Caption(unlockCarText) : std::to_string(price));
  if (engine::ui::Image* icon = buyCarIcon.Get()) icon->SetSprite(buyCarSprite[ad ? 1 : 0]);
  const bool storyCar = k == 8 || k == 28 || k == 31;
  const bool storyStarted = engine::prefs::HasKey(keys::kMission);
  // The drive is offered only while its saved flag for this car is 0, and not for car 0 or an ad
  // car. A story car such as 8 can offer it until the mission key exists, then no longer.
  Show(testDriveBut, isTestCar && engine::prefs::GetInt(keys::Indexed(keys::kTestCar, k)) == 0 &&
                         k != 0 && !ad && !(storyStarted && storyCar));
  if (!storyCar) {
    Show(buyCarBut[0], true);
    Show(buyCarBut[1], false);
  } else if (storyStarted) {
    Show(buyCarBut[0], false);
    Show(buyCarBut[1], true);
  }
  // Puts the window back on its information half: a BuyCar that ran short of coins leaves the
  // other half showing.
  Show(buyInfo[0], true);
  Show(buyInfo[1], false);
  Show(buyCarWin, true);
  Show(lockUpPanel, true);
  PlayWin("ShowBuyCarWin");
}

// The stage twin of OpenCar, using halves 2 and 3 of buyInfo. BuyStage later reads the
// currentStage and currentStagePrice stored here.
void Menu::OpenStage(int k, const std::string& name, const std::string& description,
                     const std::string& sprite, int price) {
  Click();
  currentStagePrice = price;
  currentStage = k;
  SetText(stageName, name);
  SetText(stageDescription, description);
  if (engine::ui::Image* picture = stageSprite.Get(); picture && !sprite.empty())
    picture->SetSprite(sprite);
  SetText(stagePrice, std::to_string(price));
  Show(buyInfo[2], true);
  Show(buyInfo[3], false);
  Show(buyStageWin, true);
  Show(lockUpPanel, true);
  PlayWin("ShowBuyStageWin");
}

// Has three ways out: an ad car asks for its video and touches neither coins nor ownership, too
// few coins turns the open window to its other half, and enough coins completes the purchase and
// closes it.
void Menu::BuyCar() {
  if (IsAdCar(currentCar)) {
    // The ad cars are unlocked by watching an ad; its grant makes the car owned.
    NetAdapter::state = currentCar == kAdCarB ? kAdCarBReward : kAdCarAReward;
    if (NetAdapter* ads = NetAdapter::instance) ads->ShowRewarded();
    return;
  }
  const int money = Wallet();
  // Coins equal to the price are enough. At a price of 5000 with 3200 coins, the texts give 5000
  // as needed and 1800 as still missing.
  if (money < currentPrice) {
    Click();
    SetText(needMoneyText,
            Caption(needMoney) + " " + std::to_string(currentPrice) + " " + Caption(moneyText));
    SetText(estMoneyText, Caption(estMoney) + " " + std::to_string(currentPrice - money) + " " +
                              Caption(moneyText));
    Show(buyInfo[0], false);
    Show(buyInfo[1], true);
    return;
  }
  PurchaseSound();
  // Ownership is kept twice: the carousel's list in memory and the saved flag that CarOwned reads.
  // Both must change together; an index outside the list skips only the list.
  if (SnapScrolling* cars = SnapScrolling::instance;
      cars && currentCar >= 0 && currentCar < static_cast<int>(cars->bCar.size()))
    cars->bCar[static_cast<size_t>(currentCar)] = true;
  engine::prefs::SetInt(keys::Indexed(keys::kBCar, currentCar), 1);
  engine::prefs::Save();
  Pay(currentPrice);
  // Refreshed last, once the flag and the wallet both hold their new values.
  if (SnapScrolling* cars = SnapScrolling::instance) cars->UpdateScrollCar();
  CloseCar();
  CountUp(kCarsBought);
}

// Same purchase as BuyCar with the branches the other way round and no ad case: the list entry and
// the saved flag read by StageOwned are set, then the price is paid and the carousel refreshed.
void Menu::BuyStage() {
  if (Wallet() >= currentStagePrice) {
    PurchaseSound();
    if (StageScrolling* stages = StageScrolling::instance;
        stages && currentStage >= 0 && currentStage < static_cast<int>(stages->bStage.size()))
      stages->bStage[static_cast<size_t>(currentStage)] = true;
    engine::prefs::SetInt(keys::Indexed(keys::kBStage, currentStage), 1);
    engine::prefs::Save();
    Pay(currentStagePrice);
    if (StageScrolling* stages = StageScrolling::instance) stages->UpdateScrollStage();
    CloseStage();
    CountUp(kStagesBought);
    return;
  }
  Click();
  const int money = Wallet();
  SetText(needStageMoneyText,
          Caption(needMoney) + " " + std::to_string(currentStagePrice) + " " + Caption(moneyText));
  // With 800 coins against a price of 1000 this shows 200, the part still missing.
  SetText(estStageMoneyText, Caption(estMoney) + " " + std::to_string(currentStagePrice - money) +
                                 " " + Caption(moneyText));
  Show(buyInfo[2], false);
  Show(buyInfo[3], true);
}

void Menu::CloseCar() {
  Click();
  Show(buyCarWin, false);
  Show(lockUpPanel, false);
}

void Menu::CloseStage() {
  Click();
  Show(buyStageWin, false);
  Show(lockUpPanel, false);
}

// Grants a car without payment, sound or closing a window, but still counts it for the
// achievement. The car comes from the argument, so no offer has to be open.
void Menu::BuyFreeCar(int carNum) {
  if (SnapScrolling* cars = SnapScrolling::instance;
      cars && carNum >= 0 && carNum < static_cast<int>(cars->bCar.size()))
    cars->bCar[static_cast<size_t>(carNum)] = true;
  engine::prefs::SetInt(keys::Indexed(keys::kBCar, carNum), 1);
  engine::prefs::Save();
  if (SnapScrolling* cars = SnapScrolling::instance) cars->UpdateScrollCar();
  CountUp(kCarsBought);
}

// Grants a stage the way BuyFreeCar grants a car, except that it adds nothing to the achievement
// for bought stages.
void Menu::BuyStageAd(int k) {
  if (StageScrolling* stages = StageScrolling::instance;
      stages && k >= 0 && k < static_cast<int>(stages->bStage.size()))
    stages->bStage[static_cast<size_t>(k)] = true;
  engine::prefs::SetInt(keys::Indexed(keys::kBStage, k), 1);
  engine::prefs::Save();
  if (StageScrolling* stages = StageScrolling::instance) stages->UpdateScrollStage();
}

// Only asks for the video; the drive does not start here. The reward kind is set before the
// request, as in BuyCar.
void Menu::TestDrive() {
  NetAdapter::state = kTestDriveReward;
  if (NetAdapter* ads = NetAdapter::instance) ads->ShowRewarded();
}

// Boosters.

bool Menu::Armed(int booster) const {
  // The arrow image itself holds the choice: SelectBoost enables it, and StartGame and
  // StartBoostGame read it back through here. A missing arrow counts as not armed.
  const engine::ui::Image* arrow = boostArrow[static_cast<size_t>(booster)].Get();
  return arrow && arrow->Enabled();
}

void Menu::OpenBoosterWin(bool open) {
  // A car still to buy is offered first: boosters are for a car that can start.
  const int car = SelectedCar();
  if (!CarOwned(car)) {
    if (SnapScrolling* cars = SnapScrolling::instance;
        cars && car < static_cast<int>(cars->pushCar.size()))
      if (PushCar* card = cars->pushCar[static_cast<size_t>(car)].Get()) card->OpenCar(car);
    return;
  }
  Click();
  if (!open) {
    if (menuScreen) menuScreen->Play("BoostersOff");
    // StartGame tests boostStart and StartBoostGame tests isBooster. Clearing both means that an
    // arrow still lit after closing arms nothing.
    boostStart = isBooster = false;
    return;
  }
  if (menuScreen) menuScreen->Play("BoostersMode");
  if (engine::ui::Text* mode = currentMode.Get()) {
    const engine::ui::Text* stage = curStageName.Get();
    mode->SetText(isTrial ? Caption(trialModeText) : stage ? stage->String() : std::string());
  }
  boostStart = isBooster = true;
}

// Turns every button and arrow back to normal before lighting the chosen one, which is what keeps
// a single booster armed. An index outside the three buttons changes nothing.
void Menu::SelectBoost(int but) {
  if (but < 0 || but >= static_cast<int>(boostButton.size())) return;
  Click();
  for (size_t i = 0; i < boostButton.size(); ++i) {
    Look(boostButton[i], kNormalBoost);
    if (engine::ui::Image* arrow = boostArrow[i].Get()) arrow->SetEnabled(false);
  }
  Show(boostImgs, false);
  if (engine::ui::Image* arrow = boostArrow[static_cast<size_t>(but)].Get())
    arrow->SetEnabled(true);
  Look(boostButton[static_cast<size_t>(but)], kSelectedBoost);
  Look(boostStartBut, kReadyBoost);
  // Buttons count from 0 and this id from 1, so button 1 stores 2.
  ApplovinManager::boosterID = but + 1;
}

// Works only while the booster window has set isBooster. boostStart is raised again before the ad
// because LoadMenu clears it after a run while isBooster stays set.
void Menu::StartBoostGame() {
  if (!isBooster) return;
  if (Armed(0) || Armed(1) || Armed(2)) {
    // The ad's grant starts the run, and the start turns the armed arrow into the booster.
    boostStart = true;
    NetAdapter::state = kBoosterRunReward;
    if (NetAdapter* ads = NetAdapter::instance) ads->ShowRewarded();
    return;
  }
  // With no booster armed there is no ad and no run, only the clip.
  Click();
  if (menuScreen) menuScreen->Play("SelectBooster");
}
