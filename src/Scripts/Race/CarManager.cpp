/*
 * Sets up the car of a run and then feeds the race HUD from its position, fuel and engine sound.
 * SetCar fills currentCar, which the pedal handlers and the frame step work through, and FindFuel
 * opens the part of Step that moves needles, markers and labels. From there Step takes one of
 * three paths, for a free run, a mission or a trial, and the first two refresh curDistance, which
 * the distance task, the markers and the milestones all read. A result on screen stops the HUD
 * part but not the nitro drain above it.
 */
#include "Scripts/Race/CarManager.h"
#include "Scripts/Tasks/Tasks.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "Localization/Localization.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/FrontEnd/SnapScrolling.h"
#include "Scripts/FrontEnd/StageScrolling.h"
#include "Scripts/Parts/Boost.h"
#include "Scripts/Parts/Follow.h"
#include "Scripts/Parts/Turbo.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Progress/AchievManager.h"
#include "Scripts/Race/CameraMoving.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Race/RaceUi.h"
#include "Scripts/Scenario/MissionGame.h"
#include "Scripts/Scenario/Scenario.h"
#include "Scripts/Vehicle/CarController.h"
#include "Scripts/World/Coin.h"
#include "Scripts/World/TrialLevel.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Analytics.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"

namespace {
constexpr int kRussian = 4;  ///< the language whose pedals carry their own words
constexpr float kRpmLow = 0.3f, kRpmHigh = 2.0f;
constexpr float kShowTargetAgain = 1.0f;
constexpr int kCoupledMission = 11, kNitroMission = 8;  ///< story indices with a car of their own
constexpr const char* kCoupledCar = "CouplCar";

// A handle can still resolve to an object that is on its way out, so SetCar counts such a car as
// gone and spawns a new one.
bool Live(const engine::Handle<engine::Object>& o) {
  const engine::Object* obj = o.Get();
  return obj && !obj->IsDestroying();
}
}  // namespace

void CarManager::OnCreate() {
  instance = this;
  achievManager = AchievManager::instance;
  // The hook is static and stays set after this component is destroyed, so it looks up instance at
  // call time instead of capturing this.
  Coin::onFuelTaken = [](Coin&) {
    if (instance) instance->TakeFuelCan();
  };
}

void CarManager::TakeFuelCan() {
  CarController* car = CarController::instance.Get();
  if (!car) return;
  // The reserve is judged before the tank is filled, or the achievement could not see how low it
  // was. The cast drops the fraction, so 14.9 units still count as 14 and qualify.
  if (static_cast<int>(car->fuel) <= kCanOnReserve) AchievManager::Check(Coin::kLowFuelAchiev, 1);
  car->fuel = car->maxFuel;
  if (GameManager* gm = GameManager::instance) {
    gm->lowFuel = false;
    if (engine::Animation* a = gm->winControl.Get(); a && a->IsPlaying(GameManager::kFuelEndClip))
      a->Stop();
    if (engine::Object* warning = gm->fuelEnd.Get()) warning->SetActive(false);
  }
  // A full tank re-arms the turbo and tops up the nitro by a fifth of its bottle.
  if (Turbo* turbo = Turbo::instance.Get()) {
    turbo->Init();
    turbo->isTurbo = true;
  }
  Boost* nitro = Boost::instance.Get();
  if (exBoost && nitro && nitro->thisBoost > 0.0f) {
    // The top-up stops at a full bottle: with a bottle of 5 and 4.5 left, the fifth adds 1 but
    // curBoost ends at 5.
    curBoost = std::min(curBoost + kCanNitroShare * nitro->thisBoost, nitro->thisBoost);
    if (engine::ui::Image* meter = boostImg.Get()) meter->SetFill(curBoost / nitro->thisBoost);
  }
}

void CarManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

const std::string& CarManager::PedalLook(int i) const {
  return (Localization::currentLanguage == kRussian ? pedalImg : pedalImgEng)[i];
}

void CarManager::SetPedal(int which, int look) {
  // An empty sprite path leaves the picture that is already on the pedal.
  if (engine::ui::Image* image = pedal[which].Get())
    if (!PedalLook(look).empty()) image->SetSprite(PedalLook(look));
}

void CarManager::SetCar() {
  for (const TextRef* t : {&airText, &airRewardText, &flipTimeText})
    if (engine::ui::Text* text = t->Get()) text->object().SetActive(false);
  if (!Live(carObj)) {
    // The upper bound is at least 0 even when carName is empty, which keeps the clamp's range
    // valid; the path then stays empty and, outside a mission, no car is spawned.
    const int id =
        std::clamp(SnapScrolling::selectedCarID, 0, std::max<int>(carName.size(), 1) - 1);
    std::string path = id < static_cast<int>(carName.size()) ? carName[id] : std::string();
    // A story mission drives the car its story gives it; one mission tows a second car.
    if (Menu::isMission)
      if (const Scenario* story = Scenario::instance)
        if (const Mission* m = story->Current())
          path = story->currentMission == kCoupledMission ? std::string(kCoupledCar) : m->carName;
    carObj = path.empty() ? nullptr : engine::Templates::Instantiate(path, scene().Root());
  }
  engine::Object* car = carObj.Get();
  // The controller is looked up again even when the car was already live, and the lines below
  // rewire it each time. With no controller the method stops after clearing distance and nitro
  // use, and the handlers that need currentCar do nothing.
  currentCar = car ? car->GetInChildren<CarController>(true) : nullptr;
  // A new car starts clean: no distance, no nitro held over from the last run.
  curDistance = 0.0f;
  isBoost = false;
  CarController* controller = currentCar.Get();
  if (!controller) return;
  controller->upgrade = upgrade;
  if (Follow::instance) Follow::instance->car = car;
  controller->cameraMoving = cameraMoving;
  controller->flipAnima = flip;
  if (GameManager* game = gameManager.Get()) game->carPosition = car;
  startPitch = controller->startIdlePitch;
  if (CameraMoving* cam = cameraMoving.Get()) cam->target = car;
  temp = 0.0f;
  if (engine::ui::Rect* strip = roadSlider.Get()) length = strip->Size().x;
  finishPoint = Menu::isTrial && TrialLevel::instanceTrial ? TrialLevel::instanceTrial->finishPoint
                                                           : ObjectRef{};
  controller->SetStartParams();
  controller->Initialization();
  controller->LoadCar();
  controller->UpdateParts();
  SetPedal(0, 0);
  SetPedal(1, 2);
  if (engine::ui::Image* meter = boostImg.Get()) meter->SetFill(1.0f);
  // The nitro slot is asked about after UpdateParts, once the controller has been set up with its
  // parts. exBoost then decides whether the meter shows and whether a fuel can adds nitro.
  exBoost = controller->PartInstalled(kNitroSlot);
  fullBoost = curBoost;
  if (engine::ui::Image* meter = boostImg.Get()) meter->SetEnabled(exBoost);
}

// Canisters are added to those already held, not swapped for them. Even an empty list sets
// isFuelFound, so a map without fuel still gets its HUD.
void CarManager::FindFuel(const std::vector<ObjectRef>& mapFuels) {
  fuels.insert(fuels.end(), mapFuels.begin(), mapFuels.end());
  isFuelFound = true;
}

void CarManager::SetDefaultUI() {
  race::Show(curRecordImg, false);
  isShowRecordObj = false;
  race::Show(recordObj[0], true);
  race::Show(targetObj[0], true);
  race::Show(recordObj[1], false);
  race::Show(targetObj[1], false);
}

void CarManager::GasDown() {
  CarController* car = currentCar.Get();
  if (!car) return;
  car->GasButtonDown();
  SetPedal(0, 1);
  isStartTrial = true;
}

// The released picture comes back even when the car is gone, so the pedal can't stay drawn as
// pressed.
void CarManager::GasUp() {
  SetPedal(0, 0);
  if (CarController* car = currentCar.Get()) car->GasButtonUp();
}

void CarManager::BrakeDown() {
  CarController* car = currentCar.Get();
  if (!car) return;
  car->BrakeButtonDown();
  SetPedal(1, 3);
  isStartTrial = true;
}

void CarManager::BrakeUp() {
  SetPedal(1, 2);
  if (CarController* car = currentCar.Get()) car->BrakeButtonUp();
}

// A press counts only with nitro left and the part installed; otherwise neither isBoost nor
// isStartTrial changes.
void CarManager::TurboDown() {
  CarController* car = currentCar.Get();
  if (!car || curBoost <= 0.0f || !car->PartInstalled(kNitroSlot)) return;
  car->GetBoost(true);
  // The nitro mission's hint has done its work once the nitro is used.
  if (Menu::isMission && Scenario::instance && Scenario::instance->currentMission == kNitroMission)
    if (MissionGame* runner = MissionGame::instance) race::Show(runner->boostT, false);
  isBoost = true;
  isStartTrial = true;
  if (engine::Object* but = turboBut.Get()) but->localScale = glm::vec3(kTurboPressed);
}

void CarManager::TurboUp() {
  if (CarController* car = currentCar.Get()) car->GetBoost(false);
  isBoost = false;
  if (engine::Object* but = turboBut.Get()) but->localScale = glm::vec3(1.0f);
}

void CarManager::CheckTaskDistance() {
  const std::string key = keys::Indexed(keys::kTask, Tasks::kDistance + 1);
  // A distance task already reached keeps its progress until it is paid; a shorter run
  // never takes it back.
  const Tasks* list = Tasks::instance;
  const int target = list ? list->Target(Tasks::kDistance) : kTaskMetres;
  if (engine::prefs::GetInt(key) < target)
    engine::prefs::SetInt(key, static_cast<int>(curDistance));
  // The task is checked against the stored value, not this run's distance, so progress that was
  // kept above is what gets reported. Without a Tasks instance the target falls back to
  // kTaskMetres and the value is still saved.
  engine::prefs::Save();
  if (Tasks* tasks = Tasks::instance)
    tasks->CheckTask(Tasks::kDistance, engine::prefs::GetInt(key));
}

void CarManager::OnFrame() { Step(engine::Time::delta); }

void CarManager::Step(float dt) {
  // This reads the distance left by the previous frame, as curDistance is refreshed further down.
  // checkTask makes the report happen once, at the first distance of 1000 metres or more.
  if (!checkTask && static_cast<int>(curDistance) >= kTaskMetres) {
    checkTask = true;
    CheckTaskDistance();
  }
  CarController* car = currentCar.Get();
  if (isBoost) {
    if (curBoost > 0.0f && car) {
      // Nitro is counted in seconds of use. Adding dt back gives the amount before this frame's
      // drain, so fullBoost also catches a bottle filled after SetCar; with 4 as the full mark and
      // 3 left, the meter shows 0.75.
      curBoost -= dt;
      fullBoost = std::max(fullBoost, curBoost + dt);
      if (engine::ui::Image* meter = boostImg.Get())
        meter->SetFill(fullBoost > 0.0f ? std::max(curBoost, 0.0f) / fullBoost : 0.0f);
    } else {
      isBoost = false;
      if (car) car->GetBoost(false);
    }
  }
  const GameManager* game = gameManager.Get();
  if (!isFuelFound || (game && game->isShowResult) || !car) return;
  Needles();
  if (!Menu::isTrial && !Menu::isMission) {
    ShowDistance();
  } else if (Menu::isMission) {
    GetDistancePointer();
  } else {
    ShowTrialDistace();
  }
  FindClosestFuel();
  GetAchiev();
}

// Step has already checked the car, which is used here without a test. The engine note stands in
// for revs: idle pitch maps to 0.3, and twice that pitch to 0.6, which turns the needle to 2 *
// (-390 - 180) = -1140. The small floor under startPitch avoids a division by zero, and a car
// without sound rests at the low end.
void CarManager::Needles() {
  CarController* car = currentCar.Get();
  if (engine::Object* needle = rpmArrow.Get()) {
    const engine::AudioSource* sound = car->carSound.Get();
    const float pitch = sound ? sound->Pitch() : 0.0f;
    const float x = std::clamp(pitch * (kRpmLow / std::max(startPitch, 1e-3f)), kRpmLow, kRpmHigh);
    needle->localRotation = 2.0f * (-390.0f - 300.0f * x);
  }
  if (engine::Object* needle = fuelArrow.Get())
    needle->localRotation = -240.0f - 2.4f * std::clamp(car->fuel, 0.0f, 100.0f);
}

// Distance is the car's world x cut to whole metres, so 123.9 reads as 123 and the road is
// measured from x = 0.
void CarManager::GetDistancePointer() {
  const CarController* car = currentCar.Get();
  if (!car) return;
  curDistance =
      curDistance >= 0.0f ? std::trunc(static_cast<float>(car->object().Position().x)) : 0.0f;
}

void CarManager::ShowTrialDistace() {
  const CarController* car = currentCar.Get();
  const engine::Object* finish = finishPoint.Get();
  if (!car || !finish) return;
  // Progress is a share of the finish line's x: with the line at 500 and the car at 125 the bar
  // stands at 0.25. Only the bar and the icon use the clamped value; the win test below takes the
  // raw one.
  const double line = finish->Position().x;
  const float value = line > 0.0 ? static_cast<float>(car->object().Position().x / line) : 1.0f;
  if (engine::ui::Image* bar = trialSlider.Get()) bar->SetFill(std::clamp(value, 0.0f, 1.0f));
  if (engine::ui::Rect* handle = trialHandle.Get())
    if (const engine::Object* track = handle->object().parent())
      if (const auto* rect = track->Get<engine::ui::Rect>())
        handle->anchoredPosition.x = std::clamp(value, 0.0f, 1.0f) * rect->sizeDelta.x;
  GameManager* game = gameManager.Get();
  if (value < 1.0f || !game || game->isShowResult) return;
  // Raised before GameOver so that the win can't be started twice: both this method and Step stop
  // at the flag on later frames.
  game->isShowResult = true;
  // A fault in the win's steps must not stop the frame: the result is up either way.
  try {
    game->GameOver();
  } catch (const std::exception& e) {
    engine::log::Warn("the trial win stopped early: {}", e.what());
  }
}

// Swaps the label at the strip's end for a moving marker once the goal is within reach, and back
// when the goal moves out of reach again. For a goal of 500 the marker appears past 112 metres; at
// 200 metres it sits at (500 - 200 - 168.5) * 2 = 263. The showing flag limits the swap to the
// moment of change.
void CarManager::Marker(std::array<ObjectRef, 2>& objs, bool& showing, int goal) {
  if (curDistance > goal - kMarkerReach) {
    if (!showing) {
      race::Show(objs[0], false);
      race::Show(objs[1], true);
      showing = true;
    }
    if (engine::Object* marker = objs[1].Get(); marker && curDistance >= 0.0f)
      marker->localPosition.x = (goal - curDistance - kMarkerOffset) * kMarkerScale;
  } else if (showing) {
    race::Show(objs[1], false);
    race::Show(objs[0], true);
    showing = false;
  }
}

void CarManager::ShowDistance() {
  const CarController* car = currentCar.Get();
  if (!car) return;
  GetDistancePointer();
  if (engine::ui::Rect* strip = roadSlider.Get()) {
    engine::Object& o = strip->object();
    // The strip slides two units per metre, the same scale the markers use. Once it has moved more
    // than its own length, temp grows by that length and the next frame draws it one length
    // further on, so the road seems endless.
    o.localPosition.x = temp - 2.0 * car->object().Position().x;
    if (o.localPosition.x < -length) temp += length;
  }
  race::SetText(curDistanceText, race::Metres(std::max(static_cast<int>(curDistance), 0)));
  // Once the record badge is up, this whole block is skipped until SetDefaultUI hides the badge.
  // With no earlier record, curRecord is 0 and the badge appears at the start without the
  // animation.
  if (!race::Shown(curRecordImg)) {
    Marker(recordObj, isShowRecordObj, curRecord);
    if (curDistance >= curRecord && isShowRecordObj) {
      race::Show(recordObj[1], false);
      isShowRecordObj = false;
      race::Show(curRecordImg, true);
      if (curRecord != 0) race::PlayDefault(newRecordAnima);
    }
  }
  Marker(targetObj, isShowTargetObj, curDist);
  if (curDistance >= curDist) {
    race::Show(targetObj[1], false);
    // Cleared before the routine starts, because ShowNewTarget tests it after its wait: if Marker
    // has raised the next target's marker by then, the label stays hidden.
    isShowTargetObj = false;
    if (GameManager* game = gameManager.Get()) game->ChangeTarget();
    StartRoutine(ShowNewTarget());
  }
}

engine::Routine CarManager::ShowNewTarget() {
  co_await engine::Seconds(kShowTargetAgain);
  if (!isShowTargetObj) race::Show(targetObj[0], true);
}

// Compares squared distances and takes one root at the end for the label: a can 3 across and 4 up
// scores 25 and reads as 5 metres. Handles that no longer resolve are skipped, and when none is
// left, closest and the label keep their last values.
void CarManager::FindClosestFuel() {
  const CarController* car = currentCar.Get();
  if (!car) return;
  const glm::dvec2 at = car->object().Position();
  double best = std::numeric_limits<double>::max();
  engine::Object* nearest = nullptr;
  for (const ObjectRef& fuel : fuels) {
    engine::Object* can = fuel.Get();
    if (!can) continue;
    const glm::dvec2 d = can->Position() - at;
    const double dist = d.x * d.x + d.y * d.y;
    if (dist < best) {
      best = dist;
      nearest = can;
    }
  }
  if (!nearest) return;
  closest = nearest;
  race::SetText(fuelDistance, race::Metres(static_cast<int>(std::sqrt(best))));
}

void CarManager::GetAchiev() {
  const int s = StageScrolling::selectedStageID;
  if (s < 0 || s >= kMilestoneStages) return;
  const int metres = static_cast<int>(curDistance);
  // The loop tests all the milestones, so a jump past two of them reports both. checkMap is set
  // before the report and keeps each stage and distance to a single one; on stage 0 the first
  // event is named S1_5000.
  for (size_t m = 0; m < kMilestones.size(); ++m) {
    if (metres < kMilestones[m] || checkMap[s][m]) continue;
    checkMap[s][m] = true;
    AchievManager::Check(kMilestoneAchiev[s], kMilestones[m]);
    engine::analytics::Event("S" + std::to_string(s + 1) + "_" + std::to_string(kMilestones[m]));
  }
}
