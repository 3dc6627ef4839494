#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// A text in each of the game's 16 languages, indexed by the language number.
using LocalizedText = std::array<std::string, 16>;

/// The text tables: one JSON file of key → text a language in the text folder, in the fixed
/// language order. Scene labels draw `Text(key)` of the selected locale and follow a switch
/// at once; code picks an entry of `Array(key)` itself.
class Locales {
 public:
  static constexpr int kCount = 16;
  /// File names, in language-number order: en fr de pt ru es ar zh id it hi ja ko pl th tr.
  static const std::array<const char*, kCount>& Tags();

  /// Reads every table. Returns false with `error` naming the file and the fault.
  static bool Load(const std::string& textDir, std::string& error);
  /// Whether the tables are read (the initialisation a routine can wait for).
  static bool Initialized();
  static void Select(int index);
  static int Selected();
  /// Rises on every switch, so that labels know to fetch their text again.
  static uint64_t Version();

  /// The text in the selected locale, the English one if that is missing, else the key.
  static const std::string& Text(std::string_view key);
  /// The text in one language, with the same fallbacks.
  static const std::string& Text(std::string_view key, int language);
  static LocalizedText Array(std::string_view key);
  static bool Has(std::string_view key);
};

}  // namespace engine
