#pragma once

#include "Scripts/Profile/TextLabel.h"
#include "platform/scene/Component.h"

/// The coin and gem wallet of the main scene. Every payment and charge goes through it; the
/// balances live in memory and are written through to the store on every change. Callers that
/// charge check the balance first: the wallet refuses nothing and has no lower bound.
class Resources : public engine::Component {
 public:
  static constexpr int kCoinsSpentAchiev = 17;

  static inline Resources* instance = nullptr;

  int totalMoney = 0;
  int totalGems = 0;
  TextLabel coinsText, gemText;          ///< the driving counters; each pulses on a change
  TextLabel coinsMenuText, gemMenuText;  ///< the menu's counters, when present
  int coinCount = 0;  ///< coins gained in the current run (negative amounts lower it)
  int gemCount = 0;   ///< gems gained in the current run

  /// Adds `count` coins, negative to charge; coins spent count toward their achievement.
  void ChangeMoney(int count);
  /// Adds `count` gems, negative to charge.
  void ChangeGem(int count);
  /// Adds `count` coins and leaves the texts as they are until `UpdateTotalMoneyUI`.
  void ChangeOrderMoney(int count);
  /// Shows the coin balance and plays the pulse.
  void UpdateTotalMoneyUI();
  /// Picks up the coin and gem task progress where the last launch left it.
  void CheckTask();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void AddCoins(int count);
  void ShowGems();
};
