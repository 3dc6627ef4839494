/*
 * Checks how energy is spent, refilled and stored, by running engine frames against a device clock
 * that stands still. Countdowns therefore advance only with the frames of `Seconds`, while time
 * away is made by storing an earlier moment in the profile before `Start`. Each test reads the
 * result both from the component and from the profile keys.
 */
#include "Scripts/Trials/Fuel.h"

#include <gtest/gtest.h>

#include "Scripts/Profile/Keys.h"
#include "platform/scene/Engine.h"
#include "platform/services/Device.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Text.h"

namespace prefs = engine::prefs;

namespace {

constexpr int64_t kNow = 1'800'000'000;

/// The energy of a game started at `kNow`, with a bar of 5 that refills a unit each 600 s.
class FuelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    prefs::OpenInMemory();
    engine::Device::Get().unixSeconds = [this] { return now; };
    engine::Engine::Get().RegisterScene(0, [](engine::Scene&) {});
    engine::Engine::Get().Start(0);
  }
  void TearDown() override {
    engine::Engine::Reset();
    // The lambda holds the fixture, so it has to be dropped before the fixture goes.
    engine::Device::Get().unixSeconds = nullptr;
  }
  Fuel& Start() {
    engine::Scene& s = *engine::Engine::Get().CurrentScene();
    engine::Object& o = s.Create("Fuel");
    Fuel& f = o.Add<Fuel>();
    // The bar and the period have to be set before the first frame, which `Seconds(0.0)` runs.
    f.maxFuel = 5;
    f.startTimer = 600;
    f.fuelCountText = s.Create("Count").Add<engine::ui::Text>();
    f.fuelTimerText = s.Create("Timer").Add<engine::ui::Text>();
    Seconds(0.0);
    return f;
  }
  /// Frames of game time, a sixtieth of a second each.
  void Seconds(double t) {
    // The bound is inclusive, so one frame more than asked is run: 0 s gives one frame and 300 s
    // gives 18001.
    for (int i = 0; i <= static_cast<int>(t * 60.0); ++i) engine::Engine::Get().Frame(1.0 / 60.0);
  }
  int64_t now = kNow;
};

TEST_F(FuelTest, AFreshProfileStartsFullWithNoCountdown) {
  Fuel& f = Start();
  EXPECT_EQ(f.currentFuel, 5);
  EXPECT_EQ(prefs::GetInt(keys::kFuelCount), 5);
  EXPECT_FALSE(f.isCons);
  EXPECT_FALSE(f.fuelTimerText->object().activeSelf());
  EXPECT_EQ(f.fuelCountText->String(), "5");
}

TEST_F(FuelTest, TimeAwayIsCreditedAtTheNextStart) {
  struct Case {
    int64_t away;  ///< seconds since the running unit's countdown began
    int units;
    float left;      ///< seconds of the countdown
    int64_t stored;  ///< "FuelTime" afterwards
  };
  // In the last case 100000 s would bring 166 units, but the bar stops at 5.
  const Case cases[] = {
      {1500, 4, 300.0f, kNow - 300},  // two units came back, the third is half way
      {100, 2, 500.0f, kNow - 100},   // none yet; the stored moment stands
      {-50, 2, 600.0f, kNow + 50},    // a clock set back waits a whole period
      {100000, 5, 600.0f, kNow},      // full: no countdown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    engine::Engine::Reset();
    // Every case needs an empty profile and a new scene, and the two stored values must be in
    // place before Start reads them.
    SetUp();
    prefs::SetInt(keys::kFuelCount, 2);
    prefs::SetInt(keys::kFuelTime, static_cast<int>(kNow - c.away));
    Fuel& f = Start();
    EXPECT_EQ(f.currentFuel, c.units);
    EXPECT_EQ(prefs::GetInt(keys::kFuelCount), c.units);
    // Start has already run a frame, so the countdown may be a sixtieth of a second short.
    EXPECT_NEAR(f.curTimer, c.left, 0.1f);
    if (c.units < 5) {
      EXPECT_EQ(prefs::GetInt(keys::kFuelTime), c.stored);
    }
    EXPECT_EQ(f.isCons, c.units < 5);
  }
}

TEST_F(FuelTest, ARunFromFullStartsTheCountdownAndTheUnitComesBack) {
  Fuel& f = Start();
  f.StartGame(1);
  EXPECT_EQ(f.currentFuel, 4);
  EXPECT_EQ(prefs::GetInt(keys::kFuelCount), 4);
  EXPECT_EQ(prefs::GetInt(keys::kFuelTime), kNow);
  EXPECT_TRUE(f.isCons);
  Seconds(300.0);
  EXPECT_EQ(f.fuelTimerText->String(), "05:00");
  EXPECT_EQ(f.currentFuel, 4);
  // Together with the 300 s before, this passes the 600 s period, so exactly one unit returns.
  Seconds(301.0);
  EXPECT_EQ(f.currentFuel, 5);
  EXPECT_FALSE(f.isCons);
  EXPECT_FALSE(f.fuelTimerText->object().activeSelf());
  Seconds(700.0);
  EXPECT_EQ(f.currentFuel, 5) << "the refill stops at a full bar";
}

TEST_F(FuelTest, TheAdFillsUpToTheBarAndTheCountdownGoesOnBelowIt) {
  Fuel& f = Start();
  f.StartGame(1);
  f.GetFuel();
  EXPECT_EQ(f.currentFuel, 5);
  EXPECT_FALSE(f.isCons);
  f.maxFuel = 100;
  // Five less four leaves 1, and the ad brings it to 31, so it is worth 30 units. With the bar at
  // 5 the same ad stopped at the bar.
  f.StartGame(4);
  f.GetFuel();
  EXPECT_EQ(f.currentFuel, 31);
  EXPECT_TRUE(f.isCons);
  EXPECT_EQ(prefs::GetInt(keys::kFuelCount), 31);
}

TEST(FuelCountdown, ShowsMinutesAndSecondsAndLeavesHoursOut) {
  EXPECT_EQ(Fuel::Countdown(300.0f), "05:00");
  EXPECT_EQ(Fuel::Countdown(59.996f), "01:00");
  EXPECT_EQ(Fuel::Countdown(3725.0f), "02:05");
  EXPECT_EQ(Fuel::Countdown(-1.0f), "00:00");
}

}  // namespace
