#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace engine {
class Object;
}

/// One piece of a stage's layout. Its first child holds the piece's pickups and set pieces: it
/// is switched on when the car comes within `frontDis` and off once the car is `backDis`
/// past. On a repeat stage the segment also lays fresh coins, gems and hay for the next lap
/// and picks the lap's fuel cans, fewer as the laps go by.
class Segment : public engine::Component {
 public:
  static constexpr float kFindCar = 5.0f;  ///< seconds before the segment looks for the car
  static constexpr int kFuelPacks = 4;     ///< cans for laps 2, 3, 4 and every later lap

  using ObjectRef = engine::Handle<engine::Object>;
  /// Makes a fresh pack under `parent`; a renewed pack is made by it, never copied from a
  /// used one.
  using PackBuilder = std::function<engine::Object&(engine::Object& parent)>;

  bool isRStage = false;
  bool isFStage = false;
  engine::Handle<engine::Object> carPosition;
  bool isInitCar = false;
  int stateShow = 0;  ///< 0 waiting, 1 shown, 2 passed
  int frontDis = 300;
  int backDis = 200;
  std::vector<ObjectRef> coinsPack, gemsPack, hayPack;  ///< [0] this lap, [1] the spare
  std::vector<ObjectRef> fuelsPack;                     ///< one pack for each of `kFuelPacks`
  std::vector<ObjectRef> fuelA, fuelB, fuelC;           ///< the cans of packs 0, 1 and 2
  std::vector<ObjectRef> lastPack;                      ///< the cans of pack 3: only the count
  ObjectRef newHay;

  PackBuilder coinsBuilder, gemsBuilder, hayBuilder, lastFuelBuilder;

  /// The content, which is the first child.
  engine::Object* Content() const;

  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Routine FindCar();
  void Show();
  void PickFuel(int lap);
  void Renew();
  /// Makes a fresh pack in place of `pack`, switched off as it is, at its world place.
  ObjectRef Copy(const ObjectRef& pack, const PackBuilder& build);
};
