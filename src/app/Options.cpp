/*
 * Turns the command line into the Options of one launch. ParseOptions lets the library fill the
 * fields, then checks the window size and fills in the data folder itself. A returned exit code
 * means the launch ends there; no code means the options are ready to use.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>

namespace app {

bool ParseSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char x = 0;
  char tail = 0;
  // The fourth conversion catches trailing text: "1280x720" gives 3, "1280x720p" gives 4 and
  // "1280x" gives 2, so just the first passes.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &tail) != 3 || (x != 'x' && x != 'X'))
    return false;
  if (w < 320 || h < 240 || w > 16384 || h > 16384) return false;
  width = w;
  height = h;
  return true;
}

std::string DefaultDataDir() {
  // A relative or empty XDG path is passed over and HOME is tried next.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return std::string(xdg) + "/tumbleroad";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/tumbleroad";
  return "./tumbleroad-data";
}

std::optional<int> ParseOptions(const std::vector<std::string>& args, Options& out) {
  CLI::App cli("Tumbleroad: a side-view driving game with two pedals.", "tumbleroad");
  std::string size;
  cli.add_option("--data-dir", out.dataDir, "Folder of the profile (default: the XDG data folder)");
  cli.add_option("--size", size, "Window size, WIDTHxHEIGHT (default 1280x720)");
  cli.add_flag("--fullscreen", out.fullscreen, "Start full screen");
  cli.add_option("--server", out.server, "Game server address (default: built into the game)");
  cli.add_option("--server-ca", out.serverCa,
                 "Trust only the certificate authorities in this PEM file for the game server");
  cli.set_version_flag("--version", std::string("tumbleroad ") + TR_VERSION);

  // CLI11 takes a vector of arguments in reverse order, the last one first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    cli.parse(reversed);
  } catch (const CLI::CallForHelp& e) {
    std::printf("%s", cli.help().c_str());
    return 0;
  } catch (const CLI::CallForVersion& e) {
    std::printf("%s\n", e.what());
    return 0;
  } catch (const CLI::ParseError& e) {
    // Help and version are subclasses of this error, so their handlers must stand above it.
    std::fprintf(stderr, "tumbleroad: %s (see --help)\n", e.what());
    return 2;
  }
  if (!size.empty() && !ParseSize(size, out.width, out.height)) {
    std::fprintf(stderr, "tumbleroad: --size wants WIDTHxHEIGHT, such as 1280x720, not '%s'\n",
                 size.c_str());
    return 2;
  }
  if (out.dataDir.empty()) out.dataDir = DefaultDataDir();
  return std::nullopt;
}

}  // namespace app
