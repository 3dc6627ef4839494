#include "Scripts/World/Stage.h"

#include "Scripts/World/FuelCans.h"
#include "Scripts/World/Segment.h"
#include "Scripts/World/Tags.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

double Stage::RepeatLength() const {
  if (curStage < 0) return 0.0;
  // The first eight stages have lengths of their own; the later ones bring theirs.
  if (curStage >= static_cast<int>(kRepeatLength.size())) return mapRepeatLength;
  return kRepeatLength[static_cast<size_t>(curStage)];
}

void Stage::OnCreate() {
  if (!instance) instance = engine::Handle<Stage>(*this);
}

void Stage::OnStart() {
  if (Extends()) StartRoutine(FindCar());
}

void Stage::OnDestroy() {
  // The cans of a map that is gone point nowhere; the next map brings its own.
  fuelcans::RemoveUnder(object());
}

engine::Routine Stage::FindCar() {
  co_await engine::Seconds(kFindCar);
  carPosition = scene().FindWithTag(tags::kCar);
  if (carPosition) isInitCar = true;
}

void Stage::OnFrame() {
  const engine::Object* car = carPosition.Get();
  if (!isInitCar || !car) return;  // a destroyed car stops the laps until the map goes too
  const double x = car->Position().x;
  if (!overStage) {
    if (!exRStage[0] && x > lengthStage) {
      exRStage[0] = true;
      if (engine::Object* r = rStage[0].Get()) r->SetActive(true);
      overStage = true;
    }
    return;
  }
  HandOver(x);
}

void Stage::HandOver(double x) {
  const double length = RepeatLength();
  if (length <= 0.0) return;
  const int k = iteration;
  const int p = parity;
  const double end = lengthStage + length * (k - 1);
  if (exRStage[static_cast<size_t>(p)] && !doubleRStage && x > end - kHandOverLead) {
    doubleRStage = true;
    const int q = 1 - p;
    engine::Object* next = rStage[static_cast<size_t>(q)].Get();
    if (next) next->SetActive(true);
    exRStage[static_cast<size_t>(q)] = true;
    if (k > 2 && next) {
      next->localPosition.x += 2.0 * length;
      // Its segments come round again, to be shown and renewed once more.
      const size_t half = segments.size() / 2;
      const size_t from = p == 1 ? 0 : half, to = p == 1 ? half : segments.size();
      for (size_t i = from; i < to; ++i)
        if (Segment* s = segments[i].Get()) s->stateShow = 0;
    }
  }
  if (doubleRStage && x > end + kHandOverTail) {
    doubleRStage = false;
    if (engine::Object* r = rStage[static_cast<size_t>(p)].Get()) r->SetActive(false);
    exRStage[static_cast<size_t>(p)] = false;
    iteration = k + 1;
    parity = (k + 1) % 2;
  }
}
