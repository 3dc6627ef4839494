// Every car and every stage as a player meets them: the autopilot takes each of the 32 cars
// 300 m over the meadow as bought, at level 1, and takes it there in less game time when its
// four slots are tuned to the top; and a fully tuned car goes 1000 m down every one of the 15
// stages.

#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Play.h"

namespace {

using nlohmann::json;

constexpr int kCars = 32;
constexpr int kStages = 15;
constexpr int kFps = 60;  // the tool's default frame rate: game seconds are frames / 60
constexpr const char* kSlots[] = {"upMotor",        "upSuspension", "upTire",      "upWD",
                                  "upRotate",       "upStability",  "upDownForce", "upBigTire",
                                  "upTransmission", "upFuel"};

using Levels = std::map<std::string, int>;

/// The top of each of a car's four slots, read from the game's upgrade table, so that a
/// longer or shorter ladder there is what the test tunes to.
Levels TopOf(int car) {
  std::ifstream in(std::string(TR_SOURCE_DIR) + "/assets/upgrades.json");
  const json table = json::parse(in, nullptr, false);
  Levels top;
  if (!table.is_object()) return top;
  for (const json& c : table["cars"])
    if (c["car"] == car)
      for (const json& slot : c["slots"])
        top[kSlots[slot["kind"].get<int>()]] = slot["levels"].get<int>();
  return top;
}

/// The stored tuning record: every car at level 1 but `car`'s slots named in `levels`.
std::string Tuning(int car, const Levels& levels) {
  json data;
  for (const char* slot : kSlots) {
    std::vector<int> all(kCars, 1);
    if (auto it = levels.find(slot); it != levels.end()) all[static_cast<size_t>(car)] = it->second;
    data[slot] = all;
  }
  return json(data.dump()).dump();  // the record is kept as a string
}

struct Outcome {
  json start;            ///< the run as it began
  json driven;           ///< the autopilot's answer
  double seconds = 0.0;  ///< game time the drive took
};

/// One run in a fresh profile that owns `car` and `stage`: the autopilot drives to `metres`.
Outcome Drive(int car, int stage, const Levels& levels, double metres) {
  play::Profile p;
  play::Script s;
  if (car != 0) {
    s.Add("set BCar" + std::to_string(car) + " 1");
    s.Add("set Car " + std::to_string(car));
  }
  if (stage != 0) {
    s.Add("set BStage" + std::to_string(stage) + " 1");
    s.Add("set Stage " + std::to_string(stage));
  }
  if (!levels.empty()) s.Add("set Data " + Tuning(car, levels));
  s.Add("launch");
  s.Add("tap Menu.StartMainGame");
  s.Add("wait 4");
  const size_t start = s.Add("run");
  s.Add("stats");  // from here the frame count is the drive's alone
  const size_t driven = s.Add("drive " + std::to_string(metres));
  const size_t frames = s.Add("stats");
  auto a = play::Run(p.Dir(), s.Text(), "--fps " + std::to_string(kFps));
  Outcome o;
  if (a.size() != frames + 1) {
    o.driven = a.empty() ? json{{"ok", false}} : a.back();
    return o;
  }
  o.start = a[start];
  o.driven = a[driven];
  o.seconds = a[frames]["frames"].get<double>() / kFps;
  return o;
}

/// The run reached `metres` on the right car and stage, still going, with no result up.
void ExpectArrived(const Outcome& o, int car, int stage, double metres, const std::string& how) {
  ASSERT_TRUE(o.start.is_object()) << how << ": " << o.driven;
  EXPECT_EQ(o.start["mode"], "distance") << how;
  EXPECT_EQ(o.start["carID"], car) << how;
  EXPECT_EQ(o.start["stageID"], stage) << how;
  EXPECT_TRUE(o.driven["ok"]) << how << ": " << o.driven;
  EXPECT_FALSE(o.driven["result"]) << how << ": the run ended: " << o.driven;
  EXPECT_GE(o.driven.value("x", 0.0), metres) << how << ": " << o.driven;
}

class EveryCar : public ::testing::TestWithParam<int> {};

TEST_P(EveryCar, GoesThreeHundredMetresOnTheMeadowAndGetsThereSoonerFullyTuned) {
  const int car = GetParam();
  const Levels top = TopOf(car);
  ASSERT_EQ(top.size(), 4u) << "car " << car << " has four slots in the upgrade table";
  constexpr double kMetres = 300;
  const Outcome bought = Drive(car, 0, {}, kMetres);
  const Outcome tuned = Drive(car, 0, top, kMetres);
  ExpectArrived(bought, car, 0, kMetres, "at level 1");
  ExpectArrived(tuned, car, 0, kMetres, "fully tuned");
  // Game time from the start line to 300 m: the tuned car must beat the one as bought.
  std::printf(
      "car %d: 300 m in %.1f s at level 1 (%.1f m/s there), %.1f s fully tuned (%.1f m/s)\n", car,
      bought.seconds, bought.driven.value("speed", 0.0), tuned.seconds,
      tuned.driven.value("speed", 0.0));
  EXPECT_GT(bought.seconds, 0.0);
  EXPECT_LT(tuned.seconds, bought.seconds)
      << "at level 1 " << bought.seconds << " s, tuned " << tuned.seconds << " s";
}

INSTANTIATE_TEST_SUITE_P(Cars, EveryCar, ::testing::Range(0, kCars),
                         [](const auto& car) { return "Car" + std::to_string(car.param); });

/// Each stage with the car that drives it: the starter, tuned to the top, so that what is
/// tested is the road and its set pieces rather than the pick of a car.
struct StageRun {
  int stage;
  int car;
};

void PrintTo(const StageRun& r, std::ostream* os) {
  *os << "stage " << r.stage << ", car " << r.car;
}

class EveryStage : public ::testing::TestWithParam<StageRun> {};

TEST_P(EveryStage, AFullyTunedCarGoesAThousandMetres) {
  const StageRun& r = GetParam();
  constexpr double kMetres = 1000;
  const Outcome o = Drive(r.car, r.stage, TopOf(r.car), kMetres);
  ExpectArrived(o, r.car, r.stage, kMetres, "stage " + std::to_string(r.stage));
}

std::vector<StageRun> Stages() {
  std::vector<StageRun> all;
  for (int stage = 0; stage < kStages; ++stage) all.push_back({stage, 0});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Stages, EveryStage, ::testing::ValuesIn(Stages()),
                         [](const auto& run) { return "Stage" + std::to_string(run.param.stage); });

}  // namespace
