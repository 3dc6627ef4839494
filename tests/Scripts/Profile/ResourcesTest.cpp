/*
 * Checks how a change of coins or gems moves the wallet's balance, its stored key, the texts on
 * screen and the spending progress kept under achievement 17. Wallet() stores the balances,
 * creates the component, binds three labels and runs one frame, so a test begins with a started
 * wallet. Other tests cover a wallet without labels, the limits of int, task counts resumed from
 * the store, and spending that earns a tier through the profile manager.
 */
#include <limits>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "Scripts/Profile/Keys.h"

namespace prefs = engine::prefs;

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// A text on screen: what it shows and how often it pulsed.
struct Label {
  std::string text;
  int pulses = 0;
  // Both callbacks capture this Label, so it must stay at its address while a wallet uses them.
  // The labels are fixture members for that reason.
  TextLabel Bind() {
    return {[this](const std::string& t) { text = t; }, [this] { ++pulses; }};
  }
};

class ResourcesTest : public ProfileTest {
 protected:
  // The wallet of the main scene after its first frame, over the given stored balances.
  Resources& Wallet(int money, int gems) {
    // Stored before the component exists, because its start-up in Frame() reads the balances from
    // here.
    prefs::SetInt(keys::kTotalMoney, money);
    prefs::SetInt(keys::kTotalGems, gems);
    Resources& r = S().Create("wallet").Add<Resources>();
    r.coinsText = coins.Bind();
    r.gemText = gemsHud.Bind();
    r.coinsMenuText = coinsMenu.Bind();
    Frame();
    return r;
  }
  int Achiev17() { return prefs::GetInt(keys::Indexed(keys::kAchiev, 17)); }

  Label coins, gemsHud, coinsMenu;
};

TEST_F(ResourcesTest, StartShowsTheStoredBalancesAndTakesTheInstance) {
  Resources& r = Wallet(1234, 56);
  EXPECT_EQ(Resources::instance, &r);
  EXPECT_EQ(coins.text, "1234");
  EXPECT_EQ(coinsMenu.text, "1234");
  EXPECT_EQ(gemsHud.text, "56");
  EXPECT_EQ(coins.pulses, 0);
}

TEST_F(ResourcesTest, SpendingCoinsChargesStoresAndCountsTowardTheSpendingAchievement) {
  // The earlier 50 shows that spending adds to the stored progress and counts as a positive
  // amount: 50 + 300 = 350.
  prefs::SetInt(keys::Indexed(keys::kAchiev, 17), 50);
  Resources& r = Wallet(1000, 0);
  r.ChangeMoney(-300);
  EXPECT_EQ(r.totalMoney, 700);
  EXPECT_EQ(prefs::GetInt(keys::kTotalMoney), 700);
  EXPECT_EQ(r.coinCount, -300);
  EXPECT_EQ(Achiev17(), 350);
  EXPECT_EQ(coins.text, "700");
  EXPECT_EQ(coins.pulses, 1);
  EXPECT_EQ(coinsMenu.text, "700");
}

TEST_F(ResourcesTest, ZeroCoinsAndGemChargesReportNoAchievement) {
  Resources& r = Wallet(1000, 300);
  prefs::SetInt(keys::kTotalMoney, 1);  // shows that the zero change is still stored
  r.ChangeMoney(0);
  // The key returns from 1 to 1000, so the wallet writes the total it holds in memory and does not
  // read the store again.
  EXPECT_EQ(prefs::GetInt(keys::kTotalMoney), 1000);
  EXPECT_EQ(coins.pulses, 1);
  r.ChangeGem(-250);
  EXPECT_EQ(r.totalGems, 50);
  EXPECT_EQ(prefs::GetInt(keys::kTotalGems), 50);
  EXPECT_EQ(r.gemCount, -250);
  EXPECT_EQ(gemsHud.text, "50");
  EXPECT_EQ(gemsHud.pulses, 1);
  EXPECT_FALSE(prefs::HasKey(keys::Indexed(keys::kAchiev, 17)));
}

TEST_F(ResourcesTest, OrderMoneyWaitsForTheTextRefresh) {
  Resources& r = Wallet(500, 0);
  r.ChangeOrderMoney(10000);
  EXPECT_EQ(prefs::GetInt(keys::kTotalMoney), 10500);
  EXPECT_EQ(r.coinCount, 10000);
  // The new balance is already stored, yet the label keeps its old text. UpdateTotalMoneyUI then
  // brings both the text and the single pulse.
  EXPECT_EQ(coins.text, "500");
  EXPECT_EQ(coins.pulses, 0);
  r.UpdateTotalMoneyUI();
  EXPECT_EQ(coins.text, "10500");
  EXPECT_EQ(coinsMenu.text, "10500");
  EXPECT_EQ(coins.pulses, 1);
}

TEST_F(ResourcesTest, WalletWorksWithoutMenuTexts) {
  prefs::SetInt(keys::kTotalMoney, 10);
  // Created without Wallet(), so no label is bound. The gem key is absent too, which makes the
  // balance start at 0 and end at 5.
  Resources& r = S().Create("wallet").Add<Resources>();
  Frame();
  r.ChangeMoney(5);
  r.ChangeGem(5);
  EXPECT_EQ(prefs::GetInt(keys::kTotalMoney), 15);
  EXPECT_EQ(prefs::GetInt(keys::kTotalGems), 5);
}

TEST_F(ResourcesTest, BalancesAndTheSpendingCounterStopAtTheEndsOfInt) {
  prefs::SetInt(keys::Indexed(keys::kAchiev, 17), kMax - 1);
  // Coins start 5 below the top and gems 5 above the bottom, so a change of 100 would overflow
  // either one.
  Resources& r = Wallet(kMax - 5, kMin + 5);
  r.ChangeMoney(100);
  EXPECT_EQ(r.totalMoney, kMax);
  EXPECT_EQ(prefs::GetInt(keys::kTotalMoney), kMax);
  r.ChangeGem(-100);
  EXPECT_EQ(r.totalGems, kMin);
  r.ChangeMoney(kMin);  // spends more than any int: the counter stops at the top
  EXPECT_EQ(Achiev17(), kMax);
  // kMax + kMin is exactly -1 and needs no clamp. The next change would go one below kMin and has
  // to stop there.
  EXPECT_EQ(r.totalMoney, -1);
  r.ChangeOrderMoney(kMin);
  EXPECT_EQ(r.totalMoney, kMin);
  EXPECT_EQ(r.coinCount, kMin);
}

// An announced task still waits for its reward: its count goes on from what is stored and
// is never dropped to 0 before the reward is paid.
TEST_F(ResourcesTest, TaskProgressResumesFromTheStoredCountAnnouncedOrNot) {
  struct Case {
    int coinCheck, coinProgress, gemCheck, gemProgress;
    int coinsCounted, gemsCounted;
  };
  for (const Case& c :
       {Case{1, 40, 0, 7, 40, 7}, Case{0, 40, 1, 7, 40, 7}, Case{0, 0, 0, 0, 0, 0}}) {
    prefs::OpenInMemory();
    prefs::SetInt(keys::Indexed(keys::kTaskCheck, 3), c.coinCheck);
    prefs::SetInt(keys::Indexed(keys::kTask, 3), c.coinProgress);
    prefs::SetInt(keys::Indexed(keys::kTaskCheck, 5), c.gemCheck);
    prefs::SetInt(keys::Indexed(keys::kTask, 5), c.gemProgress);
    Resources r;
    r.CheckTask();
    // The last case expects 0 after the one before it left 40 and 7, so CheckTask must overwrite
    // the static counters even when nothing was counted.
    EXPECT_EQ(Coin::coinTaskCount, c.coinsCounted);
    EXPECT_EQ(Coin::gemTaskCount, c.gemsCounted);
  }
}

TEST_F(ResourcesTest, SpendingReachesTheAchievementTiers) {
  // Comes first because it sets `achievements`; the frame inside Wallet() then runs with both the
  // manager and the wallet in the scene.
  SaveLoadManager& m = Manager();
  AchievClass& spending = achievements->achievements[17];
  spending.part1 = 300;
  spending.points1 = 15;
  Resources& r = Wallet(1000, 0);
  // The progress goes to 200 and then 400. Only the second charge passes the target of 300, so the
  // 15 points are paid once.
  r.ChangeMoney(-200);
  r.ChangeMoney(-200);
  m.LoadAchievs(true);
  EXPECT_EQ(achievements->achievs[17].second, 1);
  EXPECT_EQ(prefs::GetInt(keys::kAchievements), 15);
}

}  // namespace
