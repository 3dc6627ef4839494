// Each frame: the ground probes, flips and back flips, the skid timer and the trial cameras.
#include <algorithm>
#include <cmath>
#include <string>
#include "Scripts/Tasks/Tasks.h"

#include "Localization/Localization.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Progress/AchievManager.h"
#include "Scripts/Race/AirTimer.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Tasks/Tasks.h"
#include "Scripts/Vehicle/CarController.h"
#include "platform/animation/Animation.h"
#include "platform/physics/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Random.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kFlipCoins = 200;
constexpr int kBackFlipAchiev = 7;
constexpr int kTripleBackFlipAchiev = 9;
constexpr int kSkidAchiev = 23;
constexpr int kSkidSteps[3] = {3, 7, 10};        ///< whole seconds of skidding that report
constexpr int kBackFlipTask = 2, kFlipTask = 4;  ///< task numbers of the stored progress

std::string Key(std::string_view base, int n) { return std::string(base) + std::to_string(n); }

}  // namespace

bool CarController::Probe(const engine::Handle<engine::Object>& centre, float radius) {
  if (!centre) return false;
  auto& world = scene().System<engine::World>();
  return !world.OverlapCircle(centre->Position(), radius, map, false).empty();
}

void CarController::ProbeGround() {
  grounded = Probe(bWheel, overLap);
  groundedFront = Probe(fWheel, monoCar ? overLap / 4.0f : overLap);
  AirTimer::ground = grounded || groundedFront || carGround;
}

void CarController::RotateCar() {
  float a = object().localRotation;
  a = std::fmod(a, 360.0f);
  if (a < 0.0f) a += 360.0f;
  if (a >= 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  angleCar = a;
  if (a < -175.0f) firstRot = true;
  if (!firstRot) return;
  const int whole = static_cast<int>(std::trunc(a));
  if (whole < -29 || whole > 29) return;

  const bool backFlip =
      wheel.size() > 1 && wheel[0] && wheel[1] && wheel[0]->Position().y < wheel[1]->Position().y;
  if (AirTimer::startTime >= static_cast<float>(kTouchTime)) {
    const auto lang = static_cast<size_t>(std::clamp(Localization::currentLanguage, 0, 15));
    if (backFlip) {
      if (flipText) flipText->SetText(flipBack[lang]);
      if (Resources::instance) Resources::instance->ChangeMoney(kFlipCoins);
      ++backFlipCount;
      // The count goes on from what is stored: a task paid, dealt or swapped restarts it.
      backFlipTaskCount = engine::prefs::GetInt(Key(keys::kTask, kBackFlipTask)) + 1;
      AchievManager::Check(kBackFlipAchiev,
                           engine::prefs::GetInt(Key(keys::kAchiev, kBackFlipAchiev)) + 1);
      if (!AirTimer::ground) {
        ++countRot;
        if (countRot == 3) AchievManager::Check(kTripleBackFlipAchiev, 1);
      }
      CheckTaskCountBack();
    } else {
      if (flipText) flipText->SetText(flip[lang]);
      if (Resources::instance) Resources::instance->ChangeMoney(kFlipCoins);
      ++flipCount;
      flipTaskCount = engine::prefs::GetInt(Key(keys::kTask, kFlipTask)) + 1;
      CheckTaskCount();
    }
    if (flipAnima) flipAnima->Play();
  }
  firstRot = false;
}

void CarController::Skid() {
  if (!isSkid || !AirTimer::ground) return;
  timeSkid += engine::Time::delta;
  const int whole = static_cast<int>(timeSkid);
  for (size_t i = 0; i < 3; ++i) {
    if (doneSkid[i] || whole < kSkidSteps[i]) continue;
    doneSkid[i] = true;
    AchievManager::Check(kSkidAchiev, kSkidSteps[i]);
  }
}

void CarController::CheckTask() {
  // A reached task keeps its progress until it is paid.
  backFlipTaskCount = engine::prefs::GetInt(Key(keys::kTask, kBackFlipTask));
  flipTaskCount = engine::prefs::GetInt(Key(keys::kTask, kFlipTask));
}

void CarController::CheckTaskCountBack() {
  engine::prefs::SetInt(Key(keys::kTask, kBackFlipTask), backFlipTaskCount);
  if (Tasks* list = Tasks::instance) list->CheckTask(Tasks::kBackFlips, backFlipTaskCount);
}

void CarController::CheckTaskCount() {
  engine::prefs::SetInt(Key(keys::kTask, kFlipTask), flipTaskCount);
  if (Tasks* list = Tasks::instance) list->CheckTask(Tasks::kFlips, flipTaskCount);
}

namespace {
// A close-up shows the same sky as the run's own camera.
void MatchSky(engine::Camera& closeUp) {
  if (const GameManager* game = GameManager::instance)
    if (const engine::Camera* main = game->mainCamera.Get()) closeUp.background = main->background;
}
}  // namespace

void CarController::GetDriverCamera() {
  if (!driverCam[0]) return;
  MatchSky(*driverCam[0]);
  engine::Object& cam = driverCam[0]->object();
  const int r = engine::Random::Range(0, 4);
  cam.SetActive(r == 0 && !cam.activeSelf());
}

void CarController::GetTurboCamera(bool s) { StartRoutine(GetTurboCam(s)); }

engine::Routine CarController::GetTurboCam(bool s) {
  if (turboCam) co_return;
  turboCam = true;
  co_await engine::Seconds(0.5f);
  if (driverCam[1]) {
    MatchSky(*driverCam[1]);
    driverCam[1]->object().SetActive(s);
  }
  co_await engine::Seconds(3.0f);
  if (driverCam[1]) driverCam[1]->object().SetActive(false);
  turboCam = false;
}
