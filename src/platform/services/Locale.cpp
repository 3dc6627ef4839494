/*
 * Holds one key-to-text map per language in a single static table set that every function reaches
 * through `T()`. `Load` builds a complete new set on the side and moves it in only once no file
 * has failed, so a failed load leaves the earlier texts, selection and version in use. A lookup
 * tries the requested language, then language 0, then gives back the key itself. Both `Select` and
 * a successful `Load` raise the version.
 */
#include "platform/services/Locale.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {
struct Tables {
  std::array<std::map<std::string, std::string, std::less<>>, Locales::kCount> text;
  bool loaded = false;
  int selected = 0;
  uint64_t version = 1;
};
Tables& T() {
  static Tables t;
  return t;
}
}  // namespace

const std::array<const char*, Locales::kCount>& Locales::Tags() {
  static const std::array<const char*, kCount> tags = {"en", "fr", "de", "pt", "ru", "es",
                                                       "ar", "zh", "id", "it", "hi", "ja",
                                                       "ko", "pl", "th", "tr"};
  return tags;
}

bool Locales::Load(const std::string& textDir, std::string& error) {
  Tables fresh;
  for (int i = 0; i < kCount; ++i) {
    const std::string path = textDir + "/" + Tags()[i] + ".json";
    std::ifstream in(path);
    if (!in) {
      // Language 0 is the fallback for the other languages, so only its file is required.
      if (i == 0) {
        error = path + ": missing";
        return false;
      }
      continue;  // a language without its file falls back to English
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check catches.
    nlohmann::json doc = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      error = path + ": not a JSON object of texts";
      return false;
    }
    for (auto& [key, value] : doc.items()) {
      if (!value.is_string()) {
        error = path + ": \"" + key + "\" is not a text";
        return false;
      }
      fresh.text[i][key] = value.get<std::string>();
    }
  }
  fresh.loaded = true;
  // The selection carries over, so a `Select` made before `Load` still holds. The version goes up
  // by one because texts may differ even though the language did not change.
  fresh.selected = T().selected;
  fresh.version = T().version + 1;
  T() = std::move(fresh);
  return true;
}

bool Locales::Initialized() { return T().loaded; }

void Locales::Select(int index) {
  // Out-of-range numbers go to the nearest language: -3 selects 0 and 20 selects 15.
  T().selected = std::clamp(index, 0, kCount - 1);
  ++T().version;
}

int Locales::Selected() { return T().selected; }
uint64_t Locales::Version() { return T().version; }

// The reference points into the tables or into `echoes`. A successful `Load` replaces the tables,
// so copy any text that must outlive one.
const std::string& Locales::Text(std::string_view key, int language) {
  language = std::clamp(language, 0, kCount - 1);
  auto& tables = T().text;
  if (auto it = tables[language].find(key); it != tables[language].end()) return it->second;
  if (auto it = tables[0].find(key); it != tables[0].end()) return it->second;
  // Unknown keys show themselves, so a missing text is seen, not hidden.
  static std::map<std::string, std::string, std::less<>> echoes;
  // `emplace` keeps an existing entry, so a repeated unknown key reuses its first echo, and map
  // nodes stay put as others are added.
  auto [it, _] = echoes.emplace(std::string(key), std::string(key));
  return it->second;
}

const std::string& Locales::Text(std::string_view key) { return Text(key, T().selected); }

LocalizedText Locales::Array(std::string_view key) {
  LocalizedText out;
  for (int i = 0; i < kCount; ++i) out[i] = Text(key, i);
  return out;
}

// Looks at language 0 only; a key found just in another language's file gives false.
bool Locales::Has(std::string_view key) { return T().text[0].find(key) != T().text[0].end(); }

}  // namespace engine
