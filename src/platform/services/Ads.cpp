/*
 * Holds one process-wide state: the installed backend, which it does not own, and a set of
 * callbacks per unit. The game registers handlers through SetCallbacks. The Report functions then
 * call the matching one at once, on the caller's thread.
 */
#include "platform/services/Ads.h"

#include <array>

namespace engine::ads {
namespace {
struct State {
  Backend* backend = nullptr;
  std::array<Callbacks, 3> callbacks;
};

State& Get() {
  static State state;
  return state;
}

// The enum value is the array index, so a new Unit needs a larger array.
Callbacks& Of(Unit unit) { return Get().callbacks[static_cast<size_t>(unit)]; }

// A handler may replace the callbacks it was called through, so it runs from a copy.
template <class F, class... Args>
void Call(const F& f, Args... args) {
  // An empty std::function throws when called, so events without a handler are dropped.
  if (!f) return;
  F copy = f;
  copy(args...);
}
}  // namespace

void Use(Backend* backend) { Get().backend = backend; }
Backend* Current() { return Get().backend; }

void SetCallbacks(Unit unit, Callbacks callbacks) { Of(unit) = std::move(callbacks); }
const Callbacks& CallbacksOf(Unit unit) { return Of(unit); }

void ReportLoaded(Unit unit) { Call(Of(unit).loaded); }
void ReportLoadFailed(Unit unit, int code) { Call(Of(unit).loadFailed, code); }
void ReportDisplayed(Unit unit) { Call(Of(unit).displayed); }
void ReportDisplayFailed(Unit unit, int code) { Call(Of(unit).displayFailed, code); }
void ReportClicked(Unit unit) { Call(Of(unit).clicked); }
void ReportHidden(Unit unit) { Call(Of(unit).hidden); }
void ReportRewardReceived(Unit unit) { Call(Of(unit).rewardReceived); }
void ReportRevenuePaid(Unit unit) { Call(Of(unit).revenuePaid); }

void Reset() {
  Get().backend = nullptr;
  for (Callbacks& c : Get().callbacks) c = Callbacks{};
}

}  // namespace engine::ads
