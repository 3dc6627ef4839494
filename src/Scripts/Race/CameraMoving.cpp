/*
 * Eases the follow camera's lens toward a goal size that depends on ground contact, speed and the
 * kind of run. CarInit has to come first, since OnFrame does nothing before it and it picks
 * between the trial and the run zoom values; StartCam separately records the offset from target.
 */
#include "Scripts/Race/CameraMoving.h"

#include <algorithm>

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Race/AirTimer.h"
#include "Scripts/Vehicle/CarController.h"
#include "platform/physics/Body.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

void CameraMoving::OnCreate() {
  if (!instance) instance = this;
}

void CameraMoving::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CameraMoving::CarInit() {
  carController = scene().FindOfType<CarController>();
  isCarInit = true;
  isTrial = Menu::isTrial;
}

void CameraMoving::StartCam() {
  stopCam = false;
  engine::Object* car = target.Get();
  if (!car) return;
  const glm::dvec2 carPos = car->Position();
  const glm::dvec2 camPos = object().Position();
  camstartx = static_cast<float>(camPos.x - carPos.x) - targetShift;
  camstarty = static_cast<float>(camPos.y - carPos.y) + 5.0f;
  refreshRate = static_cast<float>(std::max(engine::Time::refreshRate, 1));
  // The physics step stays the engine's fixed one: a step tied to the screen would make the
  // drive differ from phone to phone.
}

void CameraMoving::OnFrame() {
  if (!isCarInit || isMenu) return;
  Step(engine::Time::delta, AirTimer::ground);
}

void CameraMoving::Step(float dt, bool grounded) {
  engine::Camera* view = mainCam.Get();
  engine::FollowCamera* follow = cam.Get();
  if (!view || !follow) return;
  const Zoom& zoom = isTrial ? kTrialZoom : kRunZoom;
  if (CarController* car = carController.Get()) {
    if (engine::Body* body = car->rb.Get()) {
      speedCor = std::clamp(zoom.speedShare * body->Velocity().x, 0.0f, zoom.maxSpeedShare);
    }
  }
  // At 10 m/s in a normal run the speed share is 0.15 * 10 = 1.5, so the ground goal is 7.0; in
  // the air speed plays no part and the goal is 8.0.
  const float goal = grounded ? speedCor + zoom.groundSize : zoom.airSize;
  // Holding t at 1 keeps a long frame from overshooting the goal.
  const float t = std::clamp((grounded ? zoom.groundRate : zoom.airRate) * dt, 0.0f, 1.0f);
  const float size = view->size;
  follow->lensSize = size + (goal - size) * t;
}
