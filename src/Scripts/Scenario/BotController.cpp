/*
 * Drives a mission car by a constant force whose size grows at random. OnStart decides whether the
 * car may move at once, OnFrame wakes or removes it by its distance to the player, and
 * OnPhysicsStep applies the push. All of this hangs on startBot: while it is false there is no
 * push, no waking and no removal.
 */
#include "Scripts/Scenario/BotController.h"

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Scenario/Scenario.h"
#include "Scripts/Vehicle/CarController.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/scene/Object.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"

void BotController::Motors(bool on) {
  for (const auto& joint : wheel)
    if (engine::WheelJoint* j = joint.Get()) j->SetMotorEnabled(on);
}

void BotController::OnStart() {
  Motors(false);
  // The tailed car and the race rivals wait for their mission to start them.
  const Scenario* story = Scenario::instance;
  const int c = story ? story->currentMission : -1;
  startBot = !(Menu::isMission && (c == kTailMission || c == kRaceMission));
  // The timer does not look at startBot, so the push of a waiting bot grows too, and it never
  // shrinks.
  InvokeRepeating("ChangeSpeed", kChangeFirst, kChangeEvery,
                  [this] { speedX += static_cast<float>(engine::Random::Range(0, kChangeMax)); });
  StartRoutine(Settle());
}

engine::Routine BotController::Settle() {
  co_await engine::Seconds(1.0f);
  if (engine::Body* body = object().Get<engine::Body>()) body->SetLinearDamping(kStartDamping);
}

void BotController::OnPhysicsStep(float) {
  if (!startBot) return;
  if (engine::Body* body = force.Get()) body->AddForce({speedX, 0.0f});
}

void BotController::OnFrame() {
  if (CarManager::instance && !player_) player_ = CarManager::instance->currentCar;
  const CarController* player = player_.Get();
  if (!player || !startBot) return;
  const double bx = object().Position().x;
  const double px = player->object().Position().x;
  // The difference is signed, so a bot behind the player wakes as well. This happens once.
  if (bx - px < distPlayer && !activated_) {
    Motors(true);
    if (engine::Collider* c = carCollider.Get()) c->SetEnabled(true);
    activated_ = true;
  }
  // With a distance of 30 and the player at 100, a bot at 69 is removed and one at 70 stays.
  if (px - bx > distPlayer) scene().Destroy(object());
}

void BotController::StopBot() {
  startBot = false;
  if (engine::WheelJoint* j = wheel[0].Get()) j->SetMotorEnabled(false);
  if (engine::WheelJoint* j = wheel[1].Get()) j->SetMotorEnabled(false);
  if (engine::Body* body = object().Get<engine::Body>()) body->SetLinearDamping(kStopDamping);
}
