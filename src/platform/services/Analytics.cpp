#include "platform/services/Analytics.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/Device.h"
#include "platform/services/Log.h"

namespace engine::analytics {
namespace {
// The list in memory is for a reader that looks now and then; past this it keeps the newest.
constexpr size_t kListLimit = 4096;

struct State {
  std::string path;
  size_t cap = kDefaultCap;
  size_t size = 0;  // bytes in the file now
  std::vector<std::string> list;
};

State& Get() {
  static State state;
  return state;
}

// Keeps the newer half of the file, cut at a line start.
void DropOlderHalf(State& s) {
  std::ifstream in(s.path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  in.close();
  std::string text = all.str();
  size_t cut = text.size() / 2;
  cut = text.find('\n', cut);
  text = cut == std::string::npos ? std::string() : text.substr(cut + 1);
  std::ofstream out(s.path, std::ios::binary | std::ios::trunc);
  out << text;
  s.size = text.size();
}

void Append(State& s, const std::string& line) {
  if (s.path.empty() || line.size() > s.cap) return;
  if (s.size + line.size() > s.cap) DropOlderHalf(s);
  if (s.size + line.size() > s.cap) s.size = 0;  // half of it still spills: start afresh
  std::ofstream out(s.path, std::ios::binary | (s.size == 0 ? std::ios::trunc : std::ios::app));
  if (!out) {
    log::Warn("analytics: cannot write {}", s.path);
    return;
  }
  out << line;
  s.size += line.size();
}
}  // namespace

void Open(const std::string& path, size_t capBytes) {
  State& s = Get();
  s.path = path;
  s.cap = capBytes;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  s.size = ec ? 0 : static_cast<size_t>(size);
  if (s.size > s.cap) DropOlderHalf(s);
}

void Close() { Get().path.clear(); }

void Event(std::string_view name) {
  State& s = Get();
  s.list.emplace_back(name);
  if (s.list.size() > kListLimit) s.list.erase(s.list.begin());
  const Device& d = Device::Get();
  const long long now = d.unixSeconds ? static_cast<long long>(d.unixSeconds()) : 0;
  std::string line = std::to_string(now) + " ";
  line.append(name);
  line += '\n';
  Append(s, line);
}

std::vector<std::string> Take() {
  std::vector<std::string> out;
  out.swap(Get().list);
  return out;
}

}  // namespace engine::analytics
