#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::Game::Setup setup;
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
  }
  game.Shutdown();
  return 0;
}
