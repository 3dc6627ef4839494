/*
 * Declares the log and wraps `Write` in one formatting template per level.
 */
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

// Listed by rising severity; `Write` compares the values with `<`, so the order matters.
enum class Level { Debug, Info, Warn, Error };

/// The game's text log. It goes to standard error; tests can listen to it.
void Write(Level level, std::string_view text);
void SetListener(std::function<void(Level, std::string_view)> listener);
void SetMinimum(Level level);

// The message is formatted before `Write` looks at the level, so even a suppressed message costs
// its formatting, here and in the three templates below.
template <class... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Warn(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Warn, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

}  // namespace engine::log
