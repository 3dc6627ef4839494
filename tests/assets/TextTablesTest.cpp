/*
 * Checks the JSON text tables in two ways: the key set of each listed language against the English
 * file, read directly, and a few loaded lines against language 0 through engine::Locales.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/services/Locale.h"

namespace {

std::set<std::string> KeysOf(const std::string& tag) {
  const std::string path = std::string(TR_SOURCE_DIR) + "/assets/text/" + tag + ".json";
  std::ifstream in(path);
  std::stringstream buffer;
  buffer << in.rdbuf();
  // With exceptions switched off, text that does not parse gives a discarded value, for which
  // is_object is false. A missing file reads as empty text and ends the same way, with a failed
  // expectation and an empty set.
  nlohmann::json doc = nlohmann::json::parse(buffer.str(), nullptr, false);
  EXPECT_TRUE(doc.is_object()) << path;
  std::set<std::string> keys;
  if (!doc.is_object()) return keys;
  for (auto& [key, value] : doc.items()) {
    EXPECT_TRUE(value.is_string() && !value.get<std::string>().empty()) << path << ": " << key;
    keys.insert(key);
  }
  return keys;
}

TEST(TextTables, EveryLanguageHasEveryEnglishKeyAndNoOther) {
  const std::set<std::string> english = KeysOf("en");
  ASSERT_FALSE(english.empty());
  for (const char* tag : engine::Locales::Tags()) {
    SCOPED_TRACE(tag);
    EXPECT_EQ(KeysOf(tag), english);
  }
}

TEST(TextTables, TranslationsAreNotEnglishCopies) {
  std::string error;
  ASSERT_TRUE(engine::Locales::Load(std::string(TR_SOURCE_DIR) + "/assets/text", error)) << error;
  // Each language names itself, and says its sample line in its own words.
  for (int i = 1; i < engine::Locales::kCount; ++i) {
    SCOPED_TRACE(engine::Locales::Tags()[i]);
    EXPECT_NE(engine::Locales::Text("language.name", i), engine::Locales::Text("language.name", 0));
    EXPECT_NE(engine::Locales::Text("language.sample", i),
              engine::Locales::Text("language.sample", 0));
  }
}

}  // namespace
