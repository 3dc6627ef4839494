/*
 * Plays the ad flow of the race and the menu against house ads, with no network: loading, showing,
 * closing, rewards, retries and the banner. NetAdapter takes the request, ApplovinManager passes
 * it on and handles the outcome, and HouseAd shows the card, with its static fill deciding whether
 * a load or a show succeeds. Much of the state is static, so SetUp clears it before each test.
 * Results are read from the exit counter, the time scale, the flags and the analytics list.
 * Separate tests cover the coin bag's steps and the size cap of the analytics file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Monetization/ApplovinManager.h"
#include "Scripts/Monetization/HouseAd.h"
#include "Scripts/Monetization/NetAdapter.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Tasks/DailyTaskComponent.h"
#include "platform/scene/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/services/Prefs.h"

using namespace engine;

namespace {

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Time::Reset();
    ads::Reset();
    prefs::OpenInMemory();
    HouseAd::fill = HouseAd::Fill::Fill;
    ApplovinManager::isInit = ApplovinManager::isPause = false;
    ApplovinManager::isReward = ApplovinManager::isRestart = false;
    NetAdapter::instance = nullptr;
    NetAdapter::noAd = false;
    NetAdapter::state = 0;
    // Taking the events also empties the list, so a test sees only those it caused itself.
    analytics::Take();
  }
  void TearDown() override {
    Engine::Reset();
    ads::Reset();
  }

  // The ad side of the main scene: the house ads with their views, the facade and the driver,
  // with the race's exit and restart counted.
  void Make() {
    Engine::Get().RegisterScene(0, [](Scene&) {});
    Engine::Get().Start(0);
    Scene& s = *Engine::Get().CurrentScene();
    Object& o = s.Create("ads");
    house = &o.Add<HouseAd>();
    house->card = &s.Create("card");
    house->banner = &s.Create("banner");
    net = &o.Add<NetAdapter>();
    manager = &o.Add<ApplovinManager>();
    net->applovinManager = manager;
    // Counts how often control goes back to the race, which lets the tests tell one handover from
    // none or two.
    manager->exitRace = [this] { ++exits; };
    manager->transLock = &s.Create("lock");
    Frame();
  }
  void Frame() { Engine::Get().Frame(1.0 / 60.0); }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.1 seconds give 6 frames even if the product
    // falls just short.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) Frame();
  }
  bool Ready(ads::Unit unit) { return house->IsReady(unit, {}); }

  HouseAd* house = nullptr;
  NetAdapter* net = nullptr;
  ApplovinManager* manager = nullptr;
  int exits = 0;
};

TEST_F(AdsTest, AClosedInterstitialHandsBackToTheExitAndResumesTheGame) {
  Make();
  Run(1.0);
  ASSERT_TRUE(Ready(ads::Unit::Interstitial));
  net->ShowInterstitial();
  EXPECT_TRUE(NetAdapter::isAd);
  EXPECT_TRUE(house->CardShown());
  EXPECT_TRUE(house->card->activeSelf());
  Run(0.5);
  EXPECT_EQ(Time::timeScale, 0.0f) << "the card holds the game still";
  EXPECT_EQ(exits, 0);
  house->Close();
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(ApplovinManager::isPause);
  // The exit is called within Close, but the time scale and the input lock are checked only after
  // a frame has run.
  Frame();
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(manager->transLock->activeSelf()) << "the input lock goes with the card";
  Run(1.0);
  EXPECT_TRUE(Ready(ads::Unit::Interstitial)) << "the next one is loaded";
}

TEST_F(AdsTest, WithNothingToShowTheRaceGetsControlBackAtOnce) {
  HouseAd::fill = HouseAd::Fill::Empty;
  Make();
  Run(1.0);
  net->ShowInterstitial();
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(house->CardShown());

  HouseAd::fill = HouseAd::Fill::Fill;
  // The flag is set while the scene is running, so it has to work without a new start of the
  // facade. The count of 1 is left from the show above.
  prefs::SetInt("NoAds", 1);
  net->ShowInterstitial();
  EXPECT_EQ(exits, 1) << "a player who bought no ads sees none and is not handed back twice";
}

TEST_F(AdsTest, AnAdThatFailsToShowActsAsClosed) {
  Make();
  Run(1.0);
  // The ad has already loaded, and only now is the fill changed, so the failure falls on the show
  // and not on the load.
  HouseAd::fill = HouseAd::Fill::Fail;
  net->ShowInterstitial();
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(house->CardShown());
  EXPECT_FALSE(ApplovinManager::isPause);
}

TEST_F(AdsTest, ARewardedAdClosedEarlyGrantsNothingAndAFullWatchGrantsOnce) {
  Make();
  Run(1.0);
  NetAdapter::state = 12;  // the mission bonus
  net->rewardCoins = 750;
  net->ShowRewarded();
  ASSERT_TRUE(house->CardShown());
  // One second short of the full watch, so closing here must leave neither an event nor a reward
  // flag.
  Run(HouseAd::kRewardSeconds - 1.0);
  house->Close();
  EXPECT_TRUE(analytics::Take().empty());
  EXPECT_FALSE(ApplovinManager::isReward);

  Run(1.0);
  net->ShowRewarded();
  Run(HouseAd::kRewardSeconds + 0.5);
  EXPECT_TRUE(ApplovinManager::isReward);
  // The reward is handed out on closing, so two reports of one show must still end in a single
  // event.
  ads::ReportRewardReceived(ads::Unit::Rewarded);  // a second report of the same show
  house->Close();
  EXPECT_EQ(analytics::Take(), std::vector<std::string>{"BonusMis"});
  EXPECT_EQ(exits, 0) << "a rewarded ad hands nothing back to the race";
}

TEST_F(AdsTest, HidingTheBannerCancelsAPendingShow) {
  Make();
  Run(1.0);
  net->ShowBanner();
  Run(ApplovinManager::kBannerDelay + 0.1);
  EXPECT_TRUE(house->BannerShown());
  net->HideBanner();
  EXPECT_FALSE(house->banner->activeSelf());

  net->ShowBanner();
  // Hides the banner while its delay is still running. The wait after it passes the moment at
  // which the cancelled show would have come.
  Run(0.5);
  net->HideBanner();
  Run(ApplovinManager::kBannerDelay);
  EXPECT_FALSE(house->BannerShown());
  EXPECT_FALSE(house->banner->activeSelf());
}

TEST_F(AdsTest, FailedLoadsAreRetriedWithGrowingDelays) {
  EXPECT_FLOAT_EQ(ApplovinManager::RetryDelay(1), ApplovinManager::kFirstRetry);
  for (int attempt = 1; attempt < 10; ++attempt)
    EXPECT_LE(ApplovinManager::RetryDelay(attempt), ApplovinManager::RetryDelay(attempt + 1));
  EXPECT_GT(ApplovinManager::RetryDelay(3), ApplovinManager::RetryDelay(2));
  // A high attempt number must end at the cap instead of growing without limit.
  EXPECT_EQ(ApplovinManager::RetryDelay(40), ApplovinManager::kLongestRetry);

  HouseAd::fill = HouseAd::Fill::Empty;
  Make();
  Run(1.0);
  EXPECT_EQ(manager->retryRewAttempt, 1);
  auto events = analytics::Take();
  EXPECT_NE(std::find(events.begin(), events.end(), "RewLoadFialed"), events.end());
  // The first new try comes after the first delay, the second after twice that.
  Run(ApplovinManager::kFirstRetry + HouseAd::kLoadSeconds + 0.1);
  EXPECT_EQ(manager->retryRewAttempt, 2);
  Run(ApplovinManager::kFirstRetry + HouseAd::kLoadSeconds + 0.1);
  EXPECT_EQ(manager->retryRewAttempt, 2) << "the second wait is longer than the first";

  HouseAd::fill = HouseAd::Fill::Fill;
  Run(2 * ApplovinManager::kFirstRetry);
  EXPECT_TRUE(Ready(ads::Unit::Rewarded));
  // A successful load clears the counter, so a later failure starts again from the shortest delay.
  EXPECT_EQ(manager->retryRewAttempt, 0);
}

TEST_F(AdsTest, FacadeStartReadsTheAdCounterAndTheNoAdsFlag) {
  Make();
  EXPECT_EQ(NetAdapter::countAd, NetAdapter::kFirstCountAd);
  EXPECT_FALSE(NetAdapter::noAd);
  // Ends the scene but keeps the preferences, as a new launch would. The first Make had no stored
  // counter and so used the default.
  Engine::Reset();
  prefs::SetInt("CountAd", 9);
  prefs::SetInt("NoAds", 1);
  Make();
  EXPECT_EQ(NetAdapter::countAd, 9);
  EXPECT_TRUE(NetAdapter::noAd);
}

TEST(CoinBag, LabelFollowsTheRunsEndedAndPromisesWhatTheBagPays) {
  // The cases sit on both sides of each step: 10 and 11 runs, then 50 and 51. Label and payout
  // come from two separate functions, so each row ties them together.
  const struct {
    int runs;
    const char* label;
    int coins;
  } cases[] = {{0, "+1500", 1500},  {10, "+1500", 1500}, {11, "+2500", 2500}, {20, "+2500", 2500},
               {50, "+2500", 2500}, {51, "+5000", 5000}, {60, "+5000", 5000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.runs);
    EXPECT_EQ(ApplovinManager::CoinBagText(c.runs), c.label);
    EXPECT_EQ(DailyTaskComponent::CoinBagCoins(c.runs), c.coins);
  }
  // A negative count falls outside the steps and pays nothing.
  EXPECT_EQ(DailyTaskComponent::CoinBagCoins(-1), 0);
}

TEST(Analytics, TheFileStaysUnderItsCapAndKeepsTheNewestEvents) {
  const auto path = std::filesystem::temp_directory_path() / "tumbleroad-analytics-test.log";
  std::filesystem::remove(path);
  constexpr size_t kCap = 2000;
  analytics::Open(path.string(), kCap);
  for (int i = 0; i < 1000; ++i) {
    analytics::Event("Event " + std::to_string(i));
    // Measured after each event and not only at the end, since the file must not exceed the cap
    // even for a moment between trims.
    ASSERT_LE(std::filesystem::file_size(path), kCap) << "after event " << i;
  }
  analytics::Close();
  std::ifstream in(path);
  std::string line, last;
  while (std::getline(in, line)) last = line;
  EXPECT_NE(last.find("Event 999"), std::string::npos);
  // The list in memory is not trimmed with the file, so it still holds all 1000 events.
  EXPECT_EQ(analytics::Take().size(), 1000u);
  EXPECT_TRUE(analytics::Take().empty()) << "reading the list clears it";

  // A fresh launch appending to a full file still keeps it under the cap.
  analytics::Open(path.string(), kCap);
  analytics::Event("Again");
  EXPECT_LE(std::filesystem::file_size(path), kCap);
  analytics::Close();
  std::filesystem::remove(path);
}

// What a full watch pays, by the reward the button asked for.
TEST_F(AdsTest, AFullWatchPaysTheResultBonusOrGivesTheAdCar) {
  struct Case {
    int kind;
    const char* event;
    std::string_view key;  ///< a preference the grant writes, if any
  };
  const Case cases[] = {{3, "Bonus", {}}, {7, "BuyCar1", "CarFree1"}, {8, "BuyCar2", "CarFree2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // Every case starts from cleared statics and empty preferences, so a car given by one cannot
    // satisfy the check of the next.
    SetUp();
    Make();
    Resources& wallet = Engine::Get().CurrentScene()->Create("wallet").Add<Resources>();
    Menu& menu = Engine::Get().CurrentScene()->Create("menu").Add<Menu>();
    Frame();
    Run(1.0);
    NetAdapter::state = c.kind;
    net->rewardCoins = 750;
    net->ShowRewarded();
    Run(HouseAd::kRewardSeconds + 0.5);
    house->Close();
    EXPECT_EQ(analytics::Take(), std::vector<std::string>{c.event});
    if (c.kind == 3) {
      EXPECT_EQ(wallet.totalMoney, 750);
    }
    if (!c.key.empty()) {
      EXPECT_EQ(prefs::GetInt(c.key), 1);
      // The two rewards unlock cars under different numbers: kind 7 writes BCar2 and kind 8 writes
      // BCar10.
      EXPECT_EQ(prefs::GetInt(std::string("BCar") + (c.kind == 7 ? "2" : "10")), 1);
    }
    (void)menu;
    TearDown();
  }
}

}  // namespace
