// The timed trials as a player meets them: every course finished by the autopilot with a car
// and tuning a player could own by then, and the first trial won, its reward paid once, the
// next trial opened, a course beyond the car lost, the energy spent, run out and found again
// after a relaunch.

#include <map>
#include <string>
#include <vector>

#include "Play.h"

namespace {

using nlohmann::json;

constexpr int kCars = 32;

/// The stored tuning of every car, all at level 1 but `car`'s slots named in `levels`.
std::string Tuning(int car, const std::map<std::string, int>& levels) {
  json data;
  for (const char* slot : {"upMotor", "upSuspension", "upTire", "upWD", "upRotate", "upStability",
                           "upDownForce", "upBigTire", "upTransmission", "upFuel"}) {
    std::vector<int> all(kCars, 1);
    if (auto it = levels.find(slot); it != levels.end()) all[static_cast<size_t>(car)] = it->second;
    data[slot] = all;
  }
  return json(data.dump()).dump();  // the record is kept as a string
}

/// A profile in which every trial before `trial` has a time, so `trial` is the newest open one.
void OpenUpTo(play::Script& s, int trial) {
  for (int k = 0; k < trial; ++k) s.Add("set TrialRecord" + std::to_string(k) + " 90.0");
  // With no card left locked the carousel comes back to the trial last picked: the last one.
  s.Add("set Trial " + std::to_string(trial));
}

struct Course {
  int trial;
  int car;                            ///< a car the player owns by then
  std::map<std::string, int> levels;  ///< its tuning
};

class TrialCourse : public ::testing::TestWithParam<Course> {};

TEST_P(TrialCourse, TheAutopilotFinishesItAndTheTimeIsStored) {
  const Course& c = GetParam();
  play::Profile p;
  play::Script s;
  OpenUpTo(s, c.trial);
  s.Add("set UnLimitFuel 1");
  if (c.car != 0) {
    s.Add("set BCar" + std::to_string(c.car) + " 1");
    s.Add("set Car " + std::to_string(c.car));
  }
  if (!c.levels.empty()) s.Add("set Data " + Tuning(c.car, c.levels));
  s.Add("launch");
  s.Add("tap Menu.SelectMenu(1)");
  s.Add("wait 2.5");
  s.Add("tap Menu.StartMainGame");
  s.Add("wait 3");
  const size_t started = s.Add("run");
  const size_t driven = s.Add("drive 100000");
  s.Add("wait 1");
  const size_t won = s.Add("shown trialResultWin/Window/WinInfo");
  const size_t time = s.Add("get TrialRecord" + std::to_string(c.trial));

  auto a = play::Run(p.Dir(), s.Text());
  ASSERT_EQ(a.size(), time + 1) << a.back();
  EXPECT_EQ(a[started]["mode"], "trial");
  EXPECT_EQ(a[started]["trialID"], c.trial);
  EXPECT_EQ(a[started]["carID"], c.car);
  ASSERT_TRUE(a[driven]["result"]) << a[driven];
  EXPECT_TRUE(a[won]["shown"]) << "the run ended without reaching the finish: " << a[driven];
  ASSERT_TRUE(a[time]["value"].is_number());
  EXPECT_GT(a[time]["value"].get<double>(), 5.0);
}

const Course kCourses[] = {
    {0, 0, {}},
    {1, 0, {}},  // humps
    {2, 0, {}},  // a ladder of ramps
    {3, 0, {}},  // big climbs
    {4, 0, {}},  // the roller coaster
    // By now the first five trials have paid for a little tuning of the starter.
    {5, 0, {{"upMotor", 3}, {"upRotate", 3}}},  // crates and the first rings of fire
    {6, 0, {{"upMotor", 3}, {"upRotate", 3}}},  // a ring over every ramp
    {7, 0, {{"upMotor", 3}, {"upRotate", 3}}},  // crates on the run-ups, rings over dips
    {8, 0, {{"upMotor", 3}, {"upRotate", 3}}},  // two and three rings in one flight
    {9, 0, {{"upMotor", 3}, {"upRotate", 3}}},  // crests that throw the car through rings
    // The gaps want speed: ten trials' rewards buy the starter's motor up to level 5 and 6.
    {10, 0, {{"upMotor", 5}, {"upRotate", 3}}},  // first gaps, plank bridges and pools
    {11, 0, {{"upMotor", 6}, {"upRotate", 3}}},  // lava before the gaps, longer bridges
    {12, 0, {{"upMotor", 6}, {"upRotate", 4}}},  // gap after gap, the longest bridge
    // The city hatchback (15000 coins) and the delivery van (24000), their motors tuned up.
    {13, 3, {{"upMotor", 4}}},  // plank bridges, lava in the hollows, three cliff jumps
    {14, 3, {{"upMotor", 5}}},  // seven cliff jumps, each wider and deeper
    {15, 4, {{"upMotor", 5}}},  // the tyre yard: tyre bridges over deepening hollows
    {16, 3, {{"upMotor", 6}}},  // cranes that carry the car over chasms, and kicker jumps
    // The rally coupe (65000) takes the lifting bridges' leaves at speed.
    {17, 7, {{"upMotor", 3}}},  // lifting bridges off low kickers
    {18, 7, {{"upMotor", 3}}},  // low tunnels over sharp bumps: full speed meets the roof
    // The monster truck (100000), tuned up course by course with the last cups' rewards.
    {19, 9, {{"upMotor", 3}}},                    // tyres, cranes, lifting bridges, tunnels
    {20, 9, {{"upMotor", 4}}},                    // boulders rolling down growing hills
    {21, 9, {{"upMotor", 5}}},                    // boulders with tyres, cranes, lava, cliffs
    {22, 9, {{"upMotor", 6}}},                    // boulders in bumpy mine tunnels
    {23, 9, {{"upMotor", 7}}},                    // the grand tour of every obstacle
    {24, 9, {{"upMotor", 7}, {"upBigTire", 3}}},  // the champion's course, longest and hardest
};

INSTANTIATE_TEST_SUITE_P(Courses, TrialCourse, ::testing::ValuesIn(kCourses),
                         [](const auto& course) {
                           return "Trial" + std::to_string(course.param.trial);
                         });

TEST(Trials, TheFirstWinPaysOnceOpensTheNextAHardOneIsLostAndEnergyRunsOutAndComesBack) {
  play::Profile p;
  constexpr long long kClock = 1767225600;
  {
    play::Script s;
    s.Add("launch");
    const size_t energy = s.Add("get FuelCount");
    s.Add("tap Menu.SelectMenu(1)");
    s.Add("wait 2.5");
    const size_t tab = s.Add("texts");
    const size_t locked = s.Add("shown Trial1/lockSlot");
    s.Add("tap Menu.StartMainGame");
    s.Add("wait 3");
    const size_t paid = s.Add("get FuelCount");
    const size_t driven = s.Add("drive 100000");
    s.Add("wait 1");
    const size_t won = s.Add("shown trialResultWin/Window/WinInfo");
    const size_t coinsFirst = s.Add("get TotalMoney");
    const size_t gemsFirst = s.Add("get TotalGems");
    const size_t record = s.Add("get TrialRecord0");
    // Again, the same trial: a second win pays nothing more.
    s.Add("tap GameManager.Restart()");
    s.Add("wait 3");
    const size_t again = s.Add("drive 100000");
    s.Add("wait 1");
    const size_t coinsSecond = s.Add("get TotalMoney");
    const size_t gemsSecond = s.Add("get TotalGems");
    const size_t energyLeft = s.Add("get FuelCount");
    s.Add("tap GameManager.ExitGame()");
    s.Add("wait 3");
    s.Add("tap HouseAd.Close");
    s.Add("wait 3");
    const size_t opened = s.Add("shown Trial1/lockSlot");
    const size_t selected = s.Add("run");

    auto a = play::Run(p.Dir(), s.Text(), "--clock " + std::to_string(kClock));
    ASSERT_EQ(a.size(), selected + 1) << a.back();
    EXPECT_EQ(a[energy]["value"], 10) << "a fresh profile starts with a full bar";
    EXPECT_TRUE(a[locked]["shown"]) << "trial 2 waits for trial 1";
    (void)tab;
    EXPECT_EQ(a[paid]["value"], 9);
    ASSERT_TRUE(a[driven]["result"]);
    EXPECT_TRUE(a[won]["shown"]);
    ASSERT_TRUE(a[record]["value"].is_number());
    ASSERT_TRUE(a[again]["result"]) << a[again];
    // The first finish paid its 1000 coins and a gem; the road's coins come on top.
    EXPECT_GE(a[coinsFirst]["value"].get<int>(), 1000);
    EXPECT_EQ(a[gemsFirst]["value"], 1);
    EXPECT_LT(a[coinsSecond]["value"].get<int>() - a[coinsFirst]["value"].get<int>(), 1000);
    EXPECT_EQ(a[gemsSecond]["value"], 1);
    EXPECT_EQ(a[energyLeft]["value"], 8);
    EXPECT_FALSE(a[opened]["shown"]) << "the first finish opens trial 2";
    EXPECT_EQ(a[selected]["trialID"], 1) << "the carousel glides on to the trial just opened";
  }
  {
    // A course beyond the starter: the run is lost, nothing is stored, and the window says
    // what another try costs.
    play::Script s;
    OpenUpTo(s, 13);
    s.Add("launch");
    s.Add("tap Menu.SelectMenu(1)");
    s.Add("wait 2.5");
    s.Add("tap Menu.StartMainGame");
    s.Add("wait 3");
    const size_t driven = s.Add("drive 100000");
    s.Add("wait 1");
    const size_t lost = s.Add("shown trialResultWin/Window/LossInfo");
    const size_t won = s.Add("shown trialResultWin/Window/WinInfo");
    const size_t record = s.Add("get TrialRecord13");
    const size_t texts = s.Add("texts");
    s.Add("tap GameManager.ExitGame()");
    s.Add("wait 3");
    play::Profile lose;
    auto a = play::Run(lose.Dir(), s.Text(), "--clock " + std::to_string(kClock));
    ASSERT_EQ(a.size(), texts + 3) << a.back();
    ASSERT_TRUE(a[driven]["result"]) << a[driven];
    EXPECT_LT(a[driven]["x"].get<double>(), 1400.0) << "the starter does not reach the finish";
    EXPECT_TRUE(a[lost]["shown"]);
    EXPECT_FALSE(a[won]["shown"]);
    EXPECT_TRUE(a[record]["value"].is_null());
    bool cost = false;
    for (const auto& t : a[texts]["texts"]) cost = cost || t["name"] == "needFuelText";
    EXPECT_TRUE(cost) << a[texts];
  }
  {
    // Out of energy: the start brings up the window that says so, and no run begins.
    play::Script s;
    s.Add("set FuelCount 0");
    s.Add("set FuelTime " + std::to_string(kClock + 100));
    s.Add("launch");
    s.Add("tap Menu.SelectMenu(1)");
    s.Add("wait 2.5");
    s.Add("tap Menu.StartMainGame");
    s.Add("wait 1");
    const size_t window = s.Add("shown noFuelWin");
    const size_t mode = s.Add("run");
    const size_t timer = s.Add("shown fuelTimerText");
    s.Add("tap Menu.CloseFuelWin");
    const size_t closed = s.Add("shown noFuelWin");
    auto a = play::Run(p.Dir(), s.Text(), "--clock " + std::to_string(kClock + 100));
    ASSERT_EQ(a.size(), closed + 1) << a.back();
    EXPECT_TRUE(a[window]["shown"]);
    EXPECT_EQ(a[mode]["mode"], "menu");
    EXPECT_TRUE(a[timer]["shown"]);
    EXPECT_FALSE(a[closed]["shown"]);
  }
  {
    // Half an hour later the bar has three units back, counted while the game was closed.
    play::Script s;
    s.Add("launch");
    const size_t energy = s.Add("get FuelCount");
    auto a = play::Run(p.Dir(), s.Text(), "--clock " + std::to_string(kClock + 100 + 1800));
    ASSERT_EQ(a.size(), energy + 1) << a.back();
    EXPECT_EQ(a[energy]["value"], 3);
  }
}

}  // namespace
