// The run launcher: from the menu's choices to a running level, and back to the menu.

#include <algorithm>
#include <cmath>

#include "Localization/Localization.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/FrontEnd/SnapScrolling.h"
#include "Scripts/FrontEnd/StageScrolling.h"
#include "Scripts/FrontEnd/TrialScrolling.h"
#include "Scripts/Monetization/NetAdapter.h"
#include "Scripts/Parts/Follow.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Profile/Sound.h"
#include "Scripts/Race/CameraMoving.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Race/RaceUi.h"
#include "Scripts/Scenario/MissionGame.h"
#include "Scripts/Scenario/Scenario.h"
#include "Scripts/Trials/Fuel.h"
#include "Scripts/Vehicle/CarController.h"
#include "Scripts/Vehicle/Head.h"
#include "Scripts/World/Coin.h"
#include "Scripts/World/Stage.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Time.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"

namespace {
constexpr float kRunLens = 5.5f;  // the camera's lens when a run begins
}  // namespace

// Car 0 needs no saved flag; any other car needs the value 1 that BuyCar and BuyFreeCar write.
bool Menu::CarOwned(int car) {
  return car == 0 || engine::prefs::GetInt(keys::Indexed(keys::kBCar, car)) == 1;
}

bool Menu::StageOwned(int stage) {
  return stage == 0 || engine::prefs::GetInt(keys::Indexed(keys::kBStage, stage)) == 1;
}

// Equal energy is enough: a trial that needs 5 with 5 left is not short. Without a Fuel object the
// answer is false, so the trial is not held back.
bool Menu::EnergyShort(const TrialComponent& card) {
  const Fuel* energy = Fuel::instance;
  return !unLimitFuel && energy && card.needFeul > energy->currentFuel;
}

// Keeps the index usable while the carousel reports something outside it: -1 becomes 0 and 40
// becomes 31.
int Menu::SelectedCar() { return std::clamp(SnapScrolling::selectedCarID, 0, kCarCount - 1); }

// Raises negatives to 0 but sets no upper limit, so callers compare the result with the size of
// their own list before indexing.
int Menu::SelectedStage() { return std::max(StageScrolling::selectedStageID, 0); }

void Menu::StartMainGame() { StartGame(true, false); }

// Checks the trial, then the car, then the stage. The first failure shows its reason or offer,
// goes through Refused and returns with starting_ still false, so another start can follow. Once
// all pass, StartNewGame does the timed work. A restart passes newGame as false.
void Menu::StartGame(bool newGame, bool testDrive) {
  // One start at a time: a second tap while the map is being built would build two.
  if (isUpWin || starting_) return;
  if (!instance) instance = this;

  if (StageScrolling* stages = stageScrolling.Get()) stages->Init();
  Sound::activeMenu = false;
  // A trial that is still locked starts nothing; one the energy does not cover says so.
  if (isTrial && !isMission) {
    const TrialComponent* card = TrialScrolling::Current();
    if (!card || !card->exist) {
      Refused(newGame);
      return;
    }
    if (EnergyShort(*card)) {
      // Fuel::instance needs no check here, because EnergyShort returns true only when it exists.
      engine::log::Info("trial {} needs {} energy, {} left", card->level, card->needFeul,
                        Fuel::instance->currentFuel);
      Show(lockPanel, true);
      if (engine::Animation* clips = winControl.Get()) clips->Play("ShowNoFuel");
      Refused(newGame);
      return;
    }
  }
  // A task pop-up still up from the menu or the last run does not follow into the next.
  for (engine::Animation* popup : {taskHer.Get(), achHer.Get()})
    if (popup) popup->Play("HideTask");
  // A car or stage still to buy turns the start into its offer.
  const int car = SelectedCar();
  const int stage = SelectedStage();
  // A mission skips both ownership checks, while a test drive skips only this one and still needs
  // an owned stage.
  if (!isMission && !CarOwned(car) && !testDrive) {
    engine::log::Info("car {} is not owned: the start opens its offer", car);
    if (SnapScrolling* cars = SnapScrolling::instance;
        cars && car < static_cast<int>(cars->pushCar.size()))
      if (PushCar* card = cars->pushCar[static_cast<size_t>(car)].Get()) card->OpenCar(car);
    Refused(newGame);
    return;
  }
  if (!isMission && !StageOwned(stage)) {
    engine::log::Info("stage {} is not owned: the start opens its offer", stage);
    if (StageScrolling* stages = StageScrolling::instance;
        stages && stage < static_cast<int>(stages->pushStage.size()))
      if (PushStage* card = stages->pushStage[static_cast<size_t>(stage)].Get())
        card->OpenStage(stage + 1);
    Refused(newGame);
    return;
  }

  // The carousels stay off until StartNewGame ends, since it reads the selected stage again after
  // its first wait and a scroll in between could change the map.
  for (auto& scroll : scrollMenu)
    if (scroll) scroll->SetEnabled(false);
  // Raised before the routine is started, so a second tap during its waits is turned away at the
  // top of StartGame.
  starting_ = true;
  StartRoutine(StartNewGame(newGame));
  if (Resources* wallet = Resources::instance) {
    wallet->coinCount = 0;
    wallet->gemCount = 0;
  }

  // Boosters belong to the first run of a start from the menu; a restart drives without them.
  if (!newGame) boostStart = false;
  // All three are written on every start, so nothing carries over from the last run. With only
  // booster 1 armed, coins stay at 1 and boostFuel is true; a restart gives 1, false and false.
  Coin::doubleCoin = boostStart && Armed(0) ? 2 : 1;
  CarManager::boostFuel = boostStart && Armed(1);
  CarManager::boostSpeed = boostStart && Armed(2);
  Show(buyCarWin, false);
  if (currentMenu != kTuning) Show(lockUpPanel, false);
}

// Builds the run in three steps: clear the last result and show the loading screen, place the map
// after 0.55 s, then after another 0.1 s set the car and swap the menu for the race. The waits let
// other frames run, so starting_ has to guard the whole span.
engine::Routine Menu::StartNewGame(bool newGame) {
  Click();
  // The last result's banner goes with it, so a restarted run starts with a clear top row.
  if (engine::prefs::GetInt(keys::kNoAds) != 1)
    if (NetAdapter* ads = NetAdapter::instance) ads->HideBanner();
  if (GameManager* game = GameManager::instance) {
    game->isShowResult = false;
    race::Show(game->transGame, false);
  }
  // Only a start from the menu runs the loading bar. A restart leaves this false, so OnFrame does
  // not step the bar.
  isLoading = newGame;
  Show(loading, newGame);
  if (newGame && loadBar) loadBar->SetFill(0.0f);
  co_await engine::Seconds(kBeforeMap);

  engine::Object& root = scene().Root();
  const int stage = SelectedStage();
  std::string path;
  glm::dvec2 at{0.0, 0.0};
  if (isMission) {
    const int mission = Scenario::instance ? Scenario::instance->currentMission : 0;
    if (mission >= 0 && mission < static_cast<int>(missionText.size())) path = missionText[mission];
    Show(distantionUI[0], false);
    Show(distantionUI[1], false);
    LoadStageMods(kMissionMods);
  } else if (isTrial) {
    const int trial = std::max(TrialScrolling::selectedStageID, 0);
    if (trial < static_cast<int>(trialText.size())) path = trialText[trial];
    // Trials 0 and 1 share the first position and all later ones use the second.
    at = trialPosVal[trial < 2 ? 0 : 1];
    Show(distantionUI[0], false);
    Show(distantionUI[1], true);
    LoadStageMods(kTrialMods);
    // The trial's energy cost is handed over here, after StartGame has checked that it is covered.
    // This holds for a restart too, so each try is charged.
    if (!unLimitFuel)
      if (Fuel* energy = Fuel::instance)
        if (const TrialComponent* card = TrialScrolling::Current())
          energy->StartGame(card->needFeul);
  } else {
    if (stage < static_cast<int>(stageText.size())) path = stageText[stage];
    if (stage < static_cast<int>(stagePosition.size())) at = stagePosition[stage];
    Show(distantionUI[0], true);
    Show(distantionUI[1], false);
    LoadStageMods(stage);
  }
  engine::Object* map = path.empty() ? nullptr : engine::Templates::Instantiate(path, root);
  if (map) {
    map->SetPosition(at);
    map->SetRotation(0.0f);
  } else {
    engine::log::Error("no map to start: the template '{}' is not registered", path);
  }
  mapObj = map;
  co_await engine::Seconds(kBeforeCar);

  if (CameraMoving* zoom = CameraMoving::instance) {
    if (engine::FollowCamera* chase = zoom->cam.Get()) chase->lensSize = kRunLens;
    if (engine::Camera* lens = zoom->mainCam.Get()) lens->size = kRunLens;
    zoom->isMenu = false;
  }
  Follow::stop = false;
  Show(menuUI, false);
  Show(menuBack, false);
  Show(gameObj, true);
  CarManager* cars = CarManager::instance;
  GameManager* race = GameManager::instance;
  // SetCar comes before InitStart and before the tank is filled through CarController below. The
  // boosters chosen in StartGame are already in place by now.
  if (cars) cars->SetCar();
  if (race) race->InitStart();
  Show(interfaceObj, true);
  if (race) {
    Show(race->fuelEnd, false);
    if (Stage* road = Stage::instance.Get(); road && cars) cars->FindFuel(road->fuels);
    if (engine::Animation* clips = race->gameOverAnima.Get())
      clips->Play(GameManager::kShowInterface);
    race->isShowResult = false;
    race->lowFuel = false;
    race->SetBackGround();
    Show(race->backGrounds, true);
  }
  if (CarController* car = CarController::instance.Get()) car->fuel = car->maxFuel;
  Head::gameOver = false;
  isFree = false;
  for (auto& scroll : scrollMenu)
    if (scroll) scroll->SetEnabled(true);
  // Cleared last, so a new start cannot overlap any step above.
  starting_ = false;
}

// Hides both groups first, so props of the previous map do not stay. Stage 0 and missions up to
// index 9 then show the first group, stage 5 the second; a trial's code, 100, shows neither.
void Menu::LoadStageMods(int s) {
  for (auto* list : {&stageMod1, &stageMod6})
    for (ObjectRef& o : *list) Show(o, false);
  const bool meadowProps = s == 0 || (s == kMissionMods && Scenario::instance &&
                                      Scenario::instance->currentMission <= kLastMeadowMission);
  if (meadowProps)
    for (ObjectRef& o : stageMod1) Show(o, true);
  if (s == 5)
    for (ObjectRef& o : stageMod6) Show(o, true);
}

void Menu::LoadMenu() {
  Show(menuUI, true);
  Show(menuBack, true);
  Show(interfaceObj, false);
  boostStart = false;
  // The run just left may have set a record or passed a target: the stage cards say so; a
  // trial's first finish opens the next trial.
  if (StageScrolling* stages = stageScrolling.Get()) stages->UpdateStageInfo();
  // isTrial still describes the run just left, so the trial cards are refreshed only after a
  // trial.
  if (isTrial)
    if (TrialScrolling* trials = TrialScrolling::instance) trials->TrialUpdate();
  if (loadBar) loadBar->SetFill(0.0f);
  if (transaction) transaction->Play("ResetLoadScreen");
  Show(gameObj, false);
}

// A start from the menu needs nothing more, as the menu is still showing.
void Menu::Refused(bool newGame) {
  if (!newGame) LoadMenu();
}

void Menu::OnFrame() {
  if (isLoading) StepLoadingBar();
}

void Menu::StepLoadingBar() {
  engine::ui::Image* bar = loadBar.Get();
  // With no bar image there is no progress to follow, so loading ends at once.
  if (!bar) {
    FinishLoading();
    return;
  }
  float fill = bar->GetFill();
  const float dt = engine::Time::delta;
  if (fill < kFirstPhase) {
    fill += (kFirstTarget - fill) * std::clamp(dt, 0.0f, 1.0f);
    if (loadText) loadText->SetText(Caption(loadTitleText1));
  } else if (mapObj) {
    fill += (kSecondTarget - fill) * std::clamp(kSecondRate * dt, 0.0f, 1.0f);
    if (loadText) loadText->SetText(Caption(loadTitleText2));
    // The menu theme fades while the map finishes; a mission fades the story's music instead.
    if (isMission) {
      Sound::scenarioMenu = false;
      Sound::missionStart = true;
    } else {
      Sound::gameStart = true;
    }
  }
  // The picture is capped at 1, while the test below uses the uncapped value. The logo makes one
  // full turn over the load: at 0.5 it stands at -180 degrees.
  bar->SetFill(std::min(fill, 1.0f));
  if (engine::Object* logo = motoLogo.Get()) logo->localRotation = -360.0f * std::min(fill, 1.0f);
  if (fill >= kLoaded) FinishLoading();
}

// Lifts the loading screen and starts the sounds of the run. Clearing isLoading first stops
// OnFrame from coming back here on the next frame.
void Menu::FinishLoading() {
  isLoading = false;
  Show(loading, false);
  if (transaction) transaction->Play("LoadScreenFade");
  if (CarController* car = CarController::instance.Get()) car->GetSoundEngine();
  if (Sound* music = Sound::instance) {
    music->SetMusic(isMission ? Sound::kMissionMusic : Sound::kRaceMusic);
    if (!isMission)
      if (engine::AudioSource* story = music->scenarioMusic.Get()) story->Stop();
  }
  // StepLoadingBar raises this on each frame of its second phase outside missions, so it can be
  // lowered only once the stepping has ended.
  Sound::gameStart = false;
  // The mission begins when the screen lifts, not when its map is placed.
  if (isMission)
    if (MissionGame* runner = MissionGame::instance) runner->MissionStart();
}
