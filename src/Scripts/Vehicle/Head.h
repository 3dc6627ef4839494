#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/services/Locale.h"

/// The driver's head: the run ends when it touches the ground.
class Head : public engine::Component {
 public:
  static constexpr int kDriverDownAchiev = 11;
  /// The driver-down end was reported in this run.
  static inline bool gameOver = false;

  engine::LocalizedText driver;

  Head();
  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep(float dt) override;
  void OnTriggerBegin(engine::Collider& other) override;

  /// The head met something; ends the run when it is the ground.
  void Touch(const engine::Object& other);

 private:
  glm::dvec2 last_{0.0};
  bool swept_ = false;
};
