#pragma once

#include "platform/scene/Component.h"

/// A coin or gem lying on the stage.
class Coin : public engine::Component {
 public:
  /// Coins counted toward the coin task, kept across runs; loaded by the wallet.
  static inline int coinTaskCount = 0;
  /// Gems counted toward the gem task, kept across runs; loaded by the wallet.
  static inline int gemTaskCount = 0;
  /// 2 while the double-coin booster runs, else 1.
  static inline int doubleCoin = 1;
};
