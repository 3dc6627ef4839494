// The meadow goes on for ever: a car far down the road drives as it does at the start, and
// neither the distance driven nor the number of runs makes the world any bigger.

#include <algorithm>
#include <string>
#include <vector>

#include "Play.h"

namespace {

using nlohmann::json;

constexpr int kStep = 10;  // metres between two looks at the car

/// A script that drives from `from` to `to`, looking at the car every `kStep` metres.
std::string DriveInSteps(int from, int to) {
  std::string s;
  for (int x = from + kStep; x <= to; x += kStep) s += "drive " + std::to_string(x) + "\n";
  return s;
}

struct Leg {
  std::vector<double> levelSpeeds;  // m/s wherever the car sat level on the road
  double worstTilt = 0.0;           // degrees
  bool reached = true, ended = false;
};

/// Reads the answers to `DriveInSteps` that start at `first`.
Leg ReadLeg(const std::vector<json>& a, size_t first, size_t count) {
  Leg leg;
  for (size_t i = first; i < first + count && i < a.size(); ++i) {
    const json& r = a[i];
    if (!r.value("ok", false)) leg.reached = false;
    if (r.value("result", false)) leg.ended = true;
    if (!r.contains("angle")) continue;
    const double angle = r["angle"].get<double>();
    leg.worstTilt = std::max(leg.worstTilt, std::abs(angle));
    if (std::abs(angle) <= 6.0) leg.levelSpeeds.push_back(r["speed"].get<double>());
  }
  if (first + count > a.size()) leg.reached = false;
  return leg;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

TEST(Endless, ACarCarriedTo100KmDrivesAsItDoesAtTheStart) {
  play::Profile p;
  constexpr int kFar = 100000, kLeg = 300;
  std::string script = "launch\ntap Menu.StartMainGame\nwait 4\n";
  script += DriveInSteps(0, kLeg);
  script += "carry " + std::to_string(kFar) + "\nwait 2\n";
  script += DriveInSteps(kFar, kFar + kLeg);
  script += "run\n";
  const auto a = play::Run(p.Dir(), script);
  const size_t steps = kLeg / kStep;
  ASSERT_EQ(a.size(), 3 + steps + 2 + steps + 1);
  ASSERT_TRUE(a[1]["ok"]) << a[1];

  const Leg start = ReadLeg(a, 3, steps);
  const size_t carried = 3 + steps;
  ASSERT_TRUE(a[carried]["ok"]) << a[carried];
  EXPECT_NEAR(a[carried]["x"].get<double>(), kFar, 1.0);
  const Leg far = ReadLeg(a, carried + 2, steps);

  for (const Leg* leg : {&start, &far}) {
    SCOPED_TRACE(leg == &start ? "at the start" : "at 100 km");
    EXPECT_TRUE(leg->reached);
    EXPECT_FALSE(leg->ended);  // the autopilot keeps the driver's head off the road
    EXPECT_LT(leg->worstTilt, 60.0);
    ASSERT_GE(leg->levelSpeeds.size(), 4u);
    EXPECT_NEAR(Median(leg->levelSpeeds), 11.0, 1.5);
  }
  EXPECT_NEAR(Median(far.levelSpeeds), Median(start.levelSpeeds), 1.0);
  const json& last = a.back();
  EXPECT_GE(last["x"].get<double>(), kFar + kLeg);
  EXPECT_FALSE(last["result"]);
}

/// What `stats` says of the world at one moment.
struct World {
  int objects = 0, bodies = 0;
  double rss = 0.0;
};

World ReadStats(const json& a) {
  EXPECT_TRUE(a.value("ok", false)) << a;
  return {a.value("objects", 0), a.value("bodies", 0), a.value("rssMiB", 0.0)};
}

/// Bounds that a leak breaks: a handful of objects and bodies come and go with what lies in
/// reach of the car, a whole lap's or a whole map's worth does not.
void ExpectNoGrowth(const World& before, const World& after, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_LE(after.objects, before.objects + before.objects / 20 + 40);
  EXPECT_LE(after.bodies, std::max(2 * before.bodies, before.bodies + 20));
  EXPECT_LE(after.rss, before.rss + 48.0);
}

TEST(Endless, TheWorldDoesNotGrowWithTheDistanceDriven) {
  play::Profile p;
  const char* script =
      "launch\ntap Menu.StartMainGame\nwait 4\n"
      "carry 1000\nwait 2\nstats\n"
      "carry 10000\nwait 2\nstats\n"
      "carry 30000\nwait 2\nstats\n"
      "carry 100000\nwait 2\nstats\n";
  const auto a = play::Run(p.Dir(), script);
  ASSERT_EQ(a.size(), 15u);
  for (size_t i : {3u, 6u, 9u, 12u}) ASSERT_TRUE(a[i]["ok"]) << a[i];
  const World at1 = ReadStats(a[5]), at10 = ReadStats(a[8]), at30 = ReadStats(a[11]),
              at100 = ReadStats(a[14]);
  ASSERT_GT(at1.objects, 0);
  ASSERT_GT(at1.bodies, 0);
  ExpectNoGrowth(at1, at10, "1 km to 10 km");
  ExpectNoGrowth(at1, at30, "1 km to 30 km");
  ExpectNoGrowth(at1, at100, "1 km to 100 km");
  ExpectNoGrowth(at10, at100, "10 km to 100 km");
}

TEST(Endless, TheWorldDoesNotGrowWithTheNumberOfRuns) {
  play::Profile p;
  constexpr int kRuns = 6;
  // Every ad fails to show, so each restart hands straight back to the next run.
  std::string script = "launch\nads fail\ntap Menu.StartMainGame\nwait 4\ndrive 150\nstats\n";
  for (int i = 1; i < kRuns; ++i)
    script +=
        "tap GameManager.OpenMenu(true)\ntap GameManager.Restart()\nwait 4\ndrive 150\nstats\n";
  script += "run\n";
  const auto a = play::Run(p.Dir(), script);
  ASSERT_EQ(a.size(), 6u + 5u * (kRuns - 1) + 1u);
  std::vector<World> runs{ReadStats(a[5])};
  for (int i = 1; i < kRuns; ++i) {
    const size_t base = 6 + 5 * static_cast<size_t>(i - 1);
    SCOPED_TRACE("restart " + std::to_string(i));
    EXPECT_TRUE(a[base]["ok"]) << a[base];
    EXPECT_TRUE(a[base + 1]["ok"]) << a[base + 1];
    ASSERT_TRUE(a[base + 3]["ok"]) << a[base + 3];  // the new run drives
    EXPECT_NEAR(a[base + 3]["x"].get<double>(), 150.0, 5.0);
    runs.push_back(ReadStats(a[base + 4]));
  }
  for (size_t i = 1; i < runs.size(); ++i)
    ExpectNoGrowth(runs[0], runs[i], ("run " + std::to_string(i + 1)).c_str());
  // The last run is a run like the first: the distance mode with a fresh tank's worth left.
  EXPECT_EQ(a.back()["mode"], "distance");
  EXPECT_FALSE(a.back()["result"]);
}

}  // namespace

namespace {

TEST(Meadow, AFirstRunLastsOneToThreeMinutesAndPassesTheFirstTarget) {
  play::Profile p;
  // The autopilot holds the gas from the start line until the tank runs dry.
  const auto a = play::Run(p.Dir(),
                           "launch\ntap Menu.StartMainGame\nwait 4\nstats\ndrive 20000\nstats\n"
                           "get TotalMoney\n");
  ASSERT_EQ(a.size(), 7u);
  const json& end = a[4];
  EXPECT_TRUE(end["result"]) << end;
  EXPECT_LE(end["fuel"].get<double>(), 0.0) << "the run ended by the tank, not by a crash";
  const double seconds = a[5]["frames"].get<double>() / 60.0;
  EXPECT_GE(seconds, 60.0);
  EXPECT_LE(seconds, 180.0);
  // The first level target lies within a fresh tank's reach and pays its bonus of 4500; the
  // coins picked up on the way add to that, but far less than the bonus itself.
  const int money = a[6]["value"].get<int>();
  EXPECT_GT(money, 4500);
  EXPECT_LT(money, 9000);
}

}  // namespace
