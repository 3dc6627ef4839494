/*
 * Keeps the coin and gem balances in memory, shows them and writes each change to the store at
 * once. OnStart must load them before a change is made, since a change adds to the member and then
 * overwrites the stored total. Coin changes end in AddCoins, which also feeds the spending
 * achievement; gem changes are stored in ChangeGem itself.
 */
#include "Scripts/Profile/Resources.h"

#include <cstdint>

#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Saturate.h"
#include "Scripts/Progress/AchievManager.h"
#include "Scripts/World/Coin.h"
#include "platform/services/Prefs.h"

namespace prefs = engine::prefs;

namespace {

// Task kinds count from 1 in their keys: the coin task is kind 2, the gem task kind 4.
constexpr int kCoinTaskKey = 3;
constexpr int kGemTaskKey = 5;

int TaskProgress(int key) { return prefs::GetInt(keys::Indexed(keys::kTask, key)); }

}  // namespace

void Resources::OnCreate() {
  // The first wallet keeps the role; a later one does not replace it while it lives.
  if (!instance) instance = this;
}

void Resources::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Resources::OnStart() {
  totalMoney = prefs::GetInt(keys::kTotalMoney);
  totalGems = prefs::GetInt(keys::kTotalGems);
  coinsText.Show(totalMoney);
  gemText.Show(totalGems);
  coinsMenuText.Show(totalMoney);
  gemMenuText.Show(totalGems);
  CheckTask();
}

void Resources::CheckTask() {
  Coin::coinTaskCount = TaskProgress(kCoinTaskKey);
  Coin::gemTaskCount = TaskProgress(kGemTaskKey);
}

void Resources::ChangeMoney(int count) {
  // The total changes first because AddCoins stores the member, not the amount.
  totalMoney = profile::SaturatingAdd(totalMoney, count);
  UpdateTotalMoneyUI();
  AddCoins(count);
}

void Resources::ChangeOrderMoney(int count) {
  totalMoney = profile::SaturatingAdd(totalMoney, count);
  AddCoins(count);
}

void Resources::UpdateTotalMoneyUI() {
  coinsText.Show(totalMoney);
  coinsText.Pulse();
  coinsMenuText.Show(totalMoney);
}

void Resources::ChangeGem(int count) {
  totalGems = profile::SaturatingAdd(totalGems, count);
  ShowGems();
  prefs::SetInt(keys::kTotalGems, totalGems);
  prefs::Save();
  gemCount = profile::SaturatingAdd(gemCount, count);
}

void Resources::ShowGems() {
  gemText.Show(totalGems);
  gemText.Pulse();
  gemMenuText.Show(totalGems);
}

void Resources::AddCoins(int count) {
  prefs::SetInt(keys::kTotalMoney, totalMoney);
  prefs::Save();
  coinCount = profile::SaturatingAdd(coinCount, count);
  if (count >= 0) return;
  // Widened before negation, since the lowest int has no positive int counterpart. Spending 500
  // after 1200 reports 1700.
  const int64_t spent = -static_cast<int64_t>(count);
  const int before = prefs::GetInt(keys::Indexed(keys::kAchiev, kCoinsSpentAchiev));
  AchievManager::Check(kCoinsSpentAchiev, profile::SaturatingAdd(before, spent));
}
