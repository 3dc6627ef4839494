/*
 * Turns a wheel's contacts and triggers into car state, wheelie progress and the end of a run.
 * Contact callbacks count the road pieces underneath, derive the car's ground flags from that
 * count, and start or cancel the wheelie timer, which the frame callback advances. Trigger
 * callbacks change damping in lava and end the run at a cliff. The wheels cooperate through flags
 * on their CarController: a lifting front wheel starts the timer only while the rear flag is set.
 */
#include "Scripts/Vehicle/Wheel.h"

#include <algorithm>

#include "Localization/Localization.h"
#include "Scripts/Profile/Keys.h"
#include "platform/services/Locale.h"

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Progress/AchievManager.h"
#include "Scripts/Race/AirTimer.h"
#include "Scripts/Race/CameraMoving.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Scenario/MissionGame.h"
#include "Scripts/Vehicle/CarController.h"
#include "Scripts/Vehicle/RunTitles.h"
#include "Scripts/World/Tags.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace {
constexpr int kWheelieAchiev = 21;
constexpr int kWheelieSteps[3] = {2, 7, 10};  ///< whole seconds of a wheelie that report
}  // namespace

void Wheel::OnStart() {
  if (!carController) carController = object().GetInParent<CarController>();
}

void Wheel::OnFrame() {
  GameManager* gm = GameManager::instance;
  if (!startTime || (gm && gm->isShowResult)) return;
  goatTime += engine::Time::delta;
  const int whole = static_cast<int>(goatTime);
  // One long frame can pass several steps: going from 1.9 to 7.1 seconds gives whole = 7 and
  // reports both 2 and 7. The isCheck marks outlast the wheelie, so a later one does not report
  // the same step again.
  for (size_t i = 0; i < 3; ++i) {
    if (isCheck[i] || whole < kWheelieSteps[i]) continue;
    isCheck[i] = true;
    AchievManager::Check(kWheelieAchiev, kWheelieSteps[i]);
  }
}

void Wheel::OnContactBegin(const engine::Contact& contact) {
  const std::string& t = contact.otherCollider->object().tag;
  if (t == tags::kBridge) {
    collis = true;
    goatTime = 0.0f;
    startTime = false;
  }
  if (t == tags::kGround || t == tags::kBridge || t == tags::kLava) {
    AirTimer::ground = true;
    CarController::countRot = 0;
  }
  // Only the first piece is a landing. Crossing a seam takes the count 0, 1, 2, then back to 1, so
  // neither this test nor the one in OnContactEnd fires midway.
  if (t == tags::kGround && groundPieces++ == 0) {
    if (carController) {
      if (backWheel) {
        carController->backWheelGround = true;
      } else {
        goatTime = 0.0f;
        startTime = false;
        carController->frontWheelGround = true;
      }
    }
    collis = false;
  }
}

void Wheel::OnContactEnd(const engine::Contact& contact) {
  const std::string& t = contact.otherCollider->object().tag;
  if (t == tags::kBridge) {
    collis = true;
    goatTime = 0.0f;
    startTime = false;
  }
  if (t != tags::kGround) return;
  // The floor at zero matters: a negative count would make the next landing miss its == 0 test.
  groundPieces = std::max(0, groundPieces - 1);
  if (groundPieces > 0 || !carController) return;
  CarController& car = *carController;
  if (!backWheel) {
    car.frontWheelGround = false;
    if (car.dustFrontA) car.dustFrontA->settings.startLifetime = 0.0f;
    // Rolling from road onto a bridge touches the deck before the road is left, so collis is
    // already set and no wheelie starts.
    if (car.backWheelGround && !collis) startTime = true;  // a wheelie begins
  } else {
    car.backWheelGround = false;
    for (auto* d : {&car.dustBackA, &car.dustBackB, &car.dustFrontB})
      if (*d) (*d)->settings.startLifetime = 0.0f;
    goatTime = 0.0f;
    startTime = false;
  }
}

void Wheel::SetLavaDamping(float damping) {
  if (!carController) return;
  const auto& list = carController->colliders;
  // A rear wheel damps slots 2 and 3, a front wheel 1 and 3; a short list or an empty slot is
  // skipped.
  for (size_t i : {backWheel ? size_t{2} : size_t{1}, size_t{3}}) {
    if (i >= list.size() || !list[i]) continue;
    if (auto* body = list[i]->AttachedBody()) body->SetLinearDamping(damping);
  }
}

void Wheel::OnTriggerBegin(engine::Collider& other) {
  const std::string& t = other.object().tag;
  if (t == tags::kLava) SetLavaDamping(kLavaDamping);
  if (t == tags::kCliff) FallIntoCliff();
}

void Wheel::OnTriggerEnd(engine::Collider& other) {
  if (other.object().tag == tags::kLava) SetLavaDamping(0.0f);
}

void Wheel::FallIntoCliff() {
  // The flag is static, so when the second wheel drops in after the first, the fall is not
  // reported again.
  if (isCliff) return;
  auto freezeCamera = [] {
    if (CameraMoving::instance) CameraMoving::instance->stopCam = true;
    if (auto* scene = engine::Engine::Get().CurrentScene())
      if (auto* follow = scene->FindOfType<engine::FollowCamera>()) follow->SetEnabled(false);
  };
  // A story mission's own runner decides its result; the camera still stays where it fell.
  if (Menu::isMission) {
    freezeCamera();
    if (MissionGame::instance) MissionGame::instance->MissionCompleted(false);
    return;
  }
  isCliff = true;
  if (GameManager* gm = GameManager::instance) {
    // A fall is a driver down, said in the player's own language.
    const std::string& title = run_titles::kDriverDown[keys::ClampIndex(
        Localization::currentLanguage, engine::Locales::kCount)];
    if (Menu::isTrial)
      gm->DefeateLevel(title);
    else
      gm->GameOver(title);
  }
  freezeCamera();
}
