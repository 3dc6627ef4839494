#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

/// One upgrade slot of a car: which kind it tunes, how many levels it has and what each costs.
struct UpgradeObj {
  static constexpr int kMaxPrice = 99999;  ///< not a price: the slot is at its top

  int id = -1;                ///< the kind 0-9; any other value makes the slot inert
  std::string upName;         ///< text key of its name
  std::string upDescription;  ///< text key of its description
  std::string upSprite;       ///< picture of its icon
  std::vector<int> upPrice;   ///< price of the next level at level L, at index L - 1
  int stepQuantity = 0;       ///< levels, and entries of `upPrice`
};

using CarUpgrades = std::array<UpgradeObj, 4>;

/// Reads the upgrade table, assets/upgrades.json: for every car its four slots, each a kind
/// and a number of levels, priced from the kind's base price, the table's growth per level and
/// the car's own price factor. False with `error` naming the file and the field.
bool LoadUpgradeTable(std::string_view file, std::vector<CarUpgrades>& out, std::string& error);

/// A price as shops show them: two significant digits, so 1234 becomes 1200.
int RoundPrice(double price);
