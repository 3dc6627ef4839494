// The leaderboard window, reached by taps from a fresh profile against the game's own server:
// a profile is made by typing a name and picking a flag, and the player then stands in the
// rating table under that name and flag.

#include <gtest/gtest.h>

#include <string>

#include "Play.h"

namespace {

// Whether a shown text of that name reads `text`; `count` gets how many do.
bool Shows(const nlohmann::json& answer, const std::string& name, const std::string& text,
           int* count = nullptr) {
  int n = 0;
  for (const auto& t : answer["texts"])
    if (t["name"] == name && t["text"] == text) ++n;
  if (count) *count = n;
  return n > 0;
}

TEST(Leaders, AProfileMadeByTypingStandsInTheRatingTable) {
  play::Profile p;
  play::Script s;
  s.Add("launch");
  s.Add("tap Menu.OpenLeadersWin(true)");
  s.Add("wait 2");
  const size_t before = s.Add("texts");
  s.Add("tap Menu.CreateProfile(true)");
  s.Add("wait 1");
  const size_t form = s.Add("shown profileWin");
  s.Add("tap LeaderBoard.createName");
  s.Add("type Dune Fox 7");
  s.Add("tap LeaderBoard.SelectFlag(7)");
  s.Add("tap LeaderBoard.Create");
  s.Add("wait 3");
  const size_t closed = s.Add("shown profileWin");
  const size_t own = s.Add("shown playerRatingInfo");
  const size_t name = s.Add("get PlayerName");
  const size_t flag = s.Add("get PlayerFlag");
  const size_t table = s.Add("texts");
  // Closed and opened again, the window keeps the player's own row instead of the form.
  s.Add("tap Menu.OpenLeadersWin(false)");
  s.Add("wait 1");
  s.Add("tap Menu.OpenLeadersWin(true)");
  s.Add("wait 2");
  const size_t again = s.Add("texts");
  const size_t noForm = s.Add("shown createInfo");
  auto a = play::Run(p.Dir(), s.Text());
  ASSERT_GT(a.size(), noForm);
  EXPECT_TRUE(Shows(a[before], "Text", "Make a profile to join the leaderboard.")) << a[before];
  EXPECT_TRUE(a[form]["shown"]) << a[form];
  EXPECT_FALSE(a[closed]["shown"]) << a[closed];
  EXPECT_TRUE(a[own]["shown"]) << a[own];
  EXPECT_EQ(a[name]["value"], "Dune Fox 7");
  EXPECT_EQ(a[flag]["value"], 7);
  // Once in the table's row and once in the player's own row, each with place 1.
  int rows = 0;
  EXPECT_TRUE(Shows(a[table], "Name", "Dune Fox 7", &rows)) << a[table];
  EXPECT_EQ(rows, 2) << a[table];
  EXPECT_TRUE(Shows(a[table], "Place", "1")) << a[table];
  EXPECT_TRUE(Shows(a[again], "Name", "Dune Fox 7", &rows)) << a[again];
  EXPECT_EQ(rows, 2) << a[again];
  EXPECT_FALSE(a[noForm]["shown"]) << a[noForm];
}

TEST(Leaders, ANameOfSpacesMakesNoProfile) {
  play::Profile p;
  play::Script s;
  s.Add("launch");
  s.Add("tap Menu.OpenLeadersWin(true)");
  s.Add("wait 1");
  s.Add("tap Menu.CreateProfile(true)");
  s.Add("wait 1");
  s.Add("tap LeaderBoard.createName");
  s.Add("type    ");
  s.Add("tap LeaderBoard.Create");
  s.Add("wait 2");
  const size_t form = s.Add("shown profileWin");
  const size_t name = s.Add("get PlayerName");
  auto a = play::Run(p.Dir(), s.Text());
  ASSERT_GT(a.size(), name);
  EXPECT_TRUE(a[form]["shown"]) << a[form];
  EXPECT_TRUE(a[name]["value"].is_null()) << a[name];
}

}  // namespace
