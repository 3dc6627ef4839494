// How a trial ends: the win at the finish line with its cup, stars and record, the loss with
// what a retry costs, and the store of every trial's best time.

#include <algorithm>
#include <string>

#include "Scripts/FrontEnd/SnapScrolling.h"
#include "Scripts/FrontEnd/TrialScrolling.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Progress/AchievManager.h"
#include "Scripts/Progress/LeaderBoard.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Race/RaceUi.h"
#include "Scripts/Trials/Fuel.h"
#include "Scripts/Trials/TrialClock.h"
#include "Scripts/Vehicle/CarController.h"
#include "platform/scene/Time.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Image.h"

namespace prefs = engine::prefs;

namespace {
constexpr int kTrialAchiev = 25, kQuickAchiev = 28;
const char* kFinishClip = "FinishLevel";
const char* kDefeatClip = "DefeteLevel";

int TrialIndex() { return TrialScrolling::selectedStageID; }

}  // namespace

// Fills both the manager's own arrays and recTime. GameOver changes one entry of recTime and sends
// the whole of it to the board, so the other entries must already hold the stored records. The
// count is capped at kTrials to stay inside the arrays.
void GameManager::LoadRecord() {
  const int n =
      TrialScrolling::instance ? TrialScrolling::instance->stageCount : RecordTime::kTrials;
  for (int k = 0; k < std::min(n, RecordTime::kTrials); ++k) {
    const size_t i = static_cast<size_t>(k);
    timeRecord[i] = prefs::GetFloat(keys::Indexed(keys::kTrialRecord, k));
    carRecord[i] = prefs::GetInt(keys::Indexed(keys::kTrialCarRecord, k));
    recTime.timeRecord[i] = timeRecord[i];
    recTime.carRecord[i] = carRecord[i];
  }
}

// The clock runs only between the start of the trial and its result. Both endings set
// isShowResult, which freezes trialTime at the value they show.
void GameManager::StepTrialClock() {
  if (isShowResult || !CarManager::isStartTrial) return;
  trialTime += engine::Time::delta;
  race::SetText(trialTimeText, trials::ClockText(trialTime));
}

// The win. Setting isVictory and isShowResult stops the clock and makes a later DefeateLevel
// return at once. The reward and the record follow the panel and depend on what the preferences
// held before this run.
void GameManager::GameOver() {
  CountResult();
  ResultBanner();
  for (const ObjectRef& c : confetti) race::Show(c, true);
  isVictory = true;
  isShowResult = true;
  race::Show(trialCup, true);
  for (auto* image : {&trialCupImg, &trialFlagImg})
    if (engine::ui::Image* i = image->Get()) i->SetEnabled(true);
  race::Show(cheering, true);
  const int i = TrialIndex();
  const int l = Language();
  race::SetText(levelCompleteText,
                levelComplete1[l] + " " + std::to_string(i + 1) + " " + complete[l]);
  race::SetText(timeText, time[l] + ": " + trials::ClockText(trialTime));
  SetTrialResult(true);
  StopFuelWarning();
  race::Play(gameOverAnima, kFinishClip);
  BringCarToRest();
  ClearRunCounters();

  const std::string recordKey = keys::Indexed(keys::kTrialRecord, i);
  // Has to be read before the record is written below, since writing creates the key. That is how
  // the card's coins and gems are paid for the first win only.
  const bool first = !prefs::HasKey(recordKey);
  if (first)
    if (const TrialComponent* card = TrialScrolling::Current())
      if (Resources* wallet = Resources::instance) {
        wallet->ChangeMoney(card->coinReward);
        wallet->ChangeGem(card->gemReward);
      }
  // A first win is stored whatever its time; after that only a strictly shorter time replaces the
  // record, and an equal one leaves the old time and car in place.
  if (first || trialTime < prefs::GetFloat(recordKey)) {
    // Cars are stored counting from 1, so the first car, with ID 0, is written as 1.
    const int car = SnapScrolling::selectedCarID + 1;
    // The board is updated only for a player with a name and an index inside the arrays. The local
    // record below is stored in either case.
    if (prefs::HasKey(keys::kPlayerName) && i >= 0 && i < RecordTime::kTrials) {
      recTime.timeRecord[static_cast<size_t>(i)] = trialTime;
      recTime.carRecord[static_cast<size_t>(i)] = car;
      if (LeaderBoard* board = lb.Get()) board->SaveTimeRecord(recTime);
    }
    prefs::SetFloat(recordKey, trialTime);
    prefs::SetInt(keys::Indexed(keys::kTrialCarRecord, i), car);
    prefs::Save();
  }
  // Fractions are cut off before the limits are compared: 149.9 becomes 149 and passes 3, while
  // 150.0 passes 2. At 300 or more nothing is reported.
  const int whole = static_cast<int>(trialTime);
  if (whole < 150)
    AchievManager::Check(kQuickAchiev, 3);
  else if (whole < 250)
    AchievManager::Check(kQuickAchiev, 2);
  else if (whole < 300)
    AchievManager::Check(kQuickAchiev, 1);
  AchievManager::Check(kTrialAchiev, i + 1);
}

// Shows the loss under the given title. No record or reward is touched here; the panel shows the
// fuel figures that SetTrialResult(false) fills in.
void GameManager::DefeateLevel(const std::string& title) {
  // A run has one result: a loss after the win, or while the run is being left, is nothing.
  if (isVictory || isShowResult || gameOver) return;
  ResultBanner();
  for (const ObjectRef& c : confetti) race::Show(c, false);
  CountResult();
  isShowResult = true;
  for (const ObjectRef& star : trialStar) race::Show(star, false);
  race::Show(trialCup, false);
  for (auto* image : {&trialCupImg, &trialFlagImg})
    if (engine::ui::Image* i = image->Get()) i->SetEnabled(false);
  if (CarManager* cars = carManager.Get())
    if (CarController* car = cars->currentCar.Get()) car->isRot = true;
  race::SetText(levelCompleteText, title);
  race::SetText(timeText, time[Language()] + ": " + trials::ClockText(trialTime));
  SetTrialResult(false);
  StopFuelWarning();
  race::Play(gameOverAnima, kDefeatClip);
  BringCarToRest();
  ClearRunCounters();
}

// Fills the half of the panel that depends on the outcome: cup and stars for a win, the fuel
// needed and the fuel left for a loss.
void GameManager::SetTrialResult(bool win) {
  const int i = TrialIndex();
  if (win) {
    if (i >= 0 && i < RecordTime::kTrials)
      if (engine::ui::Image* cup = trialCupImg.Get())
        cup->SetSprite(trialCupSprite[static_cast<size_t>(i / 5)]);
    // All stars are hidden first, as an earlier result may have left more of them showing than
    // this one earns.
    for (const ObjectRef& star : trialStar) race::Show(star, false);
    if (i >= 0 && i < RecordTime::kTrials)
      for (int s = 0; s <= i % 5; ++s) race::Show(trialStar[static_cast<size_t>(s)], true);
    return;
  }
  // With no current card, needFuel keeps its previous value and that value is shown.
  if (const TrialComponent* card = TrialScrolling::Current()) needFuel = card->needFeul;
  race::SetText(needFuelText, std::to_string(needFuel));
  race::SetText(currentFuelText, std::to_string(Fuel::instance ? Fuel::instance->currentFuel : 0));
}
