// A new player's first quarter of an hour on the meadow: a handful of runs, the upgrades they
// pay for bought on the tuning tab, and then a flip and a back flip over the big drop.

#include <cmath>
#include <string>
#include <vector>

#include "Play.h"

namespace {

using nlohmann::json;

constexpr int kFirstRuns = 5;         // about a quarter of an hour of play
constexpr double kBeforeDrop = 1045;  // metres: on the level road before the drop's run-up
constexpr int kRotateSlot = 1, kMotorSlot = 0, kFuelSlot = 3;  // the starter's tuning slots

/// One way over the drop: the pedal pressed anew once the car has left the lip, and the
/// task counter that counts it.
struct Flip {
  const char* name;
  const char* pedal;
  const char* counter;
};
constexpr Flip kFlips[] = {
    {"flip", "CarManager.BrakeDown", "Task4"},     // the brake turns the nose down
    {"back flip", "CarManager.GasDown", "Task2"},  // the gas lifts it
};

int Value(const json& answer) { return answer["value"].is_null() ? 0 : answer["value"].get<int>(); }

TEST(Meadow, TheFirstRunsPayForTheUpgradesThatTurnAFlipAndABackFlipOverTheDrop) {
  play::Profile p;
  play::Script s;
  s.Add("launch");
  // Each run as the autopilot drives it, to the end of the tank, then back to the menu.
  for (int run = 0; run < kFirstRuns; ++run) {
    s.Add("tap Menu.StartMainGame");
    s.Add("wait 4");
    s.Add("drive 20000");
    s.Add("wait 3");
    s.Add("tap GameManager.ExitGame()");
    s.Add("wait 3");
    s.Add("tap HouseAd.Close");  // a card between runs, when one comes up
    s.Add("wait 1");
  }
  const size_t earned = s.Add("get TotalMoney");
  // What a player who wants to flip buys with it: three levels of air rotation, one of the
  // engine and one of the tank.
  s.Add("tap Menu.SelectMenu(4)");
  s.Add("wait 1");
  std::vector<size_t> bought;
  for (int slot : {kRotateSlot, kRotateSlot, kRotateSlot, kMotorSlot, kFuelSlot}) {
    s.Add("tap Menu.UpgradeCar(" + std::to_string(slot) + ")");
    s.Add("wait 1");
    bought.push_back(s.Add("tap Upgrade.UpgradeDone"));
    s.Add("wait 1");
  }
  const size_t levels = s.Add("get Data");
  const size_t left = s.Add("get TotalMoney");

  struct Try {
    size_t counterBefore, walletBefore, takeOff, landing, after, counterAfter, walletAfter;
  };
  std::vector<Try> tries;
  for (const Flip& f : kFlips) {
    Try t{};
    s.Add("tap Menu.StartMainGame");
    s.Add("wait 4");
    s.Add("drive " + std::to_string(kBeforeDrop));
    t.counterBefore = s.Add(std::string("get ") + f.counter);
    t.walletBefore = s.Add("get TotalMoney");
    // Full gas up the run-up; off the lip, the pedal pressed anew turns the car, held until a
    // wheel is down again; then the gas drives on out of the hollow.
    s.Add("press CarManager.GasDown");
    t.takeOff = s.Add("until air 20");
    s.Add("release CarManager.GasDown");
    s.Add(std::string("press ") + f.pedal);
    t.landing = s.Add("until ground 6");
    s.Add(std::string("release ") + f.pedal);
    s.Add("wait 0.5");
    s.Add("press CarManager.GasDown");
    s.Add("wait 3");
    t.after = s.Add("run");
    s.Add("release CarManager.GasDown");
    t.counterAfter = s.Add(std::string("get ") + f.counter);
    t.walletAfter = s.Add("get TotalMoney");
    s.Add("tap GameManager.OpenMenu(true)");
    s.Add("tap GameManager.ExitGame()");
    s.Add("wait 3");
    s.Add("tap HouseAd.Close");
    tries.push_back(t);
  }
  const size_t last = s.Add("run");

  auto a = play::Run(p.Dir(), s.Text());
  ASSERT_EQ(a.size(), last + 1) << a.back();

  // The runs paid for every level bought, and each purchase went through.
  for (size_t b : bought) EXPECT_TRUE(a[b]["ok"]) << a[b];
  ASSERT_TRUE(a[levels]["value"].is_string()) << a[levels];
  const json data = json::parse(a[levels]["value"].get<std::string>());
  EXPECT_EQ(data["upRotate"][0], 4);
  EXPECT_EQ(data["upMotor"][0], 2);
  EXPECT_EQ(data["upFuel"][0], 2);
  EXPECT_GE(Value(a[left]), 0);
  EXPECT_LT(Value(a[left]), Value(a[earned]));

  for (size_t i = 0; i < tries.size(); ++i) {
    const Flip& f = kFlips[i];
    const Try& t = tries[i];
    ASSERT_TRUE(a[t.takeOff]["ok"]) << f.name << ": " << a[t.takeOff];
    EXPECT_GT(a[t.takeOff]["x"].get<double>(), kBeforeDrop) << f.name;
    ASSERT_TRUE(a[t.landing]["ok"]) << f.name << ": " << a[t.landing];
    // Counted once, paid, and landed: the run goes on with the car on its wheels, driving
    // up out of the hollow.
    EXPECT_EQ(Value(a[t.counterAfter]), Value(a[t.counterBefore]) + 1) << f.name;
    EXPECT_GE(Value(a[t.walletAfter]), Value(a[t.walletBefore]) + 200) << f.name;
    const json& after = a[t.after];
    EXPECT_FALSE(after["result"]) << f.name << ": " << after;
    EXPECT_LT(std::abs(after["angle"].get<double>()), 45.0) << f.name << ": " << after;
    EXPECT_GT(after["x"].get<double>(), a[t.landing]["x"].get<double>() + 5.0) << f.name;
  }
}

}  // namespace
