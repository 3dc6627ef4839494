#pragma once

#include <array>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"

/// The garage: dresses one car and its driver. For the whole app it also holds what each car
/// has fitted (part states and levels) and which looks the player owns.
class Garage : public engine::Component {
 public:
  static constexpr int kPartSlots =
      7;  ///< magnet, turbo, spoiler, nitro, coin booster, rudder, extra wheels

  /// Part state of a slot.
  static constexpr int kPartLocked = 0;
  static constexpr int kPartInstalled = 1;
  static constexpr int kPartRemoved = 2;  ///< owned but taken off
  static constexpr int kPartStates = 3;
  static constexpr int kPartLevels = 10;  ///< levels 0-9, 9 shown as "Max"

  /// Lengths of the ownership tables; the stored copy keeps them.
  static constexpr int kCarColorsLength = 320;
  static constexpr int kWheelColorsLength = 256;
  static constexpr int kWheelsXColorsLength = 200;
  static constexpr int kHatColorsLength = 100;
  static constexpr int kHeadColorsLength = 100;
  static constexpr int kBodyColorsLength = 30;

  using PartRow = std::array<int, kPartSlots>;
  using PartPair = std::pair<PartRow, PartRow>;  ///< states, levels

  static inline Garage* instance = nullptr;

  int maxWheel = 8;     ///< plain wheels per car: the stride of `wheelColors`
  int maxCarBody = 10;  ///< paints per car: the stride of `carColors`

  /// One pair per car id, appended once at start from the stored parts.
  std::vector<PartPair> exPart;

  /// Ownership tables, true = owned. Paint slot + maxCarBody × car; wheel slot + maxWheel × car;
  /// special wheel slot (8-13) + 6 × car; the driver tables by item number.
  std::vector<bool> carColors = std::vector<bool>(kCarColorsLength);
  std::vector<bool> wheelColors = std::vector<bool>(kWheelColorsLength);
  std::vector<bool> wheelsXColors = std::vector<bool>(kWheelsXColorsLength);
  std::vector<bool> hatColors = std::vector<bool>(kHatColorsLength);
  std::vector<bool> headMaleColors = std::vector<bool>(kHeadColorsLength);
  std::vector<bool> headFemaleColors = std::vector<bool>(kHeadColorsLength);
  std::vector<bool> bodyMaleColors = std::vector<bool>(kBodyColorsLength);
  std::vector<bool> bodyFemaleColors = std::vector<bool>(kBodyColorsLength);

  /// What a fresh profile owns: each car's first paint and first wheel, no special wheel, and
  /// the first hat, head and body of the driver.
  static bool FreshCarColor(size_t i) { return i % 10 == 0; }
  static bool FreshWheelColor(size_t i) { return i % 8 == 0; }
  static bool FreshWheelXColor(size_t) { return false; }
  static bool FreshDriverItem(size_t i) { return i == 0; }

  void OnCreate() override;
  void OnDestroy() override;
};
