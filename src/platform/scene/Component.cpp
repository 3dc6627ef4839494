/*
 * Runs a component's deferred work: routines and named timed calls. Either kind may start or
 * cancel entries while it runs, so removal takes two steps: an entry is marked first, by its
 * cancelled flag or an emptied call, and erased once the pass is over.
 */
#include "platform/scene/Component.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace engine {

Component::~Component() = default;

Scene& Component::scene() const { return object_->scene(); }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Off the live list only the flag changes; Object::Activate reads it later and calls OnEnable
  // then.
  if (!listed_) return;
  if (enabled)
    OnEnable();
  else
    OnDisable();
}

bool Component::IsLive() const { return enabled_ && listed_; }

void Component::StartRoutine(Routine routine) {
  if (routine.Done()) return;
  // Only a live component runs routines: one begun on an inactive object would never end.
  if (!listed_ || object_->IsDestroying()) return;
  // Held by its own pointer, so r stays valid if the first tick starts another routine and the
  // vector moves.
  auto owned = std::make_unique<Routine>(std::move(routine));
  Routine* r = owned.get();
  routines_.push_back({std::move(owned), false});
  ++ticking_;
  r->Tick();  // up to the first wait, now
  --ticking_;
  Sweep();
}

void Component::StopRoutines() {
  // A routine may stop its siblings or itself while it runs: mark now, free once it waits.
  for (auto& e : routines_) e.cancelled = true;
  Sweep();
}

void Component::Sweep() {
  // Inside a tick nothing is erased; the outermost pass sweeps once the count is back to 0.
  if (ticking_) return;
  std::erase_if(routines_, [](const RoutineEntry& e) { return e.cancelled || e.routine->Done(); });
}

void Component::TickRoutines() {
  ++ticking_;
  // Routines started during this pass had their first tick in StartRoutine, so they wait for the
  // next one.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    if (routines_[i].cancelled) continue;
    routines_[i].routine->Tick();
  }
  --ticking_;
  Sweep();
}

size_t Component::RoutineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& e) {
    return !e.cancelled && !e.routine->Done();
  }));
}

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
  calls_.push_back({std::move(name), Time::time + delay, 0.0f, std::move(call)});
}

void Component::InvokeRepeating(std::string name, float first, float interval,
                                std::function<void()> call) {
  calls_.push_back(
      {std::move(name), Time::time + first, std::max(interval, 1e-4f), std::move(call)});
}

void Component::CancelInvoke(const std::string& name) {
  for (auto& c : calls_)
    if (c.name == name) c.call = nullptr;
}

void Component::CancelInvokes() {
  for (auto& c : calls_) c.call = nullptr;
}

bool Component::IsInvoking(const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.name == name && c.call; });
}

void Component::TickInvokes() {
  const size_t count = calls_.size();
  for (size_t i = 0; i < count && i < calls_.size(); ++i) {
    if (!calls_[i].call || Time::time < calls_[i].due - 1e-9) continue;
    // Copy first: the call may add or cancel calls and move the vector.
    std::function<void()> fn = calls_[i].call;
    // Settled before the call runs, so a cancel from inside it holds. The next time counts from
    // due, not from now: due 1.0 with interval 0.5, run at 1.2, is next due at 1.5.
    if (calls_[i].interval > 0.0f)
      calls_[i].due += calls_[i].interval;
    else
      calls_[i].call = nullptr;
    fn();
  }
  std::erase_if(calls_, [](const Call& c) { return !c.call; });
}

}  // namespace engine
