#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Garage/UpgradeData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace engine {
class AudioClip;
class AudioSource;
class Object;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class Menu;
class Resources;
class SaveLoadManager;

/// The tuning screen. It owns every car's level of each upgrade kind, indexed by car id; a new
/// car starts at level 1. Each car has four slots, each of one kind, where levels are bought.
class Upgrade : public engine::Component {
 public:
  static constexpr int kKinds = 10;
  /// The highest level a car can hold: the longest ladder has ten cells, and a free level
  /// given at the top of a ladder may go past it.
  static constexpr int kMaxLevel = 20;
  static constexpr int kCars = 32;
  static constexpr int kSlots = 4;
  static constexpr int kUpgradeTask = 5;        ///< the task kind that counts upgrades bought
  static constexpr int kFreeUpgradeReward = 6;  ///< the rewarded ad of a free level
  static constexpr int kMaxedSlotAchiev = 1, kAllMaxedAchiev = 14;

  static inline Upgrade* instance = nullptr;
  static inline int upgradeTaskCount = 0;

  /// Levels before the first stored record: every car at level 1 in every kind.
  std::vector<int> motor = Fresh(), suspension = Fresh(), tire = Fresh(), wd = Fresh(),
                   rotate = Fresh(), stability = Fresh(), downForce = Fresh(), bigTire = Fresh(),
                   transmission = Fresh(), fuel = Fresh();

  static std::vector<int> Fresh() { return std::vector<int>(kCars, 1); }
  /// The level array of a kind, or null for a value outside 0-9.
  std::vector<int>* Levels(int kind);
  /// A car's level of a kind; 0 for an unknown kind or car.
  int Level(int car, int kind);

  Menu* menu = nullptr;
  Resources* resources = nullptr;
  SaveLoadManager* saveLoadManager = nullptr;

  /// The four slots of each car, element c for car c; read from the upgrade table at start
  /// unless the scene or a test has filled it.
  std::vector<CarUpgrades> upCar;
  /// The level cells of each slot, left to right.
  std::array<std::vector<engine::Handle<engine::ui::Image>>, kSlots> cells;
  std::array<engine::Handle<engine::ui::Image>, kSlots> upImage;
  std::array<engine::Handle<engine::Object>, kSlots> upProgress;
  std::array<engine::Handle<engine::ui::Text>, kSlots> upPrice, progressCount, slotName;
  std::array<int, kSlots> curProgressSlot{};
  int countMaxUp = 0;
  int currentSlot = 0;
  engine::Handle<engine::ui::Text> upName, upDescription, upBuy, carUpName;
  engine::Handle<engine::ui::Image> upSprite;
  std::string maxUpgradeText = "upgrade.max";  ///< text key of the description at the top
  std::array<engine::Handle<engine::Object>, kSlots> freeBut;
  bool isFree = false;
  engine::Handle<engine::AudioSource> audioSource;
  std::array<std::shared_ptr<engine::AudioClip>, 2> audioClip;  ///< 0 purchase, 1 refusal

  void OpenUpgrades(int k);
  void ClearUpSlots(int k);
  void ShowUpInfo(int k);
  void UpgradeDone();
  void GetFreeUpgrade();
  void FreeUp();
  void UpdateCarProgress();
  void SetUpgrades();
  void CheckTask();
  void CheckTaskCount();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  const CarUpgrades* SlotsOf(int car) const;
  void Sound(int clip);
  void ShowCells(int k, bool on);
  void LeaveWindow(Menu* m);
};
