#include "platform/scene/Routine.h"

#include <cstdio>
#include <exception>

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // The game throws nothing of its own; a library exception escaping a routine is a bug that
  // must not be hidden.
  std::fputs("fatal: exception escaped a routine\n", stderr);
  std::terminate();
}

bool Routine::Tick() {
  if (Done()) return true;
  auto& p = h_.promise();
  // A child routine runs first; the parent waits for it to finish.
  if (p.child) {
    Routine child(p.child);
    const bool childDone = child.Tick();
    child.Release();  // the parent's frame owns it
    if (!childDone) return false;
    p.child = {};
    // The parent goes on in the same frame its child ended.
    h_.resume();
    return h_.done();
  }
  if (p.ready) {
    // A wait begun this frame is not finished in it, or `NextFrame` would be a no-op.
    if (p.frame == Time::frameCount || !p.ready()) return false;
  }
  p.ready = nullptr;
  h_.resume();
  return h_.done();
}

}  // namespace engine
