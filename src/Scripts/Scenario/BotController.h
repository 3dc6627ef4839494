#pragma once

#include <array>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace engine {
class Body;
class PolygonCollider;
class Collider;
class WheelJoint;
}  // namespace engine
class CarController;

/// A car of a story mission that drives itself by a steady push along the road: the tractor,
/// the car to tail, the milk truck, the rivals, the police. It wakes its wheels and its body's
/// collider once the player is within `distPlayer` of it, and goes away once the player has
/// left it that far behind.
class BotController : public engine::Component {
 public:
  static constexpr float kChangeFirst = 3.0f, kChangeEvery = 7.0f;
  static constexpr int kChangeMax = 50;         ///< the push grows by less than this each time
  static constexpr float kStartDamping = 0.2f;  ///< once the bot has settled on the road
  static constexpr float kStopDamping = 15.0f;
  static constexpr int kTailMission = 12, kRaceMission = 17;  ///< indices that start their bots

  engine::Handle<engine::Body> force;  ///< the body the push acts on
  float speedX = 0.0f;                 ///< newtons along the world's x
  std::array<engine::Handle<engine::WheelJoint>, 4> wheel;
  engine::Handle<engine::Collider> carCollider;
  int distPlayer = 30;
  bool startBot = true;

  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep(float dt) override;
  void StopBot();
  bool Activated() const { return activated_; }

 private:
  engine::Routine Settle();
  void Motors(bool on);
  engine::Handle<CarController> player_;
  bool activated_ = false;
};
