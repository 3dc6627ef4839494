/*
 * Follows an achievement report from AchievManager::Check to its stored progress, tier, points,
 * popup and list row. The fixture prepares a three-tier entry at id 3 and a single-tier one at id
 * 8 over an empty in-memory store. Results are read back from the prefs keys, from the tier that a
 * reload puts into achievs, and from the strings the popup callback gathers. The last test leaves
 * those entries aside and checks the targets loaded from achievements.json.
 */
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Progress/AchSlot.h"
#include "Scripts/Progress/AchievementData.h"
#include "platform/ui/Text.h"

namespace prefs = engine::prefs;

namespace {

class AchievementsTest : public ProfileTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first: it starts the scene in which Manager() creates its
    // objects, and Manager() then sets the `achievements` pointer used below.
    ProfileTest::SetUp();
    manager = &Manager();
    AchievClass& three = achievements->achievements[3];
    three.threeParts = true;
    three.part1 = 100, three.part2 = 500, three.part3 = 1000;
    three.points1 = 10, three.points2 = 20, three.points3 = 30;
    three.achievName[0] = "Long way";
    AchievClass& single = achievements->achievements[8];
    single.part1 = 1, single.part2 = 2, single.part3 = 3;
    single.points1 = 5, single.points2 = 50, single.points3 = 500;
    achievements->easy[0] = "Easy";
    achievements->normal[0] = "Normal";
    achievements->hard[0] = "Hard";
    // Joins each popup into one string, such as "Long way/10/Easy/0", so that a whole sequence can
    // be compared at once, order included.
    achievements->achievEarn = [this](const std::string& name, int points, const std::string& label,
                                      int colour) {
      popups.push_back(name + "/" + std::to_string(points) + "/" + label + "/" +
                       std::to_string(colour));
    };
  }
  // Reloads before reading, so the result is the tier that reached the store and not one left in
  // memory.
  int Tier(int id) {
    manager->LoadAchievs(true);
    return achievements->achievs[id].second;
  }
  SaveLoadManager* manager = nullptr;
  std::vector<std::string> popups;
};

TEST_F(AchievementsTest, OneTierPerReportAndTiersAreNeverLost) {
  AchievManager::Check(3, 600);  // past tier II already, but only tier I is earned
  EXPECT_EQ(Tier(3), 1);
  EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kAchiev, 3)), 600);
  AchievManager::Check(3, 600);
  EXPECT_EQ(Tier(3), 2);
  AchievManager::Check(3, 50);  // a lower report lowers the progress, not the tier
  EXPECT_EQ(Tier(3), 2);
  EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kAchiev, 3)), 50);
  // Two reports at or past the last target of 1000 may pay tier III only once, so the popup list
  // below ends at three entries.
  AchievManager::Check(3, 1000);
  AchievManager::Check(3, 5000);
  EXPECT_EQ(Tier(3), 3);

  EXPECT_EQ(popups, (std::vector<std::string>{"Long way/10/Easy/0", "Long way/20/Normal/1",
                                              "Long way/30/Hard/2"}));
  // The points add up over the tiers, 10 + 20 + 30, while the other counter rises by one per tier.
  EXPECT_EQ(prefs::GetInt(keys::kAchievements), 60);
  EXPECT_EQ(prefs::GetInt(keys::kTotalAchievCount), 3);
}

TEST_F(AchievementsTest, SingleTierAchievementStopsAtItsFirstTier) {
  for (int i = 0; i < 4; ++i) AchievManager::Check(8, 10);
  EXPECT_EQ(Tier(8), 1);
  EXPECT_EQ(prefs::GetInt(keys::kAchievements), 5);
  EXPECT_EQ(prefs::GetInt(keys::kTotalAchievCount), 1);
}

TEST_F(AchievementsTest, PointsStopAtTheLargestInt) {
  // Only 3 below the limit, so the 5 points of id 8 would overflow a signed int, which is
  // undefined behaviour. The sum has to clamp, and the tier counter, already full, has to stay
  // put.
  prefs::SetInt(keys::kAchievements, std::numeric_limits<int>::max() - 3);
  prefs::SetInt(keys::kTotalAchievCount, std::numeric_limits<int>::max());
  AchievManager::Check(8, 1);
  EXPECT_EQ(prefs::GetInt(keys::kAchievements), std::numeric_limits<int>::max());
  EXPECT_EQ(prefs::GetInt(keys::kTotalAchievCount), std::numeric_limits<int>::max());
}

TEST_F(AchievementsTest, ReportOfAnUnknownIdOnlyStoresTheProgress) {
  // Id 70 is past the end of the achievements list, so there is no target to compare with. HasKey
  // below tells a points entry that was not created from a stored 0.
  AchievManager::Check(70, 4);
  EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kAchiev, 70)), 4);
  EXPECT_FALSE(prefs::HasKey(keys::kAchievements));
  EXPECT_TRUE(popups.empty());
}

// The list of 33 with achievements 3 at tier I and 0, 5, 9, 20 and 31 completed.
TEST_F(AchievementsTest, TheListShowsOpenOnesFirstAndCompletedOnesAtTheBottom) {
  constexpr int kShown = 33;
  achievements->achQuantity = kShown;
  for (int id = 0; id < kShown; ++id) {
    AchievClass& a = achievements->achievements[static_cast<size_t>(id)];
    if (id == 3) continue;  // the three-tier one of the fixture
    a.part1 = 1;
    a.achievName[0] = "A" + std::to_string(id);
  }
  engine::Object& panel = S().Create("panel");
  achievements->achievmentPanel = &panel;
  std::vector<AchSlot*> rows;
  for (int i = 0; i < kShown; ++i) {
    engine::Object& row = panel.AddChild("Row");
    AchSlot& slot = row.Add<AchSlot>();
    slot.achName = &row.AddChild("Name").Add<engine::ui::Text>();
    slot.progressCount = &row.AddChild("Progress").Add<engine::ui::Text>();
    slot.done = &row.AddChild("Done");
    rows.push_back(&slot);
  }
  AchievManager::Check(3, 120);
  for (int id : {0, 5, 9, 20, 31}) AchievManager::Check(id, 1);
  achievements->LoadAchievsVal();
  achievements->ShowAchievements();

  EXPECT_EQ(rows[0]->achName->String(), "A1");
  EXPECT_EQ(rows[1]->achName->String(), "A2");
  // Tier I earned: the row offers tier II and measures against its target.
  EXPECT_EQ(rows[2]->achName->String(), "Long way  II");
  EXPECT_EQ(rows[2]->progressCount->String(), "120/500");
  EXPECT_EQ(rows[2]->id, 3);
  // 33 entries less 5 completed leave 28 open ones in rows 0 to 27, the last being id 32. The
  // completed ones start at row 28, again in id order.
  EXPECT_EQ(rows[27]->achName->String(), "A32");
  EXPECT_FALSE(rows[27]->done->activeSelf());
  const char* bottom[] = {"A0", "A5", "A9", "A20", "A31"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(rows[static_cast<size_t>(28 + i)]->achName->String(), bottom[i]);
    EXPECT_TRUE(rows[static_cast<size_t>(28 + i)]->done->activeSelf());
  }
  EXPECT_EQ(rows[28]->progressCount->String(), "1/1");
}

TEST_F(AchievementsTest, TheGamesTableHasFiftyInIdOrderWithTheTargetsTheRulesReport) {
  std::vector<AchievClass> table;
  int shown = 0;
  std::string error;
  // Fatal checks here, because the loops below index the table by id and would read past the end
  // of a short one.
  ASSERT_TRUE(LoadAchievementTable("achievements.json", table, shown, error)) << error;
  ASSERT_EQ(table.size(), 50u);
  EXPECT_EQ(shown, 33);
  for (int id : {1, 8, 9, 14, 26, 29, 30, 31, 32}) {
    EXPECT_FALSE(table[static_cast<size_t>(id)].threeParts) << id;
    EXPECT_EQ(table[static_cast<size_t>(id)].part1, 1) << id;
  }
  // An id with its three targets: {6, 1, 5, 10} expects part1 = 1, part2 = 5 and part3 = 10 at id
  // 6.
  struct Ladder {
    int id, a, b, c;
  };
  const Ladder ladders[] = {{6, 1, 5, 10},
                            {21, 2, 7, 10},
                            {23, 3, 7, 10},
                            {28, 1, 2, 3},
                            {5, 5000, 20000, 100000},
                            {10, 5000, 20000, 100000},
                            {13, 5000, 20000, 100000},
                            {16, 5000, 20000, 100000},
                            {19, 5000, 20000, 100000},
                            {22, 5000, 20000, 100000},
                            {24, 5000, 20000, 100000},
                            {27, 5000, 20000, 100000}};
  for (const Ladder& l : ladders) {
    const AchievClass& a = table[static_cast<size_t>(l.id)];
    EXPECT_TRUE(a.threeParts) << l.id;
    EXPECT_EQ(a.part1, l.a) << l.id;
    EXPECT_EQ(a.part2, l.b) << l.id;
    EXPECT_EQ(a.part3, l.c) << l.id;
  }
}

}  // namespace
