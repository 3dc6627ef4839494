#include "ProfileFixture.h"
#include "Scripts/Profile/Keys.h"

namespace prefs = engine::prefs;

namespace {

class AchievementsTest : public ProfileTest {
 protected:
  void SetUp() override {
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
    achievements->achievEarn = [this](const std::string& name, int points, const std::string& label,
                                      int colour) {
      popups.push_back(name + "/" + std::to_string(points) + "/" + label + "/" +
                       std::to_string(colour));
    };
  }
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
  AchievManager::Check(3, 1000);
  AchievManager::Check(3, 5000);
  EXPECT_EQ(Tier(3), 3);

  EXPECT_EQ(popups, (std::vector<std::string>{"Long way/10/Easy/0", "Long way/20/Normal/1",
                                              "Long way/30/Hard/2"}));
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
  prefs::SetInt(keys::kAchievements, std::numeric_limits<int>::max() - 3);
  prefs::SetInt(keys::kTotalAchievCount, std::numeric_limits<int>::max());
  AchievManager::Check(8, 1);
  EXPECT_EQ(prefs::GetInt(keys::kAchievements), std::numeric_limits<int>::max());
  EXPECT_EQ(prefs::GetInt(keys::kTotalAchievCount), std::numeric_limits<int>::max());
}

TEST_F(AchievementsTest, ReportOfAnUnknownIdOnlyStoresTheProgress) {
  AchievManager::Check(70, 4);
  EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kAchiev, 70)), 4);
  EXPECT_FALSE(prefs::HasKey(keys::kAchievements));
  EXPECT_TRUE(popups.empty());
}

}  // namespace
