#pragma once

#include <array>
#include <string>

#include "platform/animation/Animation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

/// A cat by the road of the cat mission: driving up to it offers the pick-up button, and once
/// picked up it rides along on the car.
class CatAn : public engine::Component {
 public:
  static inline int currentCatNum = 0;  ///< the cat last driven up to
  int catNum = 0;
  engine::Handle<engine::Object> catSprite;  ///< the cat as it sits on the car
  bool catSet = false;
  void OnTriggerBegin(engine::Collider& other) override;
  void OnTriggerEnd(engine::Collider& other) override;
};

/// A wreck on the road that comes loose while the car shoves it, and drops its doors the first
/// time it is hit.
class CrashCar : public engine::Component {
 public:
  engine::Handle<engine::Animation> car;
  int index = 0;
  std::array<std::string, 3> anima{"CrashCar", "CrashCarBDoor", "CrashCarFDoor"};
  bool isCrash = false;
  void OnContactBegin(const engine::Contact& contact) override;
  void OnContactEnd(const engine::Contact& contact) override;
};

/// One tomato of the cargo: the first time it lands on the road it is counted as lost, and the
/// eleventh lost one ends the delivery.
class Tomato : public engine::Component {
 public:
  static constexpr int kSpare = 10;  ///< tomatoes the delivery can lose
  static inline int tomatoCount = 0;
  bool collis = false;
  void OnContactBegin(const engine::Contact& contact) override;
};

/// A car that must not be touched: the car body striking it ends the mission.
class BrenikCar : public engine::Component {
 public:
  void OnContactBegin(const engine::Contact& contact) override;
};
