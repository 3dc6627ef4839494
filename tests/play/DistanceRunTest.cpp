// A whole distance run as a new player plays it: Start, drive and collect, crash, read the
// result, drive again, leave for the menu, and find the coins and the record after a relaunch.

#include <algorithm>
#include <string>
#include <vector>

#include "Play.h"

namespace {

using nlohmann::json;

/// The text of the first visible label of that name, or empty.
std::string TextOf(const json& texts, const std::string& name) {
  for (const auto& t : texts["texts"])
    if (t["name"] == name) return t["text"];
  return {};
}

/// Every command of a script, with the index of each answer that a test reads.

TEST(DistanceRun, ANewPlayerCrashesReadsTheResultDrivesAgainLeavesAndKeepsCoinsAndRecord) {
  play::Profile p;
  play::Script s;
  s.Add("launch");
  const size_t walletAtStart = s.Add("get TotalMoney");
  s.Add("tap Menu.StartMainGame");
  s.Add("wait 4");
  const size_t driven = s.Add("drive 400");
  const size_t walletDriving = s.Add("get TotalMoney");
  const size_t hud = s.Add("texts");
  // Up the steep hills far out, with the gas held down, the car goes over.
  s.Add("carry 3000");
  s.Add("press CarManager.GasDown");
  std::vector<size_t> waits;
  for (int i = 0; i < 6; ++i) {
    s.Add("wait 20");
    waits.push_back(s.Add("run"));
  }
  s.Add("release CarManager.GasDown");
  const size_t result = s.Add("texts");
  const size_t walletAtResult = s.Add("get TotalMoney");
  const size_t record = s.Add("get RecordDistance0");
  s.Add("wait 2");  // the result's banner comes up after a moment
  const size_t bannerAtResult = s.Add("shown houseAdBanner");
  const size_t restart = s.Add("tap GameManager.Restart()");
  s.Add("wait 2");
  const size_t again = s.Add("run");
  const size_t resultAgain = s.Add("shown titleResult");
  const size_t bannerAgain = s.Add("shown houseAdBanner");
  const size_t drivenAgain = s.Add("drive 100");
  const size_t pause = s.Add("tap GameManager.OpenMenu(true)");
  const size_t paused = s.Add("shown pauseWin");
  const size_t exit = s.Add("tap GameManager.ExitGame()");
  s.Add("wait 3");
  // Leaving may bring up a full-screen card between runs; a player closes it.
  s.Add("tap HouseAd.Close");
  s.Add("wait 1");
  const size_t menu = s.Add("run");
  const size_t menuShown = s.Add("shown menuUI");
  const size_t walletAtEnd = s.Add("get TotalMoney");

  auto a = play::Run(p.Dir(), s.Text());
  ASSERT_EQ(a.size(), walletAtEnd + 1) << a.back();

  // A new player: an empty wallet, and coins from the road in the first 400 m.
  EXPECT_TRUE(a[walletAtStart]["value"].is_null() || a[walletAtStart]["value"] == 0);
  ASSERT_TRUE(a[driven]["ok"]) << a[driven];
  EXPECT_EQ(a[driven]["mode"], "distance");
  EXPECT_FALSE(a[driven]["result"]);
  const int coinsDriving = a[walletDriving]["value"].get<int>();
  EXPECT_GT(coinsDriving, 0);
  EXPECT_EQ(TextOf(a[hud], "coinsText"), std::to_string(coinsDriving));
  EXPECT_EQ(TextOf(a[hud], "curDistanceText"), "400м");

  // The run ends, once, and its result stays up.
  bool ended = false;
  for (size_t w : waits) {
    if (ended) {
      EXPECT_TRUE(a[w]["result"]) << "a result went away by itself";
    }
    ended = ended || a[w]["result"].get<bool>();
  }
  ASSERT_TRUE(ended) << a[waits.back()];

  // The result tells the run as it was: every coin of the wallet came from this run, and the
  // distance is the one stored as the record.
  const json& r = a[result];
  EXPECT_FALSE(TextOf(r, "titleResult").empty());
  const int best = a[record]["value"].get<int>();
  EXPECT_GE(best, 2990);
  EXPECT_NE(TextOf(r, "resultDistance").find(std::to_string(best) + " м"), std::string::npos)
      << TextOf(r, "resultDistance");
  const int coins = a[walletAtResult]["value"].get<int>();
  EXPECT_GT(coins, coinsDriving);
  EXPECT_EQ(TextOf(r, "resultCoins").rfind("+ " + std::to_string(coins) + " ", 0), 0u)
      << TextOf(r, "resultCoins");
  EXPECT_EQ(TextOf(r, "coinsText"), std::to_string(coins));
  for (const auto& t : r["texts"]) EXPECT_TRUE(t["fits"]) << t;

  // Restart: a fresh car at the start, the result gone, and it drives.
  ASSERT_TRUE(a[restart]["ok"]) << a[restart];
  EXPECT_FALSE(a[again]["result"]);
  EXPECT_LT(a[again]["x"].get<double>(), 20.0);
  EXPECT_FALSE(a[resultAgain]["shown"]);
  // The banner of the result goes with it: the new run's top row is clear.
  EXPECT_TRUE(a[bannerAtResult]["shown"]);
  EXPECT_FALSE(a[bannerAgain]["shown"]);
  ASSERT_TRUE(a[drivenAgain]["ok"]) << a[drivenAgain];
  EXPECT_GE(a[drivenAgain]["x"].get<double>(), 100.0);

  // Pause, then leave for the menu.
  ASSERT_TRUE(a[pause]["ok"]) << a[pause];
  EXPECT_TRUE(a[paused]["shown"]);
  ASSERT_TRUE(a[exit]["ok"]) << a[exit];
  EXPECT_EQ(a[menu]["mode"], "menu");
  EXPECT_EQ(a[menu]["timeScale"], 1.0);
  EXPECT_TRUE(a[menuShown]["shown"]);
  const int coinsAtEnd = a[walletAtEnd]["value"].get<int>();
  EXPECT_GE(coinsAtEnd, coins);

  // Quit and launch again on the same data folder: the coins and the record are there.
  auto b = play::Run(p.Dir(), "launch\nget TotalMoney\nget RecordDistance0\ntexts\n");
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b[1]["value"], coinsAtEnd);
  EXPECT_EQ(b[2]["value"], best);
  EXPECT_EQ(TextOf(b[3], "Value"), std::to_string(coinsAtEnd));
}

/// The driving screen, the pause window, the level banner and the result, in one language.
class RunTextsIn : public ::testing::TestWithParam<int> {};

TEST_P(RunTextsIn, EveryTextOfTheRunFitsWithAllItsGlyphs) {
  const int language = GetParam();
  play::Profile p;
  play::Script s;
  s.Add("set Language " + std::to_string(language));
  s.Add("set RecordDistance0 300");  // beaten on the way: the cup and its word come up
  s.Add("launch");
  s.Add("tap Menu.StartMainGame");
  s.Add("wait 4");
  // Standing at the start until the tank runs low brings up the warning.
  s.Add("wait 88");
  const size_t lowFuel = s.Add("run");
  std::vector<size_t> looks{s.Add("texts")};
  s.Add("carry 980");  // with a full tank again, just short of the first target
  s.Add("drive 1001");
  looks.push_back(s.Add("texts"));  // the target just passed: its banner is up
  s.Add("wait 1");
  looks.push_back(s.Add("texts"));  // the level bonus
  s.Add("wait 1.5");
  looks.push_back(s.Add("texts"));  // the next target
  s.Add("tap GameManager.OpenMenu(true)");
  looks.push_back(s.Add("texts"));
  s.Add("tap GameManager.OpenMenu(false)");
  s.Add("carry 3000");
  s.Add("press CarManager.GasDown");
  const size_t ended = [&] {
    s.Add("wait 60");
    return s.Add("run");
  }();
  s.Add("wait 3");
  looks.push_back(s.Add("texts"));  // the result, with its tap to continue

  auto a = play::Run(p.Dir(), s.Text());
  ASSERT_EQ(a.size(), looks.back() + 1) << a.back();
  ASSERT_TRUE(a[ended]["result"]) << a[ended];
  ASSERT_LT(a[lowFuel]["fuel"].get<double>(), 15.0) << a[lowFuel];
  ASSERT_FALSE(a[lowFuel]["result"]) << a[lowFuel];
  std::vector<std::string> seen;
  for (size_t look : looks)
    for (const auto& t : a[look]["texts"]) {
      seen.push_back(t["name"]);
      EXPECT_TRUE(t["fits"]) << t;
      EXPECT_EQ(t["missingGlyphs"], 0) << t;
    }
  // The windows were really up when they were read.
  for (const char* name :
       {"targetLevelText", "fuelEndLabel", "titleResult", "resultCoins", "bonusText"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name;
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, RunTextsIn, ::testing::Range(0, 16));

}  // namespace
