// The run's lifecycle: set-up, pause, restart, exit and the way back to the menu.

#include "Scripts/Race/GameManager.h"

#include <exception>

#include "Scripts/Profile/Sound.h"
#include "Scripts/Progress/Achievements.h"
#include "Scripts/Tasks/Tasks.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Random.h"
#include "platform/services/Log.h"

#include <algorithm>

#include "Localization/Localization.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/FrontEnd/StageScrolling.h"
#include "Scripts/FrontEnd/TrialScrolling.h"
#include "Scripts/Monetization/ApplovinManager.h"
#include "Scripts/Monetization/NetAdapter.h"
#include "Scripts/Parts/Follow.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/SaveLoadManager.h"
#include "Scripts/Race/AirTimer.h"
#include "Scripts/Race/CameraMoving.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Race/RaceUi.h"
#include "Scripts/Scenario/MissionGame.h"
#include "Scripts/Trials/TrialClock.h"
#include "Scripts/Vehicle/CarController.h"
#include "platform/physics/Body.h"
#include "platform/render/Vignette.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Prefs.h"

namespace prefs = engine::prefs;
using engine::Seconds;

namespace {
// The restart runs on these delays: the map goes at 0.3 s and the old car at 0.4 s, while
// RestartSequence waits 0.2 s and then 0.8 s, so about 1.0 s passes before the new run is
// unlocked.
constexpr float kRestartCarDelay = 0.4f;  ///< the old car stays until the view has faded
constexpr float kExitCarDelay = 0.5f;
constexpr float kMapDelay = 0.3f;
constexpr float kFollowParkAfter = 0.2f;
constexpr float kRestartSettle = 0.8f;  ///< after the parking, before the new run takes over
constexpr float kReturnDelay = 1.0f;
constexpr float kSecondStartDelay = 1.0f;
const glm::dvec2 kRestartFollowPoint{0.0, 4.0};

// Runs once for each restart or exit, before ShowAd reads the counter, so the ad rhythm already
// includes the current leaving. It is stored at once rather than at the end of the sequence.
void CountAd() {
  ++NetAdapter::countAd;
  prefs::SetInt(keys::kCountAd, NetAdapter::countAd);
  prefs::Save();
}
}  // namespace

GameManager::GameManager() {
  // The ladder goes far beyond what a player drives, by the step of its last two entries, so
  // a stored level never runs off its end.
  constexpr int kLadderLevels = 100;
  // The size is also the index of the next entry. With 9000 and 11000 as the last two, the step is
  // 2000: index 10 becomes 13000 and index 99, the last one added, 191000.
  while (static_cast<int>(targetDistance.size()) < kLadderLevels)
    targetDistance.push_back(TargetAt(static_cast<int>(targetDistance.size())));
}

void GameManager::OnCreate() {
  // The first manager created keeps the global pointer. OnDestroy clears it only for its owner, so
  // destroying a second manager leaves it alone.
  if (!instance) instance = this;
  if (prefs::HasKey(keys::kGameCount)) gameCount = prefs::GetInt(keys::kGameCount);
  // Each text is kept as an array over all languages and indexed with Language() when shown, so a
  // language change needs no reload here.
  auto text = [](const char* key) { return engine::Locales::Array(key); };
  distanceT = text("run.distance");
  moneyT = text("run.coins");
  gemsT = text("run.gems");
  levelComplete1 = text("run.level");
  levelComplete2 = text("run.completed");
  bonusLevel = text("run.levelBonus");
  levelText = text("run.levelNext");
  reach = text("run.reach");
  airTime = text("run.airTime1");
  flipBack = text("run.backFlip");
  flip = text("run.flip");
  bonus = text("run.bonus");
  complete = text("trial.completed");
  time = text("trial.time");
}

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// The result texts index their arrays with this value, so an out-of-range setting has to be pulled
// to the nearest valid language.
int GameManager::Language() const {
  return std::clamp(Localization::currentLanguage, 0, engine::Locales::kCount - 1);
}

// The id is used for per-stage keys and targets; the clamp keeps it within 0 to 14 whatever the
// menu has selected.
int GameManager::Stage() const {
  return std::clamp(StageScrolling::selectedStageID, 0, kStageCount - 1);
}

int GameManager::StageCount() const {
  const SaveLoadManager* saves = saveLoadManager.Get();
  return saves ? std::clamp(saves->qStage, 0, kStageCount) : kStageCount;
}

void GameManager::SetVignette(float strength) {
  if (engine::Vignette* v = postProcessor.Get()) v->strength = strength;
}

// A result screen is not a sequence: GameOver(title) leaves gameOver false, so a restart or exit
// is accepted from there. StartGame() sets leaving_ alone, while Restart and ExitGame set both
// flags.
bool GameManager::InSequence() const {
  const Menu* launcher = menu.Get();
  return leaving_ || gameOver || (launcher && launcher->IsStarting());
}

// A paused run still counts as running, since isPause is not tested. Without a wired gameObj the
// car alone decides; otherwise gameObj must be active too.
bool GameManager::IsRunning() const {
  const CarManager* cars = carManager.Get();
  if (!cars || !cars->currentCar || isShowResult || InSequence()) return false;
  const engine::Object* hud = gameObj.Get();
  return !hud || hud->ActiveInHierarchy();
}

void GameManager::InitStart() {
  const int s = Stage();
  if (SaveLoadManager* saves = saveLoadManager.Get()) {
    saves->LoadAchievs(true);
    saves->LoadStage(true);
  }
  // A new run starts clean: nothing of the last one's distance, offer, badge or pending
  // result steps may reach it.
  CancelTapContinue();
  if (CarManager* cars = carManager.Get()) {
    cars->curDistance = 0.0f;
    cars->SetDefaultUI();
  }
  if (AirTimer::instance) AirTimer::instance->ResetRun();
  race::Show(bonusBut, true);
  race::Show(bonusWin, false);

  if (!Menu::isTrial) {
    SetVignette(kRunVignette);
    SetUpTargets(s);
  }
  // The clock waits for the first press on this car; a press on the car before it is nothing.
  trialTime = 0.0f;
  CarManager::isStartTrial = false;
  // One of the two result windows is switched on and the other off, so the ending that follows
  // finds the right one. Missions share the free ride's window unless isTrial is set.
  race::Show(resultWin, !Menu::isTrial);
  race::Show(trialResultWin, Menu::isTrial);
  if (Menu::isTrial) {
    SetVignette(kTrialVignette);
    LoadRecord();
  }
  race::SetText(trialTimeText, trials::kZeroClock);
  race::Show(stageEffect3, (Menu::isMission ? CarController::LookStage() : s) == kStageEffectStage);
  // BringCarToRest sets isRot when a result comes up; the car of the new run must start with it
  // cleared.
  if (CarManager* cars = carManager.Get())
    if (CarController* car = cars->currentCar.Get()) car->isRot = false;
}

void GameManager::OnFrame() {
  // The time scale is derived anew from the two pause flags each frame, so a value written to it
  // elsewhere lasts only until the next call. To stop time, set a flag: either one is enough.
  engine::Time::timeScale = (isPause || missionPause) ? 0.0f : 1.0f;
  if (Menu::isTrial) StepTrialClock();
}

// Getting the focus back does not resume the run; the pause window stays until OpenMenu(false).
void GameManager::OnFocus(bool focused) {
  // Only a run under way pauses: in the menu there would be no window to close.
  if (focused || NetAdapter::isAd || !IsRunning()) return;
  OpenMenu(true);
}

void GameManager::OpenMenu(bool open) {
  // This blocks closing as well as opening, which is why Restart and ExitGame hide the window and
  // clear isPause themselves.
  if (isShowResult || InSequence()) return;
  if (open && !IsRunning()) return;
  race::Show(lockPanel, open);
  race::Show(pauseWin, open);
  isPause = open;
}

// These counters are static, so destroying the car does not clear them and the next run would
// start with the last one's tricks.
void GameManager::ResetRunCounters() {
  AirTimer::airTimeCount = 0;
  AirTimer::startTime = 0.0f;
  CarController::flipCount = 0;
  CarController::backFlipCount = 0;
}

void GameManager::UpdateBestDistance(int s) {
  const CarManager* cars = carManager.Get();
  if (!cars) return;
  // The fraction is dropped and only a strictly greater distance is stored: 1234.9 m counts as
  // 1234 and does not replace a record of 1234. Calling this twice for one run therefore writes
  // once.
  const int metres = static_cast<int>(cars->curDistance);
  const std::string key = keys::Indexed(keys::kRecordDistance, s);
  if (metres > prefs::GetInt(key)) {
    prefs::SetInt(key, metres);
    prefs::Save();
  }
}

// The first half works at once: it locks the manager, schedules the old car and map for removal
// and asks the launcher for a new run. RestartSequence does the rest over time and releases the
// lock. Both early returns come before any change, so a refused restart leaves the pause window as
// it was.
void GameManager::Restart() {
  if (InSequence()) return;
  // A trial's retry costs its energy again: without enough the player stays where they are.
  if (Menu::isTrial)
    if (const TrialComponent* card = TrialScrolling::Current(); card && Menu::EnergyShort(*card))
      return;
  CarManager* cars = carManager.Get();
  ApplovinManager::isRestart = true;
  if (Menu::isMission && MissionGame::instance) MissionGame::instance->CancelGame();
  isPause = false;
  // Set before anything is torn down: from here GameOver(title) ignores a late ending and
  // InSequence() turns away a second restart, exit or pause.
  gameOver = true;
  leaving_ = true;
  CountAd();
  race::Play(winControl, kTransRestart);
  race::Show(pauseWin, false);
  race::Show(lockPanel, false);
  CancelTapContinue();
  if (cars) {
    if (CarController* car = cars->currentCar.Get()) {
      car->object().SetActive(true);
      scene().Destroy(car->object(), kRestartCarDelay);
    }
    cars->isFuelFound = false;
  }
  // The map handle is read before the launcher's StartGame below, so the delayed removal is bound
  // to the old map.
  if (Menu* launcher = menu.Get()) {
    if (engine::Object* map = launcher->mapObj.Get()) scene().Destroy(*map, kMapDelay);
  }
  ReportDistance();
  if (Menu* launcher = menu.Get()) launcher->StartGame(false, false);
  ResetRunCounters();
  StartRoutine(RestartSequence());
}

// CarController::instance is looked up again after the waits, because the old car is replaced
// meanwhile: the first lookup freezes the old one, the later one serves the new.
engine::Routine GameManager::RestartSequence() {
  const int s = Stage();
  if (CarManager* cars = carManager.Get()) cars->fuels.clear();
  if (CameraMoving::instance) CameraMoving::instance->stopCam = false;
  // A mission's road is not the stage's: its distance is no record there.
  if (!Menu::isMission) UpdateBestDistance(s);
  Follow::stop = true;
  if (CarController* old = CarController::instance.Get()) {
    // With both axes and the rotation frozen, the old car stays put for the moments before it is
    // destroyed.
    if (engine::Body* body = old->rb.Get())
      body->SetConstraints(engine::kFreezePositionX | engine::kFreezePositionY |
                           engine::kFreezeRotation);
  }
  co_await Seconds(kFollowParkAfter);
  if (Follow::instance) Follow::instance->object().SetPosition(kRestartFollowPoint);
  co_await Seconds(kRestartSettle);
  if (CarController* fresh = CarController::instance.Get()) fresh->GetSoundEngine();
  // ShowAd does not wait for anything, so the steps below follow at once whether an ad was
  // requested or the closing clip played.
  ShowAd(false);
  isShowResult = false;
  if (CarManager* cars = carManager.Get()) {
    cars->SetDefaultUI();
    if (CarController* car = cars->currentCar.Get()) car->SetResParams();
  }
  race::Show(transGame, false);
  race::Show(backGrounds, true);
  race::Show(cheering, false);
  isVictory = false;
  // The lock opens only after the interface and the new car have been reset; earlier, a pause or
  // second restart could cut into the set-up.
  gameOver = false;
  leaving_ = false;
  // The mission's intro comes again over the new car.
  if (Menu::isMission && MissionGame::instance) MissionGame::instance->MissionStart();
  // The clock was set back when the new car was set up, and may be running already from the
  // first press on it: stopping it here would store the time of that moment alone.
}

// The exit goes on in ReturnSequence and then ShowAd(true). The lock taken here is released by
// BackToMenu, through ExitRace or AfterAdExit.
void GameManager::ExitGame() {
  if (InSequence()) return;
  isPause = false;
  gameOver = true;
  leaving_ = true;
  ApplovinManager::isRestart = false;
  if (Menu::isMission)
    if (MissionGame* runner = MissionGame::instance) {
      runner->CancelGame();
      // The trial checks further down, and those in ReturnSequence, read isTrial, so it has to
      // follow the launcher's mode before them.
      if (!runner->missionStop && Menu::instance)
        Menu::isTrial = Menu::instance->curMode == Menu::kTrials;
    }
  CountAd();
  race::Show(transPanel, false);
  race::Play(winControl, kExitGameClip);
  race::Show(pauseWin, false);
  race::Show(lockPanel, false);
  CancelTapContinue();
  if (CarManager* cars = carManager.Get()) {
    if (CarController* car = cars->currentCar.Get()) scene().Destroy(car->object(), kExitCarDelay);
    cars->isFuelFound = false;
  }
  if (Menu* launcher = menu.Get()) {
    if (engine::Object* map = launcher->mapObj.Get()) scene().Destroy(*map, kMapDelay);
  }
  ResetRunCounters();
  if (CameraMoving::instance) CameraMoving::instance->stopCam = false;
  if (Tasks* list = Tasks::instance) list->CheckStartTasks();
  if (CarManager* cars = carManager.Get())
    if (!cars->checkTask && !Menu::isTrial) cars->CheckTaskDistance();
  if (!Menu::isTrial) {
    ReportDistance();
    if (StageScrolling* stages = StageScrolling::instance) stages->UpdateStageInfo();
  }
  if (Achievements* list = Achievements::instance) list->UpdateAchievs();
  // One exit in five sends the profile to the cloud; a failure there never stops the way back.
  if (engine::Random::Range(0, 5) == 0)
    if (SaveLoadManager* saves = saveLoadManager.Get()) {
      // An exception leaving this method would skip ReturnSequence with gameOver and leaving_
      // still set, and every later restart or exit would be refused.
      try {
        saves->SaveGameProgress();
      } catch (const std::exception& e) {
        engine::log::Warn("the cloud save did not start: {}", e.what());
      }
    }
  StartRoutine(ReturnSequence());
}

engine::Routine GameManager::ReturnSequence() {
  if (CarManager* cars = carManager.Get()) cars->fuels.clear();
  if (!Menu::isTrial && !Menu::isMission) UpdateBestDistance(Stage());
  if (NetAdapter::instance) NetAdapter::instance->HideBanner();
  // One second outlasts the removals queued by ExitGame, 0.3 s for the map and 0.5 s for the car.
  co_await Seconds(kReturnDelay);
  if (Sound* music = Sound::instance)
    if (engine::AudioSource* race = music->gameMusic.Get()) race->Stop();
  ShowAd(true);
}

// The result is never zero, so ShowAd can divide by it. On an exit at count 12 a trial gets 3 and
// a free ride 2; from 20 both get 3, and from 85 both get 4. A restart gets 2, or 3 for a trial
// from 20 on.
int GameManager::AdDivisor(bool exit, bool trial, int c) {
  if (!exit) return trial && c >= 20 ? 3 : 2;
  if (c < 10) return 2;
  if (c < 20) return trial ? 3 : 2;
  if (c < 85) return 3;
  return 4;
}

void GameManager::ShowAd(bool exit) {
  const int c = NetAdapter::countAd;
  // An ad is due when the count is a multiple of the divisor: an exit at 21 gives 21 % 3 = 0 and
  // may show one, at 22 it is skipped.
  const bool skip = c % AdDivisor(exit, Menu::isTrial, c) != 0 || NetAdapter::noAd;
  if (exit) {
    // A player who watched the bonus ad on this result screen is spared a second ad on the way
    // out.
    if (skip || (isShowResult && isShownReward) || !NetAdapter::instance) {
      ExitRace();
    } else {
      NetAdapter::instance->ShowInterstitial();
    }
    return;
  }
  if (skip || !NetAdapter::instance) {
    race::Play(winControl, kStopRestart);
  } else {
    NetAdapter::instance->ShowInterstitial();
  }
}

// Shared by both ways out. Clearing gameOver and leaving_ ends the lock that ExitGame took.
void GameManager::BackToMenu() {
  gameOver = false;
  leaving_ = false;
  race::Show(cheering, false);
  race::Show(backGrounds, false);
  isVictory = false;
  CarManager::isStartTrial = false;
  race::SetText(trialTimeText, trials::kZeroClock);
  isShowResult = false;
}

// The way out without an interstitial; only here can the order window open, and it is opened
// before the menu loads.
void GameManager::ExitRace() {
  isShownReward = false;
  BackToMenu();
  if (Menu* launcher = menu.Get(); launcher && !launcher->ruStore && Menu::OrderDue(gameCount))
    launcher->OpenOrderWin(gameCount);
  LeaveToMenu();
}

void GameManager::LeaveToMenu() {
  // A mission with a result goes back to the story; any other run to the main menu.
  const bool story = Menu::isMission && MissionGame::instance && MissionGame::instance->LeaveRun();
  // LeaveRun has already been called by now, so isMission is read afresh while story keeps its
  // answer. The menu theme starts only when both are false.
  if (!Menu::isMission && !story)
    if (Sound* music = Sound::instance) music->SetMusic(Sound::kMenuTheme);
  Menu* launcher = menu.Get();
  if (!launcher) return;
  launcher->LoadMenu();
  if (story) launcher->ShowStory(true);
}

// The counterpart of ExitRace for an exit that showed an interstitial: it also puts the vignette,
// the follow point and the car interface back to their defaults.
void GameManager::AfterAdExit() {
  SetVignette(kRunVignette);
  if (Follow::instance) Follow::instance->object().SetPosition({0.0, 0.0});
  if (CarManager* cars = carManager.Get()) cars->SetDefaultUI();
  BackToMenu();
  LeaveToMenu();
}

void GameManager::StartGame() {
  if (InSequence()) return;
  leaving_ = true;
  StartRoutine(SecondStart());
}

engine::Routine GameManager::SecondStart() {
  co_await Seconds(kSecondStartDelay);
  // No wait follows, so the map and the interface switch are done in one go after the lock opens.
  // An empty template list just builds no map.
  leaving_ = false;
  if (!stage.empty()) {
    if (engine::Object* map = engine::Templates::Instantiate(stage[0], scene().Root()))
      map->SetPosition(object().Position());
  }
  race::Show(menuUI, false);
  race::Show(carObj, true);
  // IsRunning() tests this object, so the run cannot count as running before it is active.
  race::Show(gameObj, true);
}
