// The mission runner: the intro with its title and the tap to begin, the one result of a
// mission with its panel, jingle and bonus, the finale, and leaving a mission.

#include "Scripts/Scenario/MissionGame.h"

#include <algorithm>
#include <cmath>

#include "Localization/Localization.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Profile/Sound.h"
#include "Scripts/Race/AirTimer.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Race/RaceUi.h"
#include "Scripts/Scenario/BotController.h"
#include "Scripts/Scenario/Objects/MissionProps.h"
#include "Scripts/Scenario/Scenario.h"
#include "Scripts/Vehicle/CarController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Body.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Analytics.h"
#include "platform/services/Prefs.h"

namespace prefs = engine::prefs;

namespace {
// Story chapters and the stages whose world they are driven in.
constexpr int kChapterTwo = 10, kChapterThree = 20;
constexpr int kMeadow = 0, kHarbour = 1, kHighway = 7;
// These are mission numbers counted from 1, as MissionNumber gives them. The constants in
// BotController count from 0, so its race mission 17 is number 18 here, and 17 here is the speed
// mission.
constexpr int kRaceMission = 18;
constexpr int kNitroMission = 9, kSpeedMission = 17;
}  // namespace

// The first instance created stays the shared one, and OnDestroy clears the pointer only if it is
// its own.
void MissionGame::OnCreate() {
  if (!instance) instance = this;
}

void MissionGame::OnDestroy() {
  if (instance == this) instance = nullptr;
  // This flag is static and OnFrame will no longer refresh it, so it would stay set after this
  // object is gone.
  GameManager::missionPause = false;
}

// The result indexes the localized texts directly, so an out-of-range setting is pulled back to a
// valid language.
int MissionGame::Language() const {
  return std::clamp(Localization::currentLanguage, 0, engine::Locales::kCount - 1);
}

// Turns the story's zero-based position into a number from 1. Without a story the answer is 1.
int MissionGame::MissionNumber() const {
  const Scenario* story = Scenario::instance;
  return (story ? story->currentMission : 0) + 1;
}

// Takes the zero-based index, not the mission number: 0 to 9 give stage 0, 10 to 19 give stage 1,
// and 20 upwards give stage 7. Mission number 10 has index 9 and so still belongs to the first
// chapter.
int MissionGame::ChapterStage(int missionIndex) {
  if (missionIndex < kChapterTwo) return kMeadow;
  if (missionIndex < kChapterThree) return kHarbour;
  return kHighway;
}

void MissionGame::OnFrame() {
  // The mission holds the game while it waits for a tap; the race's own pause holds it too.
  GameManager::missionPause = isPause;
  const GameManager* race = GameManager::instance;
  // The time scale is written anew each frame from the two pause flags, so a value set elsewhere
  // lasts only until the next frame. To hold the game, set a flag.
  engine::Time::timeScale = (isPause || (race && race->isPause)) ? 0.0f : 1.0f;
  if (!missionStart) return;
  if (const CarManager* cars = carManager.Get())
    playerPosition = static_cast<int>(std::trunc(cars->curDistance));
  MakeMission(MissionNumber());
}

// Opens the intro. Goal checks stay off until missionStart is set again, by the tap in
// CloseMissionUI or by the first step of the tutorial. The car manager and the player's position
// are filled in before StartMakeMission.
void MissionGame::MissionStart() {
  const int n = MissionNumber();
  missionStart = false;
  race::Show(missionUI, true);
  race::Show(missionWin, true);
  race::Show(closePanelBut, true);
  scenario = Scenario::instance;
  const size_t l = static_cast<size_t>(Language());
  if (engine::ui::Text* t = missionName.Get()) {
    t->object().SetActive(true);
    t->SetText(missionNameText[l] + " " + std::to_string(n));
  }
  if (engine::ui::Text* t = missionShort.Get()) {
    t->object().SetActive(true);
    const Scenario* story = scenario.Get();
    const Mission* m = story ? story->Current() : nullptr;
    t->SetText(m ? m->descriptionShort[l] : std::string());
  }
  race::Play(missionAnima, kMissionShow);
  carManager = CarManager::instance;
  // A restart clears the result, so MissionCompleted can act again, but leaves missionWon alone.
  missionStop = false;
  if (const CarManager* cars = carManager.Get())
    playerPosition = static_cast<int>(std::trunc(cars->curDistance));
  race::Show(playerSlider, false);
  StartMakeMission(n);
  tapReady_ = false;
  // A prompt still pending from an earlier start is dropped, so only one can fire.
  CancelInvoke("GetTapText");
  Invoke("GetTapText", kTapAfter, [this] {
    // OnFrame does not check goals before the tap, so one check runs here just before the game is
    // held.
    MakeMission(MissionNumber());
    PromptTap();
    isPause = true;
  });
}

// One button with two jobs. Once there is a result it leaves the run; before that it answers the
// tap prompt and starts the mission. The first mission differs: with tutStep 0 the tap brings up
// the gas hint and keeps the game held, and Tutorial(1) then does the starting.
void MissionGame::CloseMissionUI() {
  const int c = MissionNumber() - 1;
  if (missionStop) {
    race::Show(closePanelBut, false);
    race::Show(rewButton, false);
    race::Show(misFinish, false);
    race::Show(tapTextDone, false);
    // missionStop is left set here, because LeaveRun uses it to tell a finished mission from one
    // that was abandoned.
    if (GameManager* race = gameManager.Get()) race->ExitGame();
    return;
  }
  // Before the prompt there is nothing to let go of: the title is still settling.
  if (!tapReady_) return;
  race::Show(closePanelBut, false);
  if (tutStep != 1) isPause = false;
  if (c != 0 || tutStep > 1) {
    race::Show(missionUI, false);
    // `c` counts from 0, hence the minus one. The rivals were left standing by
    // BotController::OnStart and are released here, at the tap.
    if (c == kRaceMission - 1) {
      std::vector<BotController*> bots;
      scene().Root().GetAllInChildren<BotController>(bots);
      // The list is rebuilt at each start so that it holds the bots now in the scene and none from
      // an earlier attempt.
      bc.clear();
      for (size_t i = 0; i < bots.size(); ++i) {
        bots[i]->startBot = true;
        bc.emplace_back(*bots[i]);
        if (i < raceSlider.size())
          if (engine::ui::Image* bar = raceSlider[i].Get())
            bar->SetFill(static_cast<float>(bots[i]->object().Position().x / 840.0));
      }
    }
    if (c == 0 && tutStep > 1) Tutorial(tutStep + 1);
    missionStart = true;
    if (engine::ui::Text* t = missionName.Get()) t->object().SetActive(false);
    if (engine::ui::Text* t = missionShort.Get()) t->object().SetActive(false);
  } else if (tutStep == 0) {
    if (engine::ui::Text* t = missionName.Get()) t->object().SetActive(false);
    if (engine::ui::Text* t = missionShort.Get()) t->object().SetActive(false);
    for (const ObjectRef& hint : gasT) race::Show(hint, true);
    race::Show(tapText, false);
    isPause = true;
  }
  race::Show(tapText, false);
  tapReady_ = false;
}

void MissionGame::HintVolume(float v) {
  const CarManager* cars = carManager.Get();
  const CarController* car = cars ? cars->currentCar.Get() : nullptr;
  if (car)
    if (engine::AudioSource* engineSound = car->carSound.Get()) engineSound->SetVolume(v);
}

// Ends hint number k: hides its pictures, lets the game go on and sets the engine sound back to
// full volume. A number outside 1 to 5 hides nothing but still does the other two.
void MissionGame::Tutorial(int k) {
  isPause = false;
  auto hide = [](auto& list) {
    for (const ObjectRef& o : list) race::Show(o, false);
  };
  switch (k) {
    case 1:
      hide(gasT);
      race::Show(missionUI, false);
      // Only the first step starts the goal checks, because the first tap of mission one returns
      // without setting missionStart.
      missionStart = true;
      break;
    case 2:
      hide(brakeT);
      race::Show(missionUI, false);
      break;
    case 3:
      hide(coinsT);
      race::Show(missionUI, false);
      break;
    case 4:
      hide(fuelT);
      race::Show(missionUI, false);
      break;
    case 5:
      hide(gemT);
      race::Show(missionUI, false);
      break;
    default: break;
  }
  HintVolume(1.0f);
}

// Marks the cats in the scene whose number is the current one, lights the matching icon if there
// is one and hides the pick-up button. countCat goes up once per call, however many cats match.
void MissionGame::SetCat() {
  std::vector<CatAn*> cats;
  scene().Root().GetAllInChildren<CatAn>(cats);
  for (CatAn* cat : cats) {
    if (cat->catNum != CatAn::currentCatNum) continue;
    race::Show(cat->catSprite, true);
    cat->catSet = true;
  }
  const int at = CatAn::currentCatNum;
  if (at >= 0 && at < static_cast<int>(catIconUI.size()))
    race::Show(catIconUI[static_cast<size_t>(at)], true);
  race::Show(missionSceneObj[0], false);
  ++countCat;
}

// Cancels the repeating check of a mission by name, so a check must be started under the same
// constant that is used here. Missions not listed have nothing to cancel.
void MissionGame::StopRepeatingCheck(int num) {
  switch (num) {
    case 3: CancelInvoke(kShowTractor); break;
    case 13: CancelInvoke(kShowDistance); break;
    case 16: CancelInvoke(kShowMilkDistance); break;
    case 17: CancelInvoke(kShowSpeed); break;
    case 21: CancelInvoke(kShowPolice); break;
    default: break;
  }
  if (num == kNitroMission) race::Show(boostT, false);
}

// Gives the mission its result. The guard on missionStop makes later calls do nothing until
// MissionStart clears it. A won finale takes its own path with the end screen; a lost finale gets
// the ordinary panel like other missions.
void MissionGame::MissionCompleted(bool ok) {
  if (missionStop) return;
  const int n = MissionNumber();
  const size_t l = static_cast<size_t>(Language());
  StartRoutine(GetSound(ok));
  StopRepeatingCheck(n);
  if (n == kSpeedMission) {
    isLowSpeed = false;
    startTimer = 0.0f;
    race::Show(missionObj[2], false);
  }
  race::SetText(missionDone, ok ? missionDoneText[l] : missionFailText[l]);
  // Badges and jingles are stored with the win at 0 and the loss at 1.
  if (engine::ui::Image* badge = misStatusImg.Get()) badge->SetSprite(misStatus[ok ? 0 : 1]);
  race::SetText(distanceText, std::to_string(playerPosition) + " м");
  if (const Resources* wallet = Resources::instance) {
    race::SetText(moneyText, std::to_string(wallet->coinCount));
    race::SetText(gemText, std::to_string(wallet->gemCount));
  }
  missionStart = false;
  GameManager* race = gameManager.Get();
  CarManager* cars = carManager.Get();
  CarController* car = cars ? cars->currentCar.Get() : nullptr;
  const bool finale = ok && n == kFinale;
  if (!finale) {
    if (race) race::Play(race->gameOverAnima, kMisDone);
    race::Show(tapTextDone, true);
    race::Show(missionUI, true);
    race::Show(misFinish, true);
    race::Show(rewButton, true);
    race::Show(closePanelBut, true);
    if (engine::ui::Text* t = missionName.Get()) t->object().SetActive(false);
    if (engine::ui::Text* t = missionShort.Get()) t->object().SetActive(false);
    race::Show(tapText, false);
    // Heavy damping brings the car to rest, but not in the won finale, where this whole block is
    // skipped.
    if (car)
      if (engine::Body* body = car->rb.Get()) body->SetLinearDamping(GameManager::kRestDamping);
  }
  // Set for the finale too: CloseMissions later calls CloseMissionUI, which leaves the run only
  // when there is a result.
  missionStop = true;
  // A win stays won through a restart: the story moves on when the run is left.
  missionWon = missionWon || ok;
  if (car) {
    car->idlePitch = 0.0f;
    car->isRot = true;
  }
  if (race) {
    race->lowFuel = false;
    // The clip is stopped only if it is the fuel warning that is playing, so another clip on the
    // same animation is left to finish.
    if (engine::Animation* clips = race->winControl.Get())
      if (clips->IsPlaying(GameManager::kFuelEndClip)) clips->Stop();
    // With this set, the race's own DefeateLevel returns at once, so the run cannot get a second
    // result from there.
    race->isShowResult = true;
    race::Show(race->airUI, false);
    race::Show(race->fuelEnd, false);
  }
  // These counters are static and outlive the run, so without the reset they would carry over into
  // the next one.
  AirTimer::airTimeCount = 0;
  AirTimer::startTime = 0.0f;
  AirTimer::isGameOver = true;
  CarController::flipCount = 0;
  CarController::backFlipCount = 0;
  // A won mission opens the next one at once, so that quitting the game on the result panel
  // keeps the win; the story moves on in this launch when the run is left.
  if (ok) {
    const Scenario* story = Scenario::instance;
    const int last = story ? static_cast<int>(story->mission.size()) - 1 : 0;
    // Only the stored position moves here. In a story of 23 missions, a win at index 5 stores 6,
    // while a win at the last index, 22, stores nothing. A replay of the run still sees the old
    // currentMission.
    if (story && story->currentMission < last) {
      prefs::SetInt(keys::kMission, story->currentMission + 1);
      prefs::Save();
    }
  }
  if (finale) {
    // The finale's car is the player's the moment the parade crosses the line.
    if (Menu* launcher = Menu::instance) launcher->UnlockStory(kFinale);
    if (race) race::Play(race->gameOverAnima, kScenarioDone);
    StartRoutine(ShowScenarioFinish());
  }
  if (race) race->ShowBonusMis();
  engine::analytics::Event((ok ? "MissionComplete " : "MissionFail ") + std::to_string(n));
}

// Waits a little longer before the losing jingle than before the winning one. With no story,
// source or clip the result is simply silent.
engine::Routine MissionGame::GetSound(bool ok) {
  co_await engine::Seconds(ok ? kWinJingle : kLoseJingle);
  const Scenario* story = Scenario::instance;
  engine::AudioSource* source = story ? story->audioSource.Get() : nullptr;
  if (source && audioClip[ok ? 0 : 1]) source->PlayOneShot(audioClip[ok ? 0 : 1]);
}

engine::Routine MissionGame::ShowScenarioFinish() {
  co_await engine::Seconds(kFinaleScreen);
  race::Show(finishWin, true);
  race::Play(finishAnima, kEndScreen);
}

// Starts the way out of the story. CloseMissions waits 2 s, stores the end of the story and leaves
// the run; CloseAll waits another 0.5 s and hides the end screen. Sound::closeMission stays true
// until that last step.
void MissionGame::CloseScenario() {
  Sound::closeMission = true;
  race::Play(finishAnima, kContinueScreen);
  StartRoutine(CloseMissions());
}

engine::Routine MissionGame::CloseMissions() {
  co_await engine::Seconds(kCloseStory);
  // Stored before the run is left, so the finished story is already on record when ExitGame is
  // called.
  prefs::SetInt(keys::kScenario, 1);
  prefs::Save();
  if (Scenario* story = Scenario::instance) race::Show(story->startMissionBut, false);
  CloseMissionUI();
  StartRoutine(CloseAll());
}

engine::Routine MissionGame::CloseAll() {
  co_await engine::Seconds(kCloseAll);
  Sound::closeMission = false;
  if (Sound* music = Sound::instance)
    if (engine::AudioSource* end = music->endMusic.Get()) end->Stop();
  // The end screen is hidden last, so it stays up while the run behind it is being left.
  race::Show(finishWin, false);
}

// Clears one attempt away: checks, panels, hints, the prompt and the pause. missionStop and
// missionWon are not touched, since MissionStart clears the first and LeaveRun uses both.
void MissionGame::CancelGame() {
  // Cleared first so that OnFrame makes no more goal checks on an attempt that is being taken
  // down.
  missionStart = false;
  StopRepeatingCheck(MissionNumber());
  // Lets go of the tracked object so that the next attempt does not follow the one from this run.
  missionObj[0] = nullptr;
  HidePanels();
  race::Show(playerSlider, false);
  race::Show(missionUI, false);
  // Nothing of this attempt may hold the next one: no pending prompt, no held game.
  CancelInvoke("GetTapText");
  tapReady_ = false;
  isPause = false;
  GameManager::missionPause = false;
  // The hint arrays have three different sizes, and a braced list needs a single type, so they are
  // hidden in three loops.
  for (auto* list : {&gasT, &brakeT})
    for (const ObjectRef& o : *list) race::Show(o, false);
  for (auto* list : {&coinsT, &gemT})
    for (const ObjectRef& o : *list) race::Show(o, false);
  for (const ObjectRef& o : fuelT) race::Show(o, false);
  race::Show(tapText, false);
  race::Show(misFinish, false);
  race::Show(rewButton, false);
  race::Show(tapTextDone, false);
  race::Show(missionSceneObj[0], false);
}

bool MissionGame::LeaveRun() {
  race::Show(missionWin, false);
  // A win counts even if the run was restarted afterwards and left halfway: the story advances,
  // yet with missionStop false the method returns false and the player goes to the menu.
  if (missionWon)
    if (Scenario* story = Scenario::instance) story->Advance();
  // Cleared after use so that one win moves the story on only once.
  missionWon = false;
  Sound* music = Sound::instance;
  if (!missionStop) {
    Menu::isMission = false;
    if (music) music->SetMusic(Sound::kMenuAfterMission);
    return false;
  }
  if (music) music->SetMusic(Sound::kBackToStory);
  missionStop = false;
  return true;
}
