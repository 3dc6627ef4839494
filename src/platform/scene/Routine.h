#pragma once

#include <coroutine>
#include <functional>
#include <utility>

#include "platform/scene/Time.h"

namespace engine {

/// A resumable routine: a C++20 coroutine owned by the component that started it and ended
/// with it. It runs at once up to its first wait; the loop resumes it after the frame's
/// `OnFrame` calls once what it waits for is ready.
///
///     Routine Menu::LoadingCompleted() {
///       co_await Seconds(0.9f);
///       ...
///     }
class Routine {
 public:
  struct promise_type {
    std::function<bool()> ready;                ///< what the routine waits for; empty = next frame
    std::coroutine_handle<promise_type> child;  ///< a routine awaited by this one
    int64_t frame = 0;                          ///< frame in which the routine last waited

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Done() const { return !h_ || h_.done(); }

  /// Resumes the routine if what it waits for is ready. Returns true once it has finished.
  bool Tick();

  /// Awaiting a routine from another runs it as a child: the parent goes on when it ends.
  /// The child starts at once and may finish without the parent waiting at all.
  bool await_ready() { return Done(); }
  bool await_suspend(std::coroutine_handle<promise_type> parent) {
    h_.resume();
    if (h_.done()) return false;
    parent.promise().child = h_;  // still owned by this temporary, which lives in the parent
    parent.promise().ready = nullptr;
    return true;
  }
  void await_resume() {}

  Handle Release() { return std::exchange(h_, {}); }

 private:
  void Destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

/// The base of everything a routine can wait for: a test polled once a frame.
struct WaitFor {
  std::function<bool()> test;
  bool await_ready() { return test(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    h.promise().ready = test;
    h.promise().frame = Time::frameCount;
  }
  void await_resume() {}
};

/// Waits on scaled time, so it stands still while the game is paused.
inline WaitFor Seconds(float seconds) {
  const double until = Time::time + seconds;
  return WaitFor{[until] { return Time::time >= until - 1e-9; }};
}

/// Waits on real time, for what must go on during a pause.
inline WaitFor RealSeconds(float seconds) {
  const double until = Time::unscaledTime + seconds;
  return WaitFor{[until] { return Time::unscaledTime >= until - 1e-9; }};
}

/// Waits for the next frame.
inline WaitFor NextFrame() {
  const int64_t frame = Time::frameCount;
  return WaitFor{[frame] { return Time::frameCount > frame; }};
}

/// Waits until the test holds; it is polled once a frame.
inline WaitFor Until(std::function<bool()> test) { return WaitFor{std::move(test)}; }

}  // namespace engine
