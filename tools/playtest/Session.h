#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"

namespace playtest {

struct Config {
  std::string dataDir;
  std::string programPath;
  uint64_t seed = 1;
  int width = 1280;
  int height = 720;
  int fps = 60;
  int64_t clock = 1767225600;  // 2026-01-01
  std::string locale = "en_US";
  std::string server;
  std::string serverCa;
  std::string deviceId = "playtest-device";
};

/// One game under test: the commands of a script, each answered with one JSON
/// object.
class Session {
 public:
  using Json = nlohmann::json;

  explicit Session(Config config);
  ~Session();

  /// Runs one command line and answers it.
  Json Run(const std::string& line);
  bool Finished() const { return finished_; }
  /// Ends the game as a player's quit would: everything pending is saved.
  void Quit();

 private:
  using Handler = std::function<Json(const std::string& args)>;
  void Register();
  bool EnsureStore(std::string& error);
  app::Game::Setup MakeSetup() const;

  // Time passes only here.
  void Frames(int count);
  void Seconds(double seconds);

  // Fingers.
  bool Tap(const std::string& action, std::string& error);
  bool Press(const std::string& action, std::string& error);
  bool Release(const std::string& action, std::string& error);
  void Drag(float x0, float y0, float x1, float y1, double seconds);
  void Monkey(int count);

  // Fingers held without running a frame, for the autopilot.
  void PushDown(const std::string& action);
  void PushUp(const std::string& action);

  // The run: its state, the autopilot, carrying the car, and waiting until it leaves the
  // ground or comes down again.
  Json RunState();
  Json Drive(double targetX);
  Json Carry(double targetX);
  Json Until(bool air, double seconds);

  Json Controls();
  Json Texts();
  Json Stats();

  Config config_;
  app::Game game_;
  bool storeOpen_ = false;
  bool launched_ = false;
  bool finished_ = false;
  int64_t nextFinger_ = 0;
  std::map<std::string, int64_t> held_;  // action → finger holding it
  std::map<std::string, Handler> handlers_;
  std::vector<std::string> links_;   // links opened since the last `events`
  std::vector<std::string> sounds_;  // clips played since the last `events`

  // Frame statistics since the last `stats`.
  int statFrames_ = 0;
  double statTotalMs_ = 0.0;
  double statMaxMs_ = 0.0;
};

}  // namespace playtest
