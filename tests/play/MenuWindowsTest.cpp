// The menu's tuning tab and awards window, reached by taps from a fresh profile.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Play.h"

namespace {

TEST(MenuWindows, ALevelBoughtOnTheTuningTabIsPaidKeptAndShown) {
  play::Profile p;
  play::Script s;
  s.Add("set TotalMoney 5000");
  s.Add("launch");
  s.Add("tap Menu.SelectMenu(4)");
  s.Add("wait 1");
  const size_t before = s.Add("texts");
  s.Add("tap Menu.UpgradeCar(0)");
  s.Add("wait 1");
  const size_t window = s.Add("shown upWin");
  s.Add("tap Upgrade.UpgradeDone");
  s.Add("wait 1");
  const size_t wallet = s.Add("get TotalMoney");
  const size_t closed = s.Add("shown upWin");
  auto a = play::Run(p.Dir(), s.Text());
  // The last command's index is the largest one used below, so this one check covers them all; a
  // tool that stopped early fails here instead of being read past the end.
  ASSERT_GT(a.size(), closed);
  EXPECT_TRUE(a[window]["shown"]) << a[window];
  EXPECT_FALSE(a[closed]["shown"]) << a[closed];
  // The engine's first level is the price on its slot before the purchase.
  int price = 0;
  // The wallet's counters are also texts named Value, so position tells the slots apart: only a
  // text whose box[1] is above 400 counts. The price == 0 test keeps the first match and ignores
  // later slots.
  for (const auto& t : a[before]["texts"])
    if (t["name"] == "Value" && t["box"][1].get<double>() > 400.0 && price == 0)
      price = std::stoi(t["text"].get<std::string>());
  ASSERT_GT(price, 0);
  // The upgrade must cost exactly what the slot showed: with a price of 300, say, the wallet must
  // read 4700.
  EXPECT_EQ(a[wallet]["value"], 5000 - price);

  // After a relaunch the slot shows its second level.
  play::Script again;
  // This is a new process on the same Profile, so the level can only come from what the first run
  // left in the folder.
  again.Add("launch");
  again.Add("tap Menu.SelectMenu(4)");
  again.Add("wait 1");
  const size_t after = again.Add("texts");
  auto b = play::Run(p.Dir(), again.Text());
  ASSERT_GT(b.size(), after);
  bool second = false;
  for (const auto& t : b[after]["texts"]) second |= t["name"] == "Progress" && t["text"] == "2/8";
  EXPECT_TRUE(second) << b[after];
}

class AwardsIn : public ::testing::TestWithParam<int> {};

TEST_P(AwardsIn, TheAwardsWindowListsNamedAchievementsThatFitWithAllTheirGlyphs) {
  play::Profile p;
  play::Script s;
  s.Add("set Language " + std::to_string(GetParam()));
  s.Add("launch");
  s.Add("tap Menu.OpenAchievWin(true)");
  s.Add("wait 1");
  const size_t open = s.Add("texts");
  // The drag runs from y 560 to y 200, which is 360 upwards. The check below asks for a move of
  // more than 100, so the list need not follow the finger exactly.
  s.Add("drag 640 560 640 200 1");
  s.Add("wait 1");
  const size_t scrolled = s.Add("texts");
  auto a = play::Run(p.Dir(), s.Text());
  ASSERT_GT(a.size(), scrolled);
  // The rows' names: those below the window's title.
  auto rowNames = [](const nlohmann::json& texts) {
    std::vector<std::pair<std::string, double>> out;
    for (const auto& t : texts)
      if (t["name"] == "Name" && t["box"][1].get<double>() > 150.0)
        out.emplace_back(t["text"], t["box"][1].get<double>());
    return out;
  };
  for (const auto& t : a[open]["texts"]) {
    EXPECT_TRUE(t["fits"]) << t;
    EXPECT_EQ(t["missingGlyphs"], 0) << t;
  }
  const auto before = rowNames(a[open]["texts"]);
  ASSERT_GE(before.size(), 3u);
  for (const auto& [text, y] : before) EXPECT_FALSE(text.empty()) << y;
  // The drag carried the list up: the first row's name stands higher than before, or has
  // gone above the list's edge, and later rows have come into view.
  const auto& [first, y0] = before.front();
  // If the first name is no longer listed, this loop checks nothing, and the test rests on the
  // last row's name having changed.
  for (const auto& t : a[scrolled]["texts"])
    if (t["name"] == "Name" && t["text"] == first) {
      EXPECT_LT(t["box"][1].get<double>(), y0 - 100.0);
    }
  const auto after = rowNames(a[scrolled]["texts"]);
  ASSERT_FALSE(after.empty());
  EXPECT_NE(after.back().first, before.back().first);
}

// Range is half-open, so the languages run from 0 to 15. These case names contain slashes, which
// Profile turns into underscores before naming its folder.
INSTANTIATE_TEST_SUITE_P(AllLanguages, AwardsIn, ::testing::Range(0, 16));

}  // namespace

namespace {

bool Heard(const nlohmann::json& events, const std::string& clip) {
  for (const auto& s : events["sounds"])
    if (s == clip) return true;
  return false;
}

TEST(MenuWindows, TheMenuThemeGivesWayToTheRaceAndTheEngineAndComesBackAfter) {
  play::Profile p;
  play::Script s;
  s.Add("launch");
  const size_t menu = s.Add("events");
  s.Add("tap Menu.SelectMenu(2)");
  const size_t tab = s.Add("events");
  s.Add("tap Menu.StartMainGame");
  s.Add("wait 5");
  const size_t run = s.Add("events");
  s.Add("tap GameManager.OpenMenu(true)");
  s.Add("tap GameManager.ExitGame()");
  s.Add("wait 3");
  // The answer to this tap is not checked: where no ad came up, the tap gets an error answer and
  // the script carries on.
  s.Add("tap HouseAd.Close");
  s.Add("wait 1");
  const size_t back = s.Add("events");
  auto a = play::Run(p.Dir(), s.Text());
  ASSERT_GT(a.size(), back);
  EXPECT_TRUE(Heard(a[menu], "music/menu.ogg")) << a[menu];
  EXPECT_TRUE(Heard(a[tab], "sound/click.ogg")) << a[tab];
  EXPECT_TRUE(Heard(a[run], "music/race.ogg")) << a[run];
  EXPECT_TRUE(Heard(a[run], "sound/engine_car.ogg")) << a[run];
  EXPECT_TRUE(Heard(a[back], "music/menu.ogg")) << a[back];
}

}  // namespace

namespace {

TEST(MenuWindows, ALanguageChosenInTheSettingsTakesOverTheMenuAndIsKept) {
  play::Profile p;
  play::Script s;
  s.Add("launch");
  s.Add("tap Menu.OpenSettings");
  s.Add("tap Settings.OpenLanguage(true)");
  const size_t list = s.Add("texts");
  s.Add("tap Settings.ChangeLanguage(2)");  // Deutsch
  const size_t stored = s.Add("get Language");
  auto a = play::Run(p.Dir(), s.Text());
  ASSERT_GT(a.size(), stored);
  int names = 0;
  for (const auto& t : a[list]["texts"]) {
    // Each match adds 1, so the expected 3 stands for one text in each of three scripts: Latin,
    // Japanese and Arabic.
    names += t["text"] == "Deutsch" || t["text"] == "日本語" || t["text"] == "العربية";
    EXPECT_TRUE(t["fits"]) << t;
    EXPECT_EQ(t["missingGlyphs"], 0) << t;
  }
  EXPECT_EQ(names, 3) << "each language is named in its own words";
  EXPECT_EQ(a[stored]["value"], 2);

  // This launch sets no language and passes no locale, so German can only come from the choice
  // stored in the profile.
  auto b = play::Run(p.Dir(), "launch\ntexts\n");
  ASSERT_EQ(b.size(), 2u);
  bool german = false, english = false;
  for (const auto& t : b[1]["texts"]) {
    german |= t["text"] == "OPTIONEN";
    english |= t["text"] == "SETTINGS";
  }
  EXPECT_TRUE(german) << "the menu speaks the chosen language after a relaunch";
  EXPECT_FALSE(english);
}

}  // namespace
