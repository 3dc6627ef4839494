#include "platform/services/Device.h"

#include <SDL.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/services/Log.h"

namespace engine {
namespace {
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Only links that a store or a web page can answer are opened; never anything that could run.
bool SafeLink(const std::string& url) {
  const std::string l = Lower(url);
  if (url.find_first_of(" \t\r\n\"'`\\") != std::string::npos) return false;
  return l.rfind("https://", 0) == 0 || l.rfind("market://", 0) == 0;
}

// "C" and "POSIX" name no language at all: the next setting may.
bool NamesALanguage(const std::string& tag) {
  const std::string l = Lower(tag.substr(0, tag.find_first_of(".@")));
  return !l.empty() && l != "c" && l != "posix";
}

std::string EnvironmentLocale() {
  // The first of the languages listed for messages, then the locale that the messages take.
  if (const char* list = std::getenv("LANGUAGE"); list && *list) {
    const std::string first(list, std::strcspn(list, ":"));
    if (NamesALanguage(first)) return first;
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && NamesALanguage(v)) return v;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string tag = locales[0].language ? locales[0].language : "";
    if (locales[0].country) tag += std::string("_") + locales[0].country;
    SDL_free(locales);
    return tag;
  }
  return "";
}

/// A stable identifier of this machine and user for the game alone: a one-way digest of the
/// machine's id, the user and the game's name, so it outlives the profile without telling
/// anyone the machine's own id. Empty when the machine has no id.
std::string DeviceIdentifier() {
  std::string machine;
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(path);
    if (in >> machine && !machine.empty()) break;
  }
  if (machine.empty()) return "";
  const std::string input = "tumbleroad-device:" + machine + ":" + std::to_string(::getuid());
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_sha256(), nullptr) != 1 ||
      length < 16)
    return "";
  static const char* kHex = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
    id += kHex[digest[i] >> 4];
    id += kHex[digest[i] & 15];
  }
  return id;
}
}  // namespace

SystemLanguage LanguageFromLocale(const std::string& tag) {
  const std::string l = Lower(tag);
  const std::string lang = l.substr(0, l.find_first_of("_-.@"));
  struct Entry {
    const char* code;
    SystemLanguage language;
  };
  static const Entry kTable[] = {
      {"en", SystemLanguage::English},    {"fr", SystemLanguage::French},
      {"de", SystemLanguage::German},     {"pt", SystemLanguage::Portuguese},
      {"ru", SystemLanguage::Russian},    {"be", SystemLanguage::Belarusian},
      {"es", SystemLanguage::Spanish},    {"ar", SystemLanguage::Arabic},
      {"zh", SystemLanguage::Chinese},    {"id", SystemLanguage::Indonesian},
      {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
      {"hi", SystemLanguage::Hindi},      {"ja", SystemLanguage::Japanese},
      {"ko", SystemLanguage::Korean},     {"pl", SystemLanguage::Polish},
      {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},
  };
  for (const Entry& e : kTable)
    if (lang == e.code) return e.language;
  return SystemLanguage::Unknown;
}

Device& Device::Get() {
  static Device device;
  static bool ready = false;
  if (!ready) {
    ready = true;
    UseReal();
  }
  return device;
}

void Device::UseReal() {
  Device& d = Get();
  d.unixSeconds = [] {
    using namespace std::chrono;
    return static_cast<int64_t>(
        duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
  };
  d.language = [] { return LanguageFromLocale(EnvironmentLocale()); };
  d.reachable = [] { return true; };
  d.openLink = [](const std::string& url) {
    if (!SafeLink(url)) {
      log::Warn("link refused: {}", url);
      return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
      log::Warn("link could not be opened: {} ({})", url, SDL_GetError());
      return false;
    }
    return true;
  };
  d.identifier = [] {
    static const std::string id = DeviceIdentifier();
    return id;
  };
}

}  // namespace engine
