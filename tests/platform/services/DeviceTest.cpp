/*
 * Checks what the real device reports about the machine it runs on: a stable identifier, the
 * system language and which links it agrees to open. UseReal installs that device, and each test
 * calls it before asking Device::Get, except the one that feeds locale tags straight to
 * LanguageFromLocale. The identifier and language tests work from the actual /etc/machine-id and
 * environment variables, so the first takes a different path on a machine without an id.
 */
#include "platform/services/Device.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

namespace {

TEST(DeviceIdentifier, IsStableAndTellsNothingOfTheMachinesOwnId) {
  engine::Device::UseReal();
  const std::string id = engine::Device::Get().identifier();
  std::string machine;
  std::ifstream("/etc/machine-id") >> machine;
  if (machine.empty()) {
    // A machine without an id of its own has none to offer: the game then has no device copy.
    EXPECT_EQ(id, "");
    return;
  }
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-"
                                              "[0-9a-f]{12}")))
      << id;
  EXPECT_NE(id, "00000000-0000-0000-0000-000000000000");
  std::string bare = id;
  // The machine's id is written without dashes, so they are taken out before the two are compared.
  // The first eight digits of either must not occur anywhere in the other.
  std::erase(bare, '-');
  EXPECT_EQ(machine.find(bare.substr(0, 8)), std::string::npos);
  EXPECT_EQ(bare.find(machine.substr(0, 8)), std::string::npos);
  engine::Device::UseReal();  // a new profile on the same device
  EXPECT_EQ(engine::Device::Get().identifier(), id);
}

}  // namespace

namespace {

TEST(DeviceLanguage, EveryChineseTagIsTheGenericValueAndTheRestGoByTheirLanguage) {
  using engine::SystemLanguage;
  struct Case {
    const char* tag;
    SystemLanguage language;
  };
  // Case, region, script and encoding do not matter, and both "in" and "id" mean Indonesian. The
  // language part must match as a whole: "english" is not read as "en".
  const Case cases[] = {
      {"zh", SystemLanguage::Chinese},         {"zh_CN.UTF-8", SystemLanguage::Chinese},
      {"zh_TW", SystemLanguage::Chinese},      {"zh-Hans", SystemLanguage::Chinese},
      {"zh-Hant-HK", SystemLanguage::Chinese}, {"zh_SG.GB2312", SystemLanguage::Chinese},
      {"ZH-hk", SystemLanguage::Chinese},      {"be_BY", SystemLanguage::Belarusian},
      {"pt-BR", SystemLanguage::Portuguese},   {"sr_RS@latin", SystemLanguage::Unknown},
      {"in_ID", SystemLanguage::Indonesian},   {"id", SystemLanguage::Indonesian},
      {"ar_EG.UTF-8", SystemLanguage::Arabic}, {"C", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},           {"english", SystemLanguage::Unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(engine::LanguageFromLocale(c.tag), c.language);
  }
}

TEST(DeviceLanguage, TheEnvironmentNamesTheLanguageAndCOrPosixNameNone) {
  using engine::SystemLanguage;
  struct Case {
    const char *language, *all, *messages, *lang;
    SystemLanguage expected;
  };
  // The columns stand in order of precedence: the first that names a language wins, and an empty
  // one is passed over. C and POSIX are passed over too, so in the fifth row LC_ALL yields to
  // LANG. Of a list such as "pl:en" the first entry counts.
  const Case cases[] = {
      {"", "", "", "de_DE.UTF-8", SystemLanguage::German},
      {"", "", "fr_FR.UTF-8", "de_DE.UTF-8", SystemLanguage::French},
      {"", "ja_JP.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", SystemLanguage::Japanese},
      {"pl:en", "ja_JP.UTF-8", "", "", SystemLanguage::Polish},
      {"", "C.UTF-8", "", "tr_TR.UTF-8", SystemLanguage::Turkish},
      {"C", "POSIX", "C", "zh_TW.UTF-8", SystemLanguage::Chinese},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + "|" + c.all + "|" + c.messages + "|" + c.lang);
    ::setenv("LANGUAGE", c.language, 1);
    ::setenv("LC_ALL", c.all, 1);
    ::setenv("LC_MESSAGES", c.messages, 1);
    ::setenv("LANG", c.lang, 1);
    // Called after the variables are set, so that each case asks a device installed under its own
    // environment.
    engine::Device::UseReal();
    EXPECT_EQ(engine::Device::Get().language(), c.expected);
  }
}

}  // namespace

namespace {

// Only a web page over https or a store page is handed to the system; anything that could run
// a program or read a file is refused before it gets there.
TEST(DeviceLinks, OnlyHttpsAndStoreAddressesAreOpened) {
  engine::Device::UseReal();
  const auto& open = engine::Device::Get().openLink;
  // Some have a scheme that is refused. Others have an accepted scheme but hold a space, a quote
  // or a backtick, so the scheme alone does not let an address through.
  for (const char* url : {"http://example.org/", "file:///etc/passwd", "javascript:alert(1)",
                          "ftp://example.org/", "https://example.org/a b", "market://x\"y",
                          "https://example.org/`reboot`", "intent://scan#Intent;end", ""}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(open(url));
  }
}

}  // namespace
