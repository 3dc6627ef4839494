// Every sound effect is heard where the game plays it, and the sound switch silences each one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Play.h"

namespace {

// One row of the table: a single test case is run from it twice, with sound on and with sound off.
// `before` is added ahead of `launch` and `steps` after it.
struct Effect {
  const char* name;
  const char* clip;
  std::vector<std::string> before;  ///< preferences, before launch
  std::vector<std::string> steps;   ///< what the player does; the clip is listened for last
};

// Buying the part in the garage's part row at `slot`: 1 the turbo, 3 the nitro.
std::vector<std::string> BuyPart(int slot) {
  // The row is walked one slot at a time with a wait after each tap: slot 3 taps Select(1),
  // Select(2), Select(3). Slot 0 would skip the loop and buy whatever is in view.
  std::vector<std::string> s = {"tap PushCar.OpenCar(0)", "wait 1.5", "tap Garage.ShowScroll(3)",
                                "wait 1.2"};
  for (int i = 1; i <= slot; ++i) {
    s.push_back("tap GarageScrolling.Select(" + std::to_string(i) + ")");
    s.push_back("wait 1.2");
  }
  // The garage is closed last because callers go on with `Menu.StartMainGame`.
  for (const char* step : {"tap Garage.OpenUnlock(true)", "wait 0.3", "tap Garage.UnlockPart",
                           "wait 0.3", "tap Garage.CloseGarage", "wait 1.5"})
    s.push_back(step);
  return s;
}

// `a` is taken by value, so a shared list passed in stays as it was.
std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// `kRich` and `kDrive` must stay above `kEffects`, which copies them while the file's globals are
// initialised in order.
const std::vector<std::string> kRich = {"set TotalMoney 100000", "set TotalGems 5000",
                                        "set Garage0 1"};
const std::vector<std::string> kDrive = {"tap Menu.StartMainGame", "wait 4", "events", "drive 900"};

// Coin, Gem and Canister make the same drive and differ only in the clip listened for.
const Effect kEffects[] = {
    {"Click", "sound/click.ogg", {}, {"events", "tap Menu.SelectMenu(2)"}},
    {"Purchase",
     "sound/purchase.ogg",
     {"set TotalMoney 100000"},
     {"wait 1.5", "drag 640 380 70 380 1.2", "wait 1.5", "tap PushCar.OpenCar(1)", "wait 0.5",
      "events", "tap Menu.BuyCar"}},
    {"Refusal",
     "sound/refuse.ogg",
     {"set TotalMoney 0"},
     {"tap Menu.SelectMenu(4)", "wait 1", "tap Menu.UpgradeCar(0)", "wait 1", "events",
      "tap Upgrade.UpgradeDone"}},
    {"PartFitted", "sound/part.ogg", kRich,
     Then(
         {"tap PushCar.OpenCar(0)", "wait 1.5", "tap Garage.ShowScroll(3)", "wait 1.2",
          "tap Garage.OpenUnlock(true)", "wait 0.3", "tap Garage.UnlockPart", "wait 0.3", "events"},
         {"tap Garage.SetPart"})},
    {"Coin", "sound/coin.ogg", {}, kDrive},
    {"Gem", "sound/gem.ogg", {}, kDrive},
    {"Canister", "sound/canister.ogg", {}, kDrive},
    {"Nitro", "sound/nitro.ogg", kRich,
     Then(BuyPart(3), {"tap Menu.StartMainGame", "wait 4", "events", "press CarManager.TurboDown",
                       "drive 200", "release CarManager.TurboDown"})},
    // The turbo fires when a fuel can fills the tank.
    {"Turbo", "sound/turbo.ogg", kRich, Then(BuyPart(1), kDrive)},
};

// Matches the whole path, and an empty list gives false. `events` must hold a "sounds" key, as
// indexing a const json by a missing key is undefined.
bool Heard(const nlohmann::json& events, const std::string& clip) {
  for (const auto& s : events["sounds"])
    if (s == clip) return true;
  return false;
}

class EffectHeard : public ::testing::TestWithParam<Effect> {};

TEST_P(EffectHeard, ItIsPlayedWithSoundOnAndNotWithSoundOff) {
  const Effect& e = GetParam();
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn ? "sound on" : "sound off");
    // Declared inside the loop, so each pass has its own profile and script.
    play::Profile p;
    play::Script s;
    for (const std::string& pref : e.before) s.Add(pref);
    if (!soundOn) s.Add("set Sound 0");
    s.Add("launch");
    std::vector<size_t> steps;
    for (const std::string& step : e.steps) steps.push_back(s.Add(step));
    const size_t heard = s.Add("events");
    const auto a = play::Run(p.Dir(), s.Text());
    // `heard` is the last index added, so this one check covers every index in `steps` too.
    ASSERT_GT(a.size(), heard);
    // Checked with sound off as well: silence proves nothing if a step failed.
    for (size_t i : steps) EXPECT_TRUE(a[i]["ok"]) << a[i];
    // Only this last answer is searched; an `events` among the steps is just checked for ok.
    EXPECT_EQ(Heard(a[heard], e.clip), soundOn) << a[heard];
  }
}

INSTANTIATE_TEST_SUITE_P(AllEffects, EffectHeard, ::testing::ValuesIn(kEffects),
                         [](const ::testing::TestParamInfo<Effect>& param) {
                           // gtest needs these names unique and made of letters, digits or
                           // underscores.
                           return std::string(param.param.name);
                         });

}  // namespace
