#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

/// What the command line asks of one launch.
struct Options {
  std::string dataDir;  ///< where the profile lives; the user's XDG data folder by default
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string server;    ///< game server address; empty: the in-process server
  std::string serverCa;  ///< PEM file of the authorities trusted for the game server alone
};

/// Parses the command line. On --help or --version prints and returns an exit code of 0; on a
/// bad option prints one line naming it and returns a non-zero code. Otherwise no code.
std::optional<int> ParseOptions(const std::vector<std::string>& args, Options& out);

/// The user's data folder for the game: $XDG_DATA_HOME/tumbleroad or ~/.local/share/tumbleroad.
std::string DefaultDataDir();

/// Parses "1280x720".
bool ParseSize(const std::string& text, int& width, int& height);

}  // namespace app
