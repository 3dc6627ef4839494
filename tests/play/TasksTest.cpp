// The rewarded videos reached by taps, each paying its own grant once it is watched to its
// end and nothing when it is closed early, fails or is missing; and a daily task done by
// driving, paid, and replaced by a new one once its day is over, across a relaunch; and the
// task window, the rate window and the more-games panel in every language.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "Play.h"

namespace {

constexpr long long kClock = 1800000000;  // a fixed device clock for every launch
const std::string kAtClock = "--clock " + std::to_string(kClock);

// How a video ends.
enum class Watch { ToTheEnd, ClosedEarly, Failing, Missing };

struct Reward {
  const char* name;
  std::vector<std::string> before;  ///< set-up before launch
  std::vector<std::string> taps;    ///< the way to the video's button, and the button
  std::string key;                  ///< what the grant writes
  nlohmann::json paid;              ///< its value once paid
  nlohmann::json unpaid;            ///< its value otherwise
  const char* event;                ///< the grant's analytics event
  std::string options = {};         ///< the tool's options beyond the clock
  bool gain = false;                ///< `paid` is what the key grows by, or any growth for null
};

void PrintTo(const Reward& r, std::ostream* os) { *os << r.name; }

const std::string kCarouselJump = "drag 1200 380 40 380 0.6";  // about three cards on
const std::string kCarouselStep = "drag 640 380 70 380 1.2";   // one card on

const std::vector<std::string> kTaskWindow = {"tap Tasks.OpenTasks(true)", "wait 1.5"};

/// The taps from the menu through the first mission's dialogue to its result, then `then`.
std::vector<std::string> MissionResult(std::vector<std::string> then) {
  std::ifstream in(std::string(TR_SOURCE_DIR) + "/assets/story/missions.json");
  const nlohmann::json story = nlohmann::json::parse(in, nullptr, false);
  const size_t lines = story.is_discarded() ? 0 : story["missions"][0]["portraits"].size();
  std::vector<std::string> taps = {"tap Menu.ShowStory(true)", "wait 1",
                                   "tap Scenario.StartDialog"};
  for (size_t k = 0; k < lines; ++k) taps.push_back("tap Scenario.NextDialog");
  for (const char* step : {"wait 2", "drive 5000", "wait 1.5"}) taps.push_back(step);
  taps.insert(taps.end(), then.begin(), then.end());
  return taps;
}

std::vector<Reward> Rewards() {
  auto window = [](std::string tap) {
    std::vector<std::string> t = kTaskWindow;
    t.push_back(std::move(tap));
    return t;
  };
  return {
      {"BoosterRun",
       {},
       {"tap Menu.OpenBoosterWin(true)", "wait 0.5", "tap Menu.SelectBoost(1)",
        "tap Menu.StartBoostGame"},
       "",
       nullptr,
       nullptr,
       "Booster 2"},
      {"TestDrive",
       {},
       window("tap DailyTaskComponent.GetTestDrive"),
       "TestCar0",
       1,
       nullptr,
       "TestCar 0"},
      {"NewTasks",
       {},
       window("tap Tasks.GetFreeTasks"),
       "TimeReward1",
       kClock + 5,
       nullptr,
       "UpdateMissions"},
      {"CoinBag",
       {},
       window("tap DailyTaskComponent.GetFreeCoins"),
       "TotalMoney",
       1500,
       nullptr,
       "GetCoins"},
      {"CoinBagAfterManyRuns",
       {"set GameCount 51"},
       window("tap DailyTaskComponent.GetFreeCoins"),
       "TotalMoney",
       5000,
       nullptr,
       "GetCoins"},
      {"GemBag",
       {},
       window("tap DailyTaskComponent.GetFreeGems"),
       "TotalGems",
       200,
       nullptr,
       "Gems"},
      {"FirstVideoCar",
       {},
       {"wait 1.5", "drag 640 380 70 380 1.2", "wait 1.5", "drag 640 380 70 380 1.2", "wait 1.5",
        "tap PushCar.OpenCar(2)", "wait 0.5", "tap Menu.BuyCar"},
       "CarFree1",
       1,
       nullptr,
       "BuyCar1"},
      {"SecondVideoCar",
       {},
       {"wait 1.5", kCarouselJump, "wait 0.3", kCarouselJump, "wait 0.3", kCarouselJump, "wait 0.3",
        kCarouselStep, "wait 1.5", "tap PushCar.OpenCar(10)", "wait 0.5", "tap Menu.BuyCar"},
       "CarFree2",
       1,
       nullptr,
       "BuyCar2"},
      // The seed makes the first visit of the tuning tab one that offers a free level.
      {"FreeUpgrade",
       {},
       {"tap Menu.SelectMenu(4)", "wait 1", "tap Upgrade.GetFreeUpgrade"},
       "Task6",
       1,
       nullptr,
       "FreeUp",
       "--seed 2",
       true},
      {"TrialEnergy",
       {"set FuelCount 0", "set FuelTime " + std::to_string(kClock)},
       {"tap Menu.SelectMenu(1)", "wait 1", "tap Menu.StartMainGame", "wait 1", "tap Fuel.AddFuel"},
       "FuelCount",
       10,
       0,
       "Fuel"},
      // A run that ends on the result screen, whose offer doubles the run's coins.
      {"ResultBonus",
       {},
       {"tap Menu.StartMainGame", "wait 4", "carry 3000", "press CarManager.GasDown", "wait 60",
        "wait 60", "release CarManager.GasDown", "wait 2", "tap GameManager.GetBonus(false)"},
       "TotalMoney",
       nullptr,
       nullptr,
       "Bonus",
       "",
       true},
      // The first mission won, whose result offers its coins again for a video.
      {"MissionBonus",
       {},
       MissionResult({"tap GameManager.GetBonus(true)"}),
       "TotalMoney",
       nullptr,
       nullptr,
       "BonusMis",
       "",
       true},
      {"GarageUnlock",
       {"set TotalGems 0"},
       {"tap PushCar.OpenCar(0)", "wait 0.5", "tap Garage.UnlockGarage(true)"},
       "Garage0",
       1,
       nullptr,
       "UnlockGarage"},
  };
}

// Plays one video to the given end and answers what the grant's key and the events read.
struct Outcome {
  nlohmann::json value;
  std::vector<std::string> events;
  nlohmann::json run;
};

Outcome Play(const Reward& r, Watch how) {
  play::Profile p;
  play::Script s;
  for (const auto& line : r.before) s.Add(line);
  s.Add("launch");
  // The network is told after the launch, which has loaded the first video already: a
  // failing show uses it up, and with nothing to fill no other comes.
  if (how != Watch::ToTheEnd && how != Watch::ClosedEarly) s.Add("ads fail");
  for (size_t i = 0; i + 1 < r.taps.size(); ++i) s.Add(r.taps[i]);
  const size_t before = s.Add(r.key.empty() ? "run" : "get " + r.key);
  s.Add(r.taps.back());
  if (how == Watch::Missing) {
    s.Add("ads empty");
    s.Add("wait 1");
    s.Add(r.taps.back());
  }
  // A video ends at the latest after its countdown; closed after a second it pays nothing.
  s.Add(how == Watch::ClosedEarly ? "wait 1" : "wait 6");
  s.Add("tap HouseAd.Close");
  s.Add("wait 4");
  const size_t value = s.Add(r.key.empty() ? "run" : "get " + r.key);
  const size_t events = s.Add("events");
  const size_t run = s.Add("run");
  const auto a = play::Run(p.Dir(), s.Text(), kAtClock + " " + r.options);
  Outcome o;
  if (a.size() <= run) {
    ADD_FAILURE() << "the script stopped at answer " << a.size();
    return o;
  }
  o.value = r.key.empty() ? a[value]["mode"] : a[value]["value"];
  if (r.gain) {
    const auto number = [](const nlohmann::json& v) { return v.is_null() ? 0 : v.get<int>(); };
    o.value = number(a[value]["value"]) - number(a[before]["value"]);
  }
  for (const auto& e : a[events]["analytics"]) o.events.push_back(e.get<std::string>());
  o.run = a[run];
  return o;
}

bool Has(const std::vector<std::string>& events, const std::string& name) {
  return std::find(events.begin(), events.end(), name) != events.end();
}

class RewardByTaps : public ::testing::TestWithParam<Reward> {};

TEST_P(RewardByTaps, AVideoWatchedToItsEndPaysItsGrantOnce) {
  const Reward& r = GetParam();
  const Outcome o = Play(r, Watch::ToTheEnd);
  EXPECT_TRUE(Has(o.events, r.event)) << ::testing::PrintToString(o.events);
  EXPECT_EQ(std::count(o.events.begin(), o.events.end(), std::string(r.event)), 1);
  if (r.key.empty()) {
    EXPECT_EQ(o.value, "distance") << "the booster run starts";
  } else if (r.key == "TimeReward1") {
    // The new set's cooldown starts at the clock of the grant, a few seconds after launch.
    ASSERT_TRUE(o.value.is_number()) << o.value;
    EXPECT_NEAR(o.value.get<double>(), static_cast<double>(kClock), 30.0);
  } else if (r.gain && r.paid.is_null()) {
    EXPECT_GT(o.value.get<int>(), 0) << "the doubled coins come in";
  } else {
    EXPECT_EQ(o.value, r.paid);
  }
  if (r.key == "TestCar0") {
    EXPECT_EQ(o.run["mode"], "distance") << "the test drive starts";
  }
}

TEST_P(RewardByTaps, AVideoClosedEarlyFailingOrMissingPaysNothing) {
  const Reward& r = GetParam();
  for (Watch how : {Watch::ClosedEarly, Watch::Failing, Watch::Missing}) {
    SCOPED_TRACE(static_cast<int>(how));
    const Outcome o = Play(r, how);
    EXPECT_FALSE(Has(o.events, r.event)) << ::testing::PrintToString(o.events);
    if (r.key.empty()) {
      EXPECT_EQ(o.value, "menu") << "no booster run without the video";
    } else if (r.gain) {
      EXPECT_EQ(o.value, 0);
    } else {
      EXPECT_EQ(o.value, r.unpaid);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryVideo, RewardByTaps, ::testing::ValuesIn(Rewards()),
                         [](const auto& param) { return std::string(param.param.name); });

// A distance task, a coin task and an upgrade task are open.
std::vector<std::string> OpenSet() {
  return {"set TasksExist \"Yes\"", R"(set DataTasks "{\"taskKey\":[0,2,5]}")"};
}

TEST(DailyTasks, ADistanceTaskIsDoneByDrivingPaidAndReplacedWhenItsDayIsOver) {
  play::Profile p;
  play::Script s;
  for (const auto& line : OpenSet()) s.Add(line);
  s.Add("launch");
  s.Add("tap Menu.StartMainGame");
  s.Add("wait 4");
  const size_t driven = s.Add("drive 1030");
  const size_t progress = s.Add("get Task1");
  const size_t announced = s.Add("get TaskCheck1");
  const size_t coinTask = s.Add("get Task3");
  s.Add("tap GameManager.OpenMenu(true)");
  s.Add("tap GameManager.ExitGame()");
  s.Add("wait 3");
  s.Add("tap HouseAd.Close");
  s.Add("wait 1");
  s.Add("tap Tasks.OpenTasks(true)");
  s.Add("wait 1.5");
  const size_t reward = s.Add("shown rewardBut");
  const size_t badge = s.Add("shown notifyTaskDone");
  const size_t coins = s.Add("get TotalMoney");
  const size_t gems = s.Add("get TotalGems");
  s.Add("tap Tasks.StartReward(0)");
  s.Add("wait 0.5");
  const size_t paidCoins = s.Add("get TotalMoney");
  const size_t paidGems = s.Add("get TotalGems");
  const size_t record = s.Add("get DataTasks");
  const size_t cleared = s.Add("get Task1");
  const size_t noBadge = s.Add("shown notifyTaskDone");
  const auto a = play::Run(p.Dir(), s.Text(), kAtClock);
  ASSERT_GT(a.size(), noBadge);
  ASSERT_TRUE(a[driven]["ok"]) << a[driven];
  EXPECT_GE(a[progress]["value"].get<int>(), 1000);
  EXPECT_EQ(a[announced]["value"], 1);
  // The coins picked up on the way count for the open coin task.
  ASSERT_TRUE(a[coinTask]["value"].is_number()) << a[coinTask];
  EXPECT_GT(a[coinTask]["value"].get<int>(), 0);
  EXPECT_TRUE(a[reward]["shown"]);
  EXPECT_TRUE(a[badge]["shown"]);
  EXPECT_EQ(a[paidCoins]["value"].get<int>() - a[coins]["value"].get<int>(), 3000);
  // The drive may have picked gems up on its way.
  const int gemsBefore = a[gems]["value"].is_null() ? 0 : a[gems]["value"].get<int>();
  EXPECT_EQ(a[paidGems]["value"].get<int>() - gemsBefore, 5);
  EXPECT_EQ(a[record]["value"], R"({"taskKey":[99,2,5]})");
  EXPECT_EQ(a[cleared]["value"], 0);
  EXPECT_FALSE(a[noBadge]["shown"]);

  // The same day, after a relaunch, the paid slot stays done.
  auto b = play::Run(p.Dir(), "launch\ntap Tasks.OpenTasks(true)\nwait 2\nget DataTasks\n",
                     "--clock " + std::to_string(kClock + 3600));
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b[3]["value"], R"({"taskKey":[99,2,5]})");

  // A day later a new set of three different kinds is dealt.
  auto c = play::Run(p.Dir(),
                     "launch\ntap Tasks.OpenTasks(true)\nwait 2\nget DataTasks\nget TimeReward0\n",
                     "--clock " + std::to_string(kClock + 86400 + 60));
  ASSERT_EQ(c.size(), 5u);
  const auto kinds = nlohmann::json::parse(c[3]["value"].get<std::string>())["taskKey"];
  ASSERT_EQ(kinds.size(), 3u);
  for (const auto& k : kinds) {
    EXPECT_GE(k.get<int>(), 0);
    EXPECT_LT(k.get<int>(), 6);
  }
  EXPECT_NE(kinds[0], kinds[1]);
  EXPECT_NE(kinds[1], kinds[2]);
  EXPECT_NE(kinds[0], kinds[2]);
  EXPECT_GE(c[4]["value"].get<long long>(), kClock + 86400);
}

TEST(DailyTasks, OfflineWithAServerOfItsOwnTheTaskWindowSaysItCannotConnect) {
  // A server of the game's own that cannot be reached, and a device that is offline.
  play::Profile p;
  auto a = play::Run(p.Dir(),
                     "launch\nnet off\nwait 2\ntap Tasks.OpenTasks(true)\nwait 1\nshown errorWin\n"
                     "shown taskWin\n",
                     kAtClock + " --server https://127.0.0.1:9/");
  ASSERT_EQ(a.size(), 7u);
  EXPECT_TRUE(a[5]["shown"]) << "the tasks window says it cannot connect";
  EXPECT_FALSE(a[6]["shown"]);
}

}  // namespace

namespace {

class TaskWindowsIn : public ::testing::TestWithParam<int> {};

// The task window, the rate window and the more-games panel, in every language: every text
// fits its box and has all its glyphs.
TEST_P(TaskWindowsIn, EveryTextFitsWithAllItsGlyphs) {
  play::Profile p;
  play::Script s;
  s.Add("set Language " + std::to_string(GetParam()));
  s.Add("set GameCount 15");
  s.Add("launch");
  s.Add("tap Tasks.OpenTasks(true)");
  s.Add("wait 1.5");
  const size_t tasks = s.Add("texts");
  s.Add("tap Tasks.OpenTasks(false)");
  s.Add("tap Menu.OpenMoreGames(true)");
  s.Add("wait 1");
  const size_t more = s.Add("texts");
  s.Add("tap Menu.OpenMoreGames(false)");
  s.Add("wait 1");
  // Back from a run at the fifteenth result the rate window asks for stars.
  s.Add("tap Menu.StartMainGame");
  s.Add("wait 4");
  s.Add("tap GameManager.OpenMenu(true)");
  s.Add("tap GameManager.ExitGame()");
  s.Add("wait 3");
  s.Add("tap HouseAd.Close");
  s.Add("wait 1");
  const size_t asked = s.Add("shown orderWin");
  s.Add("tap Menu.GetStar(4)");
  const size_t rate = s.Add("texts");
  const auto a = play::Run(p.Dir(), s.Text(), kAtClock);
  ASSERT_GT(a.size(), rate);
  EXPECT_TRUE(a[asked]["shown"]);
  for (size_t at : {tasks, more, rate}) {
    int ours = 0;
    for (const auto& t : a[at]["texts"]) {
      EXPECT_TRUE(t["fits"]) << t;
      EXPECT_EQ(t["missingGlyphs"], 0) << t;
      EXPECT_FALSE(t["text"].get<std::string>().starts_with("task")) << "a key shows: " << t;
      ours += t["name"] == "Title";
    }
    EXPECT_GE(ours, 1) << "the window's title is shown";
  }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, TaskWindowsIn, ::testing::Range(0, 16));

}  // namespace
