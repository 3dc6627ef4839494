#pragma once

#include <functional>
#include <string>

/// Where a game component shows a number or a line: the scene wiring binds it to a label of
/// the interface kit. Either call may stay unbound; an unbound label is simply not there.
struct TextLabel {
  std::function<void(const std::string&)> setText;
  std::function<void()> pulse;  ///< plays the label's default clip, the short bump on a change

  explicit operator bool() const { return static_cast<bool>(setText); }
  void Show(const std::string& text) const {
    if (setText) setText(text);
  }
  void Show(int value) const { Show(std::to_string(value)); }
  void Pulse() const {
    if (pulse) pulse();
  }
};
