#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

/// The game's data folder (assets/): pictures, sounds, texts, maps, clips and tables.
class Assets {
 public:
  static void SetRoot(std::string root);
  static const std::string& Root();
  /// The full path of a file given relative to the data folder, "art/ui/coin.svg".
  static std::string Path(std::string_view relative);
  /// Reads a whole file; false with `error` naming the file when it cannot be read.
  static bool ReadText(std::string_view relative, std::string& out, std::string& error);
  /// Reads and parses a JSON file; false with `error` naming the file and the fault.
  static bool ReadJson(std::string_view relative, nlohmann::json& out, std::string& error);
  /// Finds the data folder beside the program or in the source tree it was built from.
  static std::string Locate(const std::string& programPath);
};

}  // namespace engine
