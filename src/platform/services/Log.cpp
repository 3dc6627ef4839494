/*
 * Passes each message first to the listener, whatever its level, and then to a standard error
 * logger if the level reaches the minimum. The state and its logger are made on first use.
 */
#include "platform/services/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace engine::log {
namespace {
struct State {
  std::mutex mutex;
  std::function<void(Level, std::string_view)> listener;
  std::shared_ptr<spdlog::logger> logger;
  Level minimum = Level::Info;
};

State& Get() {
  static State state;
  if (!state.logger) {
    state.logger = spdlog::stderr_color_mt("tumbleroad");
    state.logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    // spdlog's own level starts at info; lowering it leaves the choice to `minimum`.
    state.logger->set_level(spdlog::level::debug);
  }
  return state;
}
}  // namespace

void Write(Level level, std::string_view text) {
  State& s = Get();
  std::function<void(Level, std::string_view)> listener;
  {
    std::lock_guard lock(s.mutex);
    // Copied under the lock but called after it is released, so a listener may itself call `Write`
    // or `SetListener` without deadlock.
    listener = s.listener;
  }
  if (listener) listener(level, text);
  if (level < s.minimum) return;
  switch (level) {
    // The text goes in as an argument, so braces inside it are not read as placeholders.
    case Level::Debug: s.logger->debug("{}", text); break;
    case Level::Info: s.logger->info("{}", text); break;
    case Level::Warn: s.logger->warn("{}", text); break;
    case Level::Error: s.logger->error("{}", text); break;
  }
}

void SetListener(std::function<void(Level, std::string_view)> listener) {
  State& s = Get();
  std::lock_guard lock(s.mutex);
  s.listener = std::move(listener);
}

void SetMinimum(Level level) { Get().minimum = level; }

}  // namespace engine::log
