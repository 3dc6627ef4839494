/*
 * Runs the desktop game: options first, then Init, then a loop of timed frames until the engine
 * asks to quit. A failed Init is reported and shut down with exit code 1.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"
#include "platform/scene/Time.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::Game::Setup setup;
  // Help, version and bad options end here, before a Game exists.
  if (auto code = app::ParseOptions(args, setup.options)) return *code;
  setup.programPath = argv[0];

  app::Game game;
  std::string error;
  if (!game.Init(setup, error)) {
    std::fprintf(stderr, "tumbleroad: %s\n", error.c_str());
    game.Shutdown();
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!game.QuitRequested()) {
    const auto now = Clock::now();
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    game.Frame(dt);
    game.Draw();
    // Without vsync (a virtual display) the loop would spin: keep to the target frame rate.
    const auto next =
        now + std::chrono::duration<double>(1.0 / std::max(engine::Time::targetFrameRate, 1));
    // The wait counts from the frame's start: at 50 frames a second, a frame that took 15 ms
    // sleeps 5 ms more, and one over 20 ms does not sleep.
    std::this_thread::sleep_until(next);
  }
  game.Shutdown();
  return 0;
}
