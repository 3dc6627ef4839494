#include "platform/services/Prefs.h"

#include <map>
#include <variant>

namespace engine::prefs {
namespace {
using Value = std::variant<int, float, std::string>;
std::map<std::string, Value, std::less<>>& Values() {
  static std::map<std::string, Value, std::less<>> values;
  return values;
}
}  // namespace

bool HasKey(std::string_view key) { return Values().find(key) != Values().end(); }

int GetInt(std::string_view key, int fallback) {
  auto it = Values().find(key);
  if (it == Values().end()) return fallback;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return fallback;
}

float GetFloat(std::string_view key, float fallback) {
  auto it = Values().find(key);
  if (it == Values().end()) return fallback;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  return fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
  auto it = Values().find(key);
  if (it == Values().end()) return std::string(fallback);
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(fallback);
}

void SetInt(std::string_view key, int value) { Values()[std::string(key)] = value; }
void SetFloat(std::string_view key, float value) { Values()[std::string(key)] = value; }
void SetString(std::string_view key, std::string_view value) {
  Values()[std::string(key)] = std::string(value);
}
void Save() {}
bool Open(const std::string&, std::string&) { return true; }
void OpenInMemory() { Values().clear(); }
void Close() {}
size_t Count() { return Values().size(); }

}  // namespace engine::prefs
