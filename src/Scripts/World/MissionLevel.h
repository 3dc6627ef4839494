#pragma once

#include "Scripts/World/Stage.h"

/// The root of a story mission's map: laid out piece by piece, it never extends.
class MissionLevel : public Stage {
 public:
  /// The newest mission root that ran.
  static inline engine::Handle<MissionLevel> instanceMission;
  engine::Handle<engine::Object> finishPoint;

  void OnStart() override { instanceMission = engine::Handle<MissionLevel>(*this); }

 protected:
  bool Extends() const override { return false; }
};
