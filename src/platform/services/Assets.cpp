/*
 * Keeps one process-wide data root and reads files below it as raw text or parsed JSON. Reads fail
 * with a message that starts with the full path.
 */
#include "platform/services/Assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::string& RootRef() {
  static std::string root = "assets";
  return root;
}
}  // namespace

void Assets::SetRoot(std::string root) { RootRef() = std::move(root); }
const std::string& Assets::Root() { return RootRef(); }

// Joins with a slash and checks nothing, so the result may name a file that does not exist.
std::string Assets::Path(std::string_view relative) {
  return RootRef() + "/" + std::string(relative);
}

bool Assets::ReadText(std::string_view relative, std::string& out, std::string& error) {
  const std::string path = Path(relative);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  out = buffer.str();
  return true;
}

bool Assets::ReadJson(std::string_view relative, nlohmann::json& out, std::string& error) {
  std::string text;
  if (!ReadText(relative, text, error)) return false;
  try {
    // A parse that throws leaves `out` as it was, since the assignment comes after it.
    out = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    error = Path(relative) + ": " + e.what();
    return false;
  }
  return true;
}

std::string Assets::Locate(const std::string& programPath) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Symbolic links are resolved first, so the search starts where the program really lies:
  // /g/build/bin/game tries /g/build/bin, /g/build, then /g.
  fs::path dir = fs::weakly_canonical(fs::path(programPath), ec).parent_path();
  // Installed beside the program, or run from build/ inside the source tree.
  for (int up = 0; up < 3 && !dir.empty(); ++up, dir = dir.parent_path()) {
    if (fs::is_directory(dir / "assets" / "text", ec)) return (dir / "assets").string();
  }
  return "assets";
}

}  // namespace engine
