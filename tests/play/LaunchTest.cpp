/*
 * Drives the game through the command-line tool and checks what a player meets at launch: the
 * wallet, the language, texts that fit, a screenshot, error answers and the player id. Each test
 * makes a temporary profile folder, passes play::Run a script with one command per line, and reads
 * the parsed JSON answers by the command's position, counted from 0. The number of answers is
 * asserted before any of them is indexed. State passes from one launch to the next through the
 * profile folder, so tests that relaunch reuse the same Profile.
 */
#include <filesystem>

#include "Play.h"

namespace {

TEST(Launch, AFreshProfileReachesTheMenuWithAnEmptyWallet) {
  play::Profile p;
  auto a = play::Run(p.Dir(), "launch\ntexts\nshown menuUI\nget Language\n");
  ASSERT_EQ(a.size(), 4u);
  EXPECT_TRUE(a[0]["ok"]) << a[0];
  std::vector<std::string> values;
  for (auto& t : a[1]["texts"])
    if (t["name"] == "Value") values.push_back(t["text"]);
  EXPECT_EQ(values, (std::vector<std::string>{"0", "0"}));
  EXPECT_TRUE(a[2]["shown"]);
  EXPECT_EQ(a[3]["value"], 0);  // an English device
}

TEST(Launch, TheProfileOutlivesTheGameAndTheLanguageFollowsTheDeviceOnce) {
  play::Profile p;
  auto first = play::Run(p.Dir(), "set TotalMoney 12480\nset TotalGems 265\nlaunch\ntexts\n",
                         "--locale de_DE");
  ASSERT_EQ(first.size(), 4u);
  std::vector<std::string> values;
  for (auto& t : first[3]["texts"])
    if (t["name"] == "Value") values.push_back(t["text"]);
  EXPECT_EQ(values, (std::vector<std::string>{"12480", "265"}));

  // A second launch on a French device keeps the German chosen at the first.
  auto second = play::Run(p.Dir(), "launch\nget Language\nget TotalMoney\n", "--locale fr_FR");
  ASSERT_EQ(second.size(), 3u);
  // Language numbers follow the order of the locale list in the next test: 0 is English, 1 French,
  // 2 German. A 1 here would mean that the second device's locale had replaced the stored choice.
  EXPECT_EQ(second[1]["value"], 2);
  EXPECT_EQ(second[2]["value"], 12480);
}

TEST(Launch, EveryTextOfTheFirstScreensFitsWithAllItsGlyphsInEveryLanguage) {
  const char* locales[] = {"en_US", "fr_FR", "de_DE", "pt_BR", "ru_RU", "es_ES", "ar_EG", "zh_CN",
                           "id_ID", "it_IT", "hi_IN", "ja_JP", "ko_KR", "pl_PL", "th_TH", "tr_TR"};
  for (int language = 0; language < 16; ++language) {
    SCOPED_TRACE(locales[language]);
    play::Profile p;
    // The language is stored by number before launch; the locale names only label a failure and
    // are not passed to the tool.
    auto a = play::Run(p.Dir(), "set Language " + std::to_string(language) + "\nlaunch\ntexts\n");
    ASSERT_EQ(a.size(), 3u);
    ASSERT_TRUE(a[1]["ok"]) << a[1];
    for (auto& t : a[2]["texts"]) {
      EXPECT_TRUE(t["fits"]) << t;
      EXPECT_EQ(t["missingGlyphs"], 0) << t;
    }
  }
}

TEST(Launch, TheFirstStartTakesTheDevicesLanguageByTheTableAndEveryChineseIsChinese) {
  struct Case {
    const char* locale;
    int language;
  };
  // Arabic, Hindi and Thai have texts of their own at 6, 10 and 14, yet a first start on such a
  // device is expected to give 0, English. Belarusian goes to 4, Russian.
  const Case cases[] = {{"zh_TW.UTF-8", 7}, {"zh-Hans", 7}, {"zh_HK", 7}, {"be_BY", 4},
                        {"ar_SA", 0},       {"hi_IN", 0},   {"th_TH", 0}, {"ko_KR", 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    play::Profile p;
    auto a = play::Run(p.Dir(), "launch\nget Language\n", std::string("--locale ") + c.locale);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1]["value"], c.language);
  }
}

TEST(Launch, AShotIsAPictureOfTheScreen) {
  play::Profile p;
  const std::string png = p.Dir() + "/menu.png";
  auto a = play::Run(p.Dir(), "launch\nshot " + png + "\n");
  ASSERT_EQ(a.size(), 2u);
  EXPECT_TRUE(a[1]["ok"]) << a[1];
  EXPECT_GT(a[1]["drawCalls"].get<int>(), 0);
  EXPECT_GT(std::filesystem::file_size(png), 10000u);
}

TEST(Launch, ToolAnswersBadCommandsWithAnErrorAndGoesOn) {
  play::Profile p;
  auto a = play::Run(p.Dir(), "tap Menu.StartMainGame\nfly\nlaunch\ntap Nothing.There\nwait x\n");
  ASSERT_EQ(a.size(), 5u);
  EXPECT_FALSE(a[0]["ok"]);  // before launch
  EXPECT_FALSE(a[1]["ok"]);
  EXPECT_TRUE(a[2]["ok"]);
  EXPECT_FALSE(a[3]["ok"]);
  EXPECT_FALSE(a[4]["ok"]);
}

}  // namespace

namespace {

TEST(Launch, AFirstLaunchGetsAPlayerIdAndKeepsItAfterwards) {
  play::Profile p;
  auto a = play::Run(p.Dir(), "launch\nwait 2\nget PlayerID\n");
  ASSERT_EQ(a.size(), 3u);
  const std::string id = a[2]["value"].is_string() ? a[2]["value"].get<std::string>() : "";
  // Three groups of four digits, each from 1000 to 9998.
  ASSERT_EQ(id.size(), 14u) << a[2];
  for (size_t g = 0; g < 3; ++g) {
    // The groups start at 0, 5 and 10, one separator apart, which makes 3 * 4 + 2 = 14 characters.
    const int n = std::stoi(id.substr(g * 5, 4));
    EXPECT_GE(n, 1000);
    EXPECT_LT(n, 9999);
  }
  auto b = play::Run(p.Dir(), "launch\nwait 2\nget PlayerID\n");
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[2]["value"], id);
}

}  // namespace
