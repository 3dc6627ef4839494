#pragma once

#include <array>
#include <functional>
#include <vector>

#include "Scripts/FrontEnd/SnapCarousel.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Image.h"

class Garage;

/// One slot of the garage's row: its frame, the item's picture and the lock mark.
class GarSlot : public engine::Component {
 public:
  std::array<engine::Handle<engine::ui::Image>, 3> slotImg;  ///< frame, picture, lock
};

/// The row of slots along the garage's foot: the items of one category. It snaps like the
/// menu's carousels; the slot nearest the centre is the selection, which the garage shows on
/// its car, and scrolling onto an owned item makes it the choice at once.
class GarageScrolling : public SnapCarousel {
 public:
  /// Builds slot i of the row of a category under `content`; its `GarSlot` gives the images.
  using SlotBuilder = std::function<engine::Object&(engine::Object& content, int category, int i)>;
  static constexpr float kSpeedLimit = 400.0f;

  static inline GarageScrolling* instance = nullptr;
  static inline int selectedSlotID = 0;

  float slotWidth = 180.0f;
  float slotOffset = 24.0f;
  float scaleOffset = 1.0f;
  SlotBuilder slotPrefab;
  engine::Handle<Garage> garage;
  std::vector<engine::Handle<engine::Object>> instSlot;
  std::vector<engine::Handle<GarSlot>> slotComponent;
  int slotCount = 0;
  int category = 0;
  int startSlotId = 0;
  int oldSelectedSlotId = -1;
  bool isInit = false;

  void OnCreate() override;
  void OnDestroy() override;

  /// Destroys the row.
  void ResetScroll();
  /// Builds the row of a category with `count` slots, holding `chosen` selected for a moment
  /// while the row glides to it. Every build reports its selection to the garage afresh, even
  /// when the index is the one the last row had.
  void Fill(int category, int count, int chosen);
  /// A tapped slot: the row glides to it and it becomes the selection.
  void Select(int i);
  /// Positions that centre each slot.
  const std::vector<float>& Stops() const { return stops_; }

 protected:
  const std::vector<float>& CardStops() const override { return stops_; }
  int Selected() const override { return selectedSlotID; }
  float SpeedLimit() const override { return kSpeedLimit; }
  bool Ready() const override { return isInit && !stops_.empty(); }
  void SelectionChanged() override;
  void LookPass() override;

 private:
  std::vector<float> stops_;
};
