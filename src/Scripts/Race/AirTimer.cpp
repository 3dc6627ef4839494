/*
 * Runs a small state machine over the shared ground flag once a frame: no banner, the first offer,
 * the climbing offer, then back to none when a landing hands airCoins to Resources. OnStart
 * borrows the texts and the banner animation from CarManager. The run clock and the end flags are
 * static, so they outlive the component and ResetRun has to clear them between runs. Once
 * isGameOver is seen, one last step hides the banner and stopGame holds everything still until
 * that reset.
 */
#include "Scripts/Race/AirTimer.h"

#include <algorithm>
#include <string>

#include "Localization/Localization.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Progress/AchievManager.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Vehicle/CarController.h"
#include "platform/scene/Time.h"

void AirTimer::OnCreate() {
  if (!instance) instance = this;
  airTime1 = engine::Locales::Array("run.airTime1");
  airTime2 = engine::Locales::Array("run.airTime2");
  airTime3 = engine::Locales::Array("run.airTime3");
}

void AirTimer::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AirTimer::OnStart() {
  if (CarManager* cars = CarManager::instance) {
    airText = cars->airText;
    airCoinsText = cars->airRewardText;
    airTimeAnima = cars->air;
  }
}

void AirTimer::OnFrame() { Step(engine::Time::delta); }

void AirTimer::ResetRun() {
  fly = false;
  airTime = 0.0f;
  stateAirTime = 0;
  airCoinsTime = 0.0f;
  airCoins = 0;
  startTime = 0.0f;
  airTimeCount = 0;
  isGameOver = false;
  stopGame = false;
}

void AirTimer::Step(float dt) {
  if (stopGame) return;
  // A run that ends in mid-air pays nothing: this return comes before the landing branch, so the
  // open offer goes with the banner.
  if (isGameOver) {
    Play(kHideClip);
    stopGame = true;
    return;
  }
  if (ground && fly) {
    fly = false;
    CarController::countRot = 0;
  }
  if (!ground && !fly) fly = true;
  startTime += dt;

  if (ground || startTime <= kSettleTime) {
    // Past the settle time this branch is reached only on the ground, so an open offer is paid
    // here, and once, because the state drops to 0 with it.
    if (startTime > kSettleTime && (stateAirTime == 1 || stateAirTime == 2)) {
      airCoinsTime = 0.0f;
      airTime = 0.0f;
      Play(kHideClip);
      stateAirTime = 0;
      if (Resources::instance) Resources::instance->ChangeMoney(airCoins);
    }
    return;
  }

  airTime += dt;
  if (airTime > kBannerAfter && stateAirTime == 0) {
    Play(kShowClip);
    airCoins = kFirstOffer;
    stateAirTime = 1;
    ShowTexts(airTime1);
    ++airTimeCount;
  }
  if (airTime > kClimbAfter) {
    if (stateAirTime == 1) {
      Play(kIdleClip);
      stateAirTime = 2;
    }
    AddBonus(dt);
  }
  for (size_t i = 0; i < kAchievSeconds.size(); ++i) {
    const int needed = i == 0 ? 1 : 2;  // the first step counts on the first offer already
    if (airTime >= kAchievSeconds[i] && stateAirTime == needed && !airAchiev[i]) {
      AchievManager::Check(kAirAchiev, static_cast<int>(kAchievSeconds[i]));
      airAchiev[i] = true;
    }
  }
}

void AirTimer::AddBonus(float dt) {
  constexpr int kLast = kBonusCount - 1;
  if (static_cast<int>(airCoinsTime) > kLast - 1) return;
  airCoinsTime += kClimbRate * dt;
  // A long frame may jump past the table's end: the offer stops at its top.
  const int index = std::min(static_cast<int>(airCoinsTime), kLast);
  airCoins = bonus[index];
  if (index >= kInsaneFrom) {
    ShowTexts(airTime3);
  } else if (index >= kBigFrom) {
    ShowTexts(airTime2);
  } else if (engine::ui::Text* amount = airCoinsText.Get()) {
    amount->SetText("+" + std::to_string(airCoins));
  }
}

void AirTimer::ShowTexts(const engine::LocalizedText& title) {
  const int l = std::clamp(Localization::currentLanguage, 0, engine::Locales::kCount - 1);
  if (engine::ui::Text* text = airText.Get()) text->SetText(title[l]);
  if (engine::ui::Text* amount = airCoinsText.Get())
    amount->SetText("+" + std::to_string(airCoins));
}

void AirTimer::Play(const char* clip) {
  if (engine::Animation* anima = airTimeAnima.Get()) anima->Play(clip);
}
