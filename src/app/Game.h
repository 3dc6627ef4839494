#pragma once

#include <memory>
#include <string>

#include "app/Options.h"

namespace server {
class Core;
}

namespace engine {
class Window;
}

namespace app {

/// One launch of the game: the data folder, the profile, the texts, the window, the sound and
/// the two scenes. The desktop loop and the test-driving tool both run it, frame by frame.
class Game {
 public:
  struct Setup {
    Options options;
    std::string programPath;    ///< argv[0], to find the data folder beside it
    bool hiddenWindow = false;  ///< the test-driving tool draws only for screenshots
    bool silent = false;        ///< no sound device wanted
  };

  Game();
  ~Game();

  /// Everything up to the first frame of the loading scene. False with `error` holding one
  /// line that names the cause.
  bool Init(const Setup& setup, std::string& error);
  /// The game server: the one named by --server, else the tables in the data folder, served
  /// inside the game with no port opened.
  void ConnectServer(const Options& options);
  /// Window events, then one frame of `realSeconds`.
  void Frame(double realSeconds);
  /// Draws the frame the last `Frame` left, without showing it yet.
  void Render();
  /// Draws the frame and shows it.
  void Draw();
  bool QuitRequested() const;
  /// Saves what is pending and closes everything; called once, also after a failed Init.
  void Shutdown();

  engine::Window& Window() { return *window_; }

 private:
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<server::Core> localServer_;  ///< the game server inside the game
  bool running_ = false;
};

}  // namespace app
