#pragma once

#include "platform/scene/Component.h"

/// The one door through which every part of the game reports achievement progress.
class AchievManager : public engine::Component {
 public:
  static inline AchievManager* instance = nullptr;

  /// Stores `val` as the absolute progress of achievement `id`, lets it earn its next tier,
  /// and saves the store.
  static void Check(int id, int val);

  void OnCreate() override;
  void OnDestroy() override;
};
