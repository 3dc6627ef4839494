// The garage's row of slots: built afresh for each category, snapping like the carousels.

#include "Scripts/Garage/GarageScrolling.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Garage/Garage.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/Rect.h"

namespace {
constexpr float kTintNear = 0.9f, kTintFar = 0.4f;
constexpr float kScaleNear = 1.0f, kScaleFar = 0.6f;
}  // namespace

void GarageScrolling::OnCreate() {
  if (!instance) instance = this;
}

void GarageScrolling::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GarageScrolling::ResetScroll() {
  isInit = false;
  for (auto& slot : instSlot)
    if (engine::Object* o = slot.Get()) {
      // Gone from sight at once; the scene lets it go at the end of the frame.
      o->SetActive(false);
      o->scene().Destroy(*o);
    }
  instSlot.clear();
  slotComponent.clear();
  stops_.clear();
  slotCount = 0;
}

void GarageScrolling::Fill(int k, int count, int chosen) {
  ResetScroll();
  category = k;
  engine::ui::ScrollView* view = scrollRect.Get();
  engine::ui::Rect* content = view ? view->content.Get() : nullptr;
  if (!content || !slotPrefab || count <= 0) return;
  for (int i = 0; i < count; ++i) {
    engine::Object& slot = slotPrefab(content->object(), k, i);
    instSlot.push_back(&slot);
    slotComponent.push_back(slot.Get<GarSlot>());
    const float x = static_cast<float>(i) * (slotWidth + slotOffset);
    if (auto* rect = slot.Get<engine::ui::Rect>()) rect->anchoredPosition = {x, 0.0f};
    stops_.push_back(-x);
  }
  slotCount = count;
  startSlotId = selectedSlotID = std::clamp(chosen, 0, count - 1);
  // A rebuilt row reports its selection even when the index did not change: the buttons of
  // the last row belong to another category.
  oldSelectedSlotId = -1;
  loadTime = 1.0f;
  isInit = true;
  FitContent(instSlot);
  // A row as long as the last one keeps the content's fit, which anchors only the slots it
  // saw: the new slots take the same anchor.
  for (auto& slot : instSlot)
    if (engine::Object* o = slot.Get())
      if (auto* r = o->Get<engine::ui::Rect>()) r->anchorMin.x = r->anchorMax.x = content->pivot.x;
  SetContentX(stops_[static_cast<size_t>(selectedSlotID)]);
  SelectionChanged();
  LookPass();
}

void GarageScrolling::SelectionChanged() {
  if (!isInit || selectedSlotID == oldSelectedSlotId) return;
  oldSelectedSlotId = selectedSlotID;
  if (Garage* g = garage.Get()) {
    g->StoreChoice(category, selectedSlotID, g->currentCar, g->gender);
    g->UpdateCar(selectedSlotID);
  }
}

void GarageScrolling::LookPass() {
  if (!isInit) return;
  FitContent(instSlot);
  const float x = ContentX();
  const float dt = engine::Time::delta;
  std::vector<float> distances;
  for (float stop : stops_) distances.push_back(std::fabs(x - stop));
  const int nearest = Nearest(distances);
  if (nearest >= 0) selectedSlotID = nearest;
  const Garage* g = garage.Get();
  for (int i = 0; i < slotCount; ++i) {
    const size_t s = static_cast<size_t>(i);
    GarSlot* slot = slotComponent[s].Get();
    engine::Object* o = instSlot[s].Get();
    if (!slot || !o) continue;
    const float d = distances[s];
    if (g && g->Owned(category, i, g->currentCar, g->gender))
      if (engine::ui::Image* lock = slot->slotImg[2].Get()) lock->SetEnabled(false);
    const float near = d <= 0.0f ? 1e6f : scaleOffset / (d / (slotWidth + slotOffset));
    const float tint = std::clamp(near * 0.9f, kTintFar, kTintNear);
    for (auto& image : slot->slotImg)
      if (engine::ui::Image* im = image.Get()) im->SetColor({tint, tint, tint, 1.0f});
    const float target = std::clamp(near, kScaleFar, kScaleNear);
    const float sc = SmoothStep(o->localScale.x, target, 35.0f * dt);
    o->localScale = {sc, sc, 1.0f};
  }
  if (loadTime > 0.0f) selectedSlotID = startSlotId;
}

void GarageScrolling::Select(int i) {
  if (!isInit || i < 0 || i >= slotCount) return;
  // Held as after a build, while the glide brings it to the centre.
  startSlotId = i;
  loadTime = 0.6f;
}
