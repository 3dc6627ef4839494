/*
 * Shows a segment's content as the car nears, hides it once the car is well past, and on repeat
 * stages restocks the pickups in between. OnFrame drives this through stateShow, which runs 0, 1,
 * 2 until Stage sets it back to 0 for another round. The lap number comes from Stage::instance,
 * and nothing moves until FindCar has found a car.
 */
#include "Scripts/World/Segment.h"

#include "Scripts/World/FuelCans.h"
#include "Scripts/World/Stage.h"
#include "Scripts/World/Tags.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

engine::Object* Segment::Content() const {
  const auto& c = object().children();
  return c.empty() ? nullptr : c.front().get();
}

void Segment::OnStart() { StartRoutine(FindCar()); }

engine::Routine Segment::FindCar() {
  co_await engine::Seconds(kFindCar);
  carPosition = scene().FindWithTag(tags::kCar);
  if (carPosition) isInitCar = true;
}

void Segment::OnFrame() {
  const engine::Object* car = carPosition.Get();
  if (!isInitCar || !car) return;
  // Positive while the segment lies in front: with frontDis at 300, a segment at x 1290 shows for
  // a car at 1000.
  const double ahead = object().Position().x - car->Position().x;
  if (stateShow == 0 && ahead < frontDis) Show();
  if (stateShow == 1 && ahead < -backDis) {
    if (isRStage) Renew();
    if (engine::Object* c = Content()) c->SetActive(false);
    stateShow = 2;
  }
}

void Segment::Show() {
  if (engine::Object* c = Content()) c->SetActive(true);
  stateShow = 1;
  if (isRStage && Stage::instance) PickFuel(Stage::instance->iteration);
}

void Segment::PickFuel(int lap) {
  if (fuelsPack.size() < kFuelPacks) return;
  // Laps 2, 3 and 4 give packs 0, 1 and 2; lap 5 and later stay on pack 3.
  const int pack = std::min(std::max(lap, 2), 5) - 2;
  for (int i = 0; i < kFuelPacks; ++i)
    if (engine::Object* p = fuelsPack[static_cast<size_t>(i)].Get())
      if (i <= pack) p->SetActive(i == pack);
  const std::vector<ObjectRef>* cans = pack == 0 ? &fuelA : pack == 1 ? &fuelB : &fuelC;
  if (pack < 3) {
    for (const auto& can : *cans)
      if (engine::Object* o = can.Get()) fuelcans::Add(*o);
    return;
  }
  engine::Object* last = fuelsPack[3].Get();
  if (!last) return;
  // Cans come from the pack's present children, since Renew puts a new pack in this slot; lastPack
  // only caps their number.
  const size_t n = std::min(lastPack.size(), last->children().size());
  for (size_t i = 0; i < n; ++i) fuelcans::Add(*last->children()[i]);
}

Segment::ObjectRef Segment::Copy(const ObjectRef& pack, const PackBuilder& build) {
  engine::Object* from = pack.Get();
  engine::Object* parent = Content();
  if (!from || !parent || !build) return {};
  engine::Object& copy = build(*parent);
  copy.SetPosition(from->Position());
  copy.SetRotation(0.0f);
  copy.SetActive(from->activeSelf());
  return ObjectRef(copy);
}

void Segment::Renew() {
  auto destroy = [&](ObjectRef& r) {
    if (engine::Object* o = r.Get()) scene().Destroy(*o);
  };
  if (coinsPack.size() < 2 || gemsPack.size() < 2) return;
  destroy(coinsPack[0]);
  destroy(gemsPack[0]);
  if (!hayPack.empty()) destroy(hayPack[0]);

  // Copies are made before the spares are switched on, because Copy takes over the active state: a
  // hidden spare gives a hidden copy.
  ObjectRef coins = Copy(coinsPack[1], coinsBuilder);
  ObjectRef gems = Copy(gemsPack[1], gemsBuilder);
  if (isFStage && hayPack.size() >= 2) newHay = Copy(hayPack[1], hayBuilder);

  if (engine::Object* o = coinsPack[1].Get()) o->SetActive(true);
  if (engine::Object* o = gemsPack[1].Get()) o->SetActive(true);
  if (isFStage && hayPack.size() >= 2)
    if (engine::Object* o = hayPack[1].Get()) o->SetActive(true);

  coinsPack.erase(coinsPack.begin());
  coinsPack.push_back(coins);
  gemsPack.erase(gemsPack.begin());
  gemsPack.push_back(gems);
  if (isFStage && hayPack.size() >= 2) {
    hayPack.erase(hayPack.begin());
    hayPack.push_back(newHay);
  }

  // Sliding the list moves the old last pack to slot 2, where PickFuel switches it off from lap 5
  // on and shows the fresh one in slot 3.
  if (Stage::instance && Stage::instance->iteration > 3 && fuelsPack.size() >= kFuelPacks) {
    ObjectRef fresh = Copy(fuelsPack[3], lastFuelBuilder);
    // The pack that leaves the list goes from the scene too, or dropped packs pile up.
    destroy(fuelsPack[0]);
    fuelsPack.erase(fuelsPack.begin());
    fuelsPack.push_back(fresh);
  }
}
