#pragma once

#include "platform/scene/Component.h"

/// The loading screen's hand-over: from 2 s after start it asks once a second whether the
/// profile restore is done and then opens the main scene; after 5 s it opens it regardless.
class LoadScene : public engine::Component {
 public:
  static constexpr float kFirstCheck = 2.0f;  ///< seconds before the first look at the restore
  static constexpr float kCheckEvery = 1.0f;
  static constexpr float kGiveUp = 5.0f;  ///< seconds after which the menu opens anyway

  void OnStart() override;
  void StartMainScene();
  engine::Routine LoadMainScene();

 private:
  bool leaving_ = false;
};
