#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

/// The platform's language values that the game tells apart on a first start.
enum class SystemLanguage {
  Unknown,
  English,
  French,
  German,
  Portuguese,
  Russian,
  Belarusian,
  Spanish,
  Arabic,
  Chinese,             ///< the platform's generic Chinese
  ChineseSimplified,   ///< reported apart from the generic value
  ChineseTraditional,  ///< reported apart from the generic value
  Indonesian,
  Italian,
  Hindi,
  Japanese,
  Korean,
  Polish,
  Thai,
  Turkish,
};

/// Maps a locale tag such as "de_DE.UTF-8", "zh-Hans" or "pt-BR" to a system language.
/// Every Chinese tag is reported as the generic value.
SystemLanguage LanguageFromLocale(const std::string& tag);

/// The device around the game: clock, language, reachability, links, identifier. Tests and
/// playtest replace the real one with their own.
struct Device {
  std::function<int64_t()> unixSeconds;  ///< the device clock, UTC
  std::function<SystemLanguage()> language;
  std::function<bool()> reachable;  ///< whether the internet can be reached
  std::function<bool(const std::string& url)> openLink;
  std::function<std::string()> identifier;  ///< advertising identifier of the device

  static Device& Get();
  /// The real device: the system clock, the locale of the environment, SDL's link opener.
  static void UseReal();
};

}  // namespace engine
