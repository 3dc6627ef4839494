// The garage, by taps: a garage opened for gems, one look of each category bought, the driver
// switched, a part bought, levelled, taken off and refitted, and all of it kept for a run.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Play.h"

namespace {

/// Glides the row one slot at a time up to slot `to`, each slot tapped once it is in view.
void StepTo(play::Script& s, int to) {
  for (int i = 1; i <= to; ++i) {
    s.Add("tap GarageScrolling.Select(" + std::to_string(i) + ")");
    s.Add("wait 1.2");
  }
}

/// The answers of `look` for each named piece under `prefix`, in order.
using Looks = std::vector<size_t>;
Looks AddLooks(play::Script& s, const std::string& prefix, const std::vector<std::string>& names) {
  Looks out;
  for (const std::string& name : names) {
    std::string path = prefix + name;
    if (name.empty()) path.pop_back();  // the object itself
    out.push_back(s.Add("look " + path));
  }
  return out;
}

std::string TextOf(const nlohmann::json& answer, const std::string& name) {
  for (const auto& t : answer["texts"])
    if (t["name"] == name) return t["text"];
  return {};
}

TEST(GaragePlay, EveryCategoryIsBoughtByTapsAndTheCarKeepsItForARun) {
  play::Profile p;
  play::Script s;
  s.Add("set TotalGems 3000");
  s.Add("set TotalMoney 100000");
  s.Add("launch");
  s.Add("tap PushCar.OpenCar(0)");
  s.Add("wait 0.5");
  const size_t locked = s.Add("shown garageLockWin");
  s.Add("tap Garage.UnlockGarage(false)");
  s.Add("wait 0.5");
  const size_t unlocked = s.Add("get Garage0");
  s.Add("tap PushCar.OpenCar(0)");
  s.Add("wait 1.5");
  const size_t open = s.Add("shown garageWin");
  // The paint row comes first.
  StepTo(s, 1);
  s.Add("tap Garage.UnlockColor");
  const size_t paint = s.Add("get CarBody0");
  s.Add("tap Garage.ShowScroll(1)");
  s.Add("wait 1.2");
  StepTo(s, 2);
  s.Add("tap Garage.UnlockColor");
  const size_t wheel = s.Add("get Wheel0");
  // The nitro: bought, levelled, taken off and fitted again.
  s.Add("tap Garage.ShowScroll(3)");
  s.Add("wait 1.2");
  StepTo(s, 3);
  s.Add("tap Garage.OpenUnlock(true)");
  s.Add("wait 0.3");
  s.Add("tap Garage.UnlockPart");
  s.Add("wait 0.3");
  s.Add("tap Garage.LevelUp");
  s.Add("wait 0.3");
  const size_t levelled = s.Add("texts");
  s.Add("tap Garage.SetPart");
  const size_t removed = s.Add("texts");
  s.Add("tap Garage.SetPart");
  const size_t refitted = s.Add("texts");
  s.Add("tap Garage.ShowDriver(true)");
  s.Add("wait 1.2");
  StepTo(s, 1);
  s.Add("tap Garage.UnlockColor");
  const size_t hat = s.Add("get Hat");
  s.Add("tap Garage.ShowScroll(5)");
  s.Add("wait 1.2");
  StepTo(s, 1);
  s.Add("tap Garage.UnlockColor");
  const size_t head = s.Add("get HeadMale");
  s.Add("tap Garage.ShowScroll(6)");
  s.Add("wait 1.2");
  StepTo(s, 2);
  s.Add("tap Garage.UnlockColor");
  const size_t body = s.Add("get BodyMale");
  s.Add("tap Garage.ShowScroll(7)");
  s.Add("wait 0.3");
  const size_t gender = s.Add("get Gender");
  s.Add("tap Garage.CloseGarage");
  s.Add("wait 1");
  const size_t closed = s.Add("shown garageWin");
  // The car's card wears what was chosen once the garage is closed.
  const Looks card =
      AddLooks(s, "Car0/Car/", {"Body", "RearWheel", "Hat", "Head", "DriverBody", "Hand"});
  const size_t gems = s.Add("get TotalGems");
  const size_t coins = s.Add("get TotalMoney");
  auto a = play::Run(p.Dir(), s.Text());
  ASSERT_GT(a.size(), coins) << (a.empty() ? "" : a.back().dump());
  for (const auto& answer : a) EXPECT_TRUE(answer["ok"]) << answer;
  EXPECT_TRUE(a[locked]["shown"]);
  EXPECT_EQ(a[unlocked]["value"], 1);
  EXPECT_TRUE(a[open]["shown"]);
  EXPECT_EQ(a[paint]["value"], 1);
  EXPECT_EQ(a[wheel]["value"], 2);
  EXPECT_EQ(TextOf(a[levelled], "levelButText"), "LEVEL 2");
  EXPECT_EQ(TextOf(a[removed], "levelButText"), "LEVEL 2");
  EXPECT_EQ(TextOf(a[refitted], "levelButText"), "LEVEL 2");
  EXPECT_EQ(a[hat]["value"], 1);
  EXPECT_EQ(a[head]["value"], 1);
  EXPECT_EQ(a[body]["value"], 2);
  EXPECT_EQ(a[gender]["value"], 1);
  EXPECT_FALSE(a[closed]["shown"]);
  // The garage 250, paint 50, wheel 50, nitro 100, hat 25, head 50, body 50.
  EXPECT_EQ(a[gems]["value"], 3000 - 250 - 50 - 50 - 100 - 25 - 50 - 50);
  EXPECT_EQ(a[coins]["value"], 100000 - 800);

  // After a relaunch the run's car carries the nitro and no part that was not bought.
  play::Script again;
  again.Add("launch");
  again.Add("tap Menu.StartMainGame");
  again.Add("wait 4");
  const size_t nitro = again.Add("shown Nitro");
  const size_t magnet = again.Add("shown Magnet");
  const size_t wheels = again.Add("shown ExtraWheels");
  // The car on the road wears the same paint, wheels and driver as its card.
  const Looks road =
      AddLooks(again, "Car0/",
               {"", "RearWheel", "Driver/Head/Hat", "Driver/Head", "Driver/Body", "Driver/Hand"});
  // The nitro alone pushes the car off from rest, and roars while held.
  const size_t still = again.Add("run");
  again.Add("events");
  again.Add("press CarManager.TurboDown");
  again.Add("wait 1");
  const size_t roar = again.Add("events");
  again.Add("release CarManager.TurboDown");
  const size_t pushed = again.Add("run");
  const size_t run = again.Add("drive 40");
  auto b = play::Run(p.Dir(), again.Text());
  ASSERT_GT(b.size(), run);
  for (const auto& answer : b) EXPECT_TRUE(answer["ok"]) << answer;
  EXPECT_TRUE(b[nitro]["shown"]) << b[nitro];
  EXPECT_FALSE(b[magnet]["shown"]) << b[magnet];
  EXPECT_FALSE(b[wheels]["shown"]) << b[wheels];
  EXPECT_EQ(b[run]["carID"], 0);

  // Paint 1 of the starter is blue, wheel 2 has gold rims; the driver is a woman now, in the
  // first head and body of her own and the hat bought for him.
  const std::string blue = "#4f8fe0", gold = "#ffc93c";
  EXPECT_NE(a[card[0]]["style"].get<std::string>().find(blue), std::string::npos) << a[card[0]];
  EXPECT_NE(a[card[1]]["style"].get<std::string>().find(gold), std::string::npos) << a[card[1]];
  EXPECT_EQ(a[card[2]]["picture"], "art/driver/hat1.svg");
  EXPECT_EQ(a[card[3]]["picture"], "art/driver/head_f0.svg");
  EXPECT_EQ(a[card[4]]["picture"], "art/driver/body_f0.svg");
  EXPECT_FALSE(a[card[4]]["style"].get<std::string>().empty()) << "the body wears the head's skin";
  for (size_t i = 0; i < card.size(); ++i) {
    SCOPED_TRACE(b[road[i]].dump());
    EXPECT_TRUE(b[road[i]]["shown"]);
    EXPECT_EQ(b[road[i]]["style"], a[card[i]]["style"]);
    // The card's wheel is the car's own wheel picture, recoloured alike.
    EXPECT_EQ(b[road[i]]["picture"], i == 0 ? "art/cars/car0/body.svg" : a[card[i]]["picture"]);
  }
  const auto sounds = b[roar]["sounds"];
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sound/nitro.ogg"), sounds.end()) << b[roar];
  EXPECT_GT(b[pushed]["x"].get<double>(), b[still]["x"].get<double>() + 1.0) << b[pushed];
}

TEST(GaragePlay, TooFewGemsOrCoinsChangeNothing) {
  play::Profile p;
  play::Script s;
  s.Add("set TotalGems 60");
  s.Add("set TotalMoney 10");
  s.Add("set Garage0 1");
  s.Add("launch");
  s.Add("tap PushCar.OpenCar(0)");
  s.Add("wait 1.5");
  StepTo(s, 1);
  s.Add("tap Garage.UnlockColor");  // paint 1 costs 50: bought
  s.Add("tap Garage.ShowScroll(1)");
  s.Add("wait 1.2");
  StepTo(s, 1);
  s.Add("tap Garage.UnlockColor");  // wheel 1 costs 50, 10 gems left
  const size_t wheel = s.Add("get Wheel0");
  const size_t buyShown = s.Add("shown unlockColorBut");
  s.Add("tap Garage.ShowScroll(3)");
  s.Add("wait 1.2");
  s.Add("tap Garage.OpenUnlock(true)");
  s.Add("wait 0.3");
  s.Add("tap Garage.UnlockPart");  // the magnet costs 60
  s.Add("wait 0.3");
  const size_t window = s.Add("shown lockWin");
  const size_t gems = s.Add("get TotalGems");
  auto a = play::Run(p.Dir(), s.Text());
  ASSERT_GT(a.size(), gems);
  EXPECT_EQ(a[wheel]["value"], 0);
  EXPECT_TRUE(a[buyShown]["shown"]);
  EXPECT_TRUE(a[window]["shown"]);
  EXPECT_EQ(a[gems]["value"], 10);

  // A fitted part with too few coins keeps its level.
  play::Profile q;
  play::Script t;
  t.Add("set TotalGems 60");
  t.Add("set TotalMoney 10");
  t.Add("set Garage0 1");
  t.Add("launch");
  t.Add("tap PushCar.OpenCar(0)");
  t.Add("wait 1.5");
  t.Add("tap Garage.ShowScroll(3)");
  t.Add("wait 1.2");
  t.Add("tap Garage.OpenUnlock(true)");
  t.Add("wait 0.3");
  t.Add("tap Garage.UnlockPart");
  t.Add("wait 0.3");
  t.Add("tap Garage.LevelUp");
  const size_t level = t.Add("texts");
  const size_t money = t.Add("get TotalMoney");
  const size_t left = t.Add("get TotalGems");
  auto b = play::Run(q.Dir(), t.Text());
  ASSERT_GT(b.size(), left);
  EXPECT_EQ(TextOf(b[level], "levelButText"), "LEVEL 1");
  EXPECT_EQ(b[money]["value"], 10);
  EXPECT_EQ(b[left]["value"], 0);
}

// The extra wheels roll on the road alone: the starter that climbs the meadow's round bale on
// its own wheels does so with them fitted too, rather than stopping on its belly.
TEST(GaragePlay, FittedExtraWheelsNeverHoldTheStarterOnAPropInTheWay) {
  play::Profile p;
  play::Script s;
  s.Add("set TotalGems 3000");
  s.Add("set Garage0 1");
  s.Add("launch");
  s.Add("tap PushCar.OpenCar(0)");
  s.Add("wait 1.5");
  s.Add("tap Garage.ShowScroll(3)");
  s.Add("wait 1.2");
  StepTo(s, 6);
  s.Add("tap Garage.OpenUnlock(true)");
  s.Add("wait 0.3");
  s.Add("tap Garage.UnlockPart");
  s.Add("wait 0.3");
  s.Add("tap Garage.CloseGarage");
  s.Add("wait 1");
  s.Add("tap Menu.StartMainGame");
  s.Add("wait 4");
  const size_t fitted = s.Add("shown ExtraWheels");
  const size_t run = s.Add("drive 1000");
  auto a = play::Run(p.Dir(), s.Text());
  ASSERT_GT(a.size(), run);
  EXPECT_TRUE(a[fitted]["shown"]) << a[fitted];
  EXPECT_TRUE(a[run]["ok"]) << a[run];
  EXPECT_GE(a[run]["x"].get<double>(), 1000.0) << a[run];
}

class GarageIn : public ::testing::TestWithParam<int> {};

TEST_P(GarageIn, TheGarageAndItsWindowsFitWithAllTheirGlyphs) {
  play::Profile p;
  play::Script s;
  s.Add("set Language " + std::to_string(GetParam()));
  s.Add("set TotalGems 9000");
  s.Add("launch");
  s.Add("tap PushCar.OpenCar(0)");
  s.Add("wait 0.5");
  std::vector<size_t> screens{s.Add("texts")};
  s.Add("tap Garage.UnlockGarage(false)");
  s.Add("wait 0.3");
  s.Add("tap PushCar.OpenCar(0)");
  s.Add("wait 1.5");
  StepTo(s, 1);
  screens.push_back(s.Add("texts"));
  s.Add("tap Garage.ShowScroll(3)");
  s.Add("wait 1.2");
  for (int part = 0; part < 7; ++part) {
    if (part > 0) {
      s.Add("tap GarageScrolling.Select(" + std::to_string(part) + ")");
      s.Add("wait 1.2");
    }
    s.Add("tap Garage.OpenUnlock(true)");
    s.Add("wait 0.4");
    screens.push_back(s.Add("texts"));
    s.Add("tap Garage.UnlockPart");
    s.Add("wait 0.4");
    screens.push_back(s.Add("texts"));
  }
  s.Add("tap Garage.ShowDriver(true)");
  s.Add("wait 1.2");
  screens.push_back(s.Add("texts"));
  auto a = play::Run(p.Dir(), s.Text());
  ASSERT_GT(a.size(), screens.back());
  for (const auto& answer : a) EXPECT_TRUE(answer["ok"]) << answer;
  for (size_t i : screens)
    for (const auto& t : a[i]["texts"]) {
      EXPECT_TRUE(t["fits"]) << t;
      EXPECT_EQ(t["missingGlyphs"], 0) << t;
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, GarageIn, ::testing::Range(0, 16));

}  // namespace
