#pragma once

#include <cstdint>
#include <vector>

namespace engine::input {

/// Keys that press on-screen controls on a desktop.
enum class Key { None, Right, Left, Up, Down, D, A, W, S, Space, Escape, Enter, Backspace, Tab };

/// What the window or a test feeds into the game, in window pixels (origin top left).
struct Event {
  enum class Type {
    FingerDown,
    FingerMove,
    FingerUp,  // `finger` tells the fingers apart; the mouse is finger 0
    KeyDown,
    KeyUp,
    Text,    // typed text, UTF-8 in `text`
    Focus,   // `focused`
    Resize,  // `x`, `y` are the new drawable size in pixels
    Quit,
  };
  Type type = Type::FingerDown;
  int64_t finger = 0;
  float x = 0.0f, y = 0.0f;
  Key key = Key::None;
  bool repeat = false;
  bool focused = true;
  char text[32] = {};
};

/// The frame's input, filled before the frame and read by the UI and the game.
class Queue {
 public:
  static Queue& Get();
  void Push(const Event& e) { pending_.push_back(e); }
  /// Moves what was pushed into this frame's list.
  void BeginFrame() {
    frame_.swap(pending_);
    pending_.clear();
  }
  const std::vector<Event>& Frame() const { return frame_; }
  void Clear() {
    pending_.clear();
    frame_.clear();
  }

 private:
  std::vector<Event> pending_;
  std::vector<Event> frame_;
};

inline Queue& Queue::Get() {
  static Queue queue;
  return queue;
}

}  // namespace engine::input
