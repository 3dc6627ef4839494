#pragma once

#include "Scripts/World/Stage.h"

/// The root of a trial's map: it has a finish line and never extends.
class TrialLevel : public Stage {
 public:
  /// The newest trial root that ran.
  static inline engine::Handle<TrialLevel> instanceTrial;
  engine::Handle<engine::Object> finishPoint;

  void OnStart() override { instanceTrial = engine::Handle<TrialLevel>(*this); }

 protected:
  bool Extends() const override { return false; }
};
