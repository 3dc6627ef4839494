// Every screen a player can reach, visited by taps in every language: each text fits its box,
// has every glyph, and is set in its own script's face. A new window joins the tour as one more
// entry of the list of screens below.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Play.h"

namespace {

/// A screen of the tour: the steps that lead to it from the one before, an object that is
/// shown exactly while it is up, and the steps that lead on (often back out of it).
struct Screen {
  // Goes into the picture's file name and the failure trace, so it must be unique in the list and
  // usable in a file name.
  const char* name;
  // Run from whatever state the screen before left behind, since the whole tour is one launch. The
  // answer to each step must be ok.
  std::vector<std::string> go;
  // Asked for once the `go` steps are done. Several entries may share one object, as the garage
  // tabs all name garageWin, so for those it proves only that the window is still up.
  const char* shown;
  // Empty when the next screen is reached from this one: settings stays open under credits,
  // languages and the exit question, and the last of these closes it.
  std::vector<std::string> leave;
};

// The tour starts on a fresh profile with few coins, so that the buy windows also show their
// "coins missing" half, and gems enough to open the garage.
const std::vector<Screen>& Tour() {
  // Order matters: tabs, scroll positions and open windows carry over from one entry to the next.
  // stageBuyShort, for example, drags the stage carousel back and returns to tab 3 before the run
  // starts. A new entry must leave things as its successor expects them.
  static const std::vector<Screen> tour = {
      {"menu", {"wait 1.5"}, "menuScreen", {}},
      {"boosters",
       {"tap Menu.OpenBoosterWin(true)", "wait 1"},
       "boostWin",
       {"tap Menu.OpenBoosterWin(false)", "wait 1"}},
      {"settings", {"tap Menu.OpenSettings", "wait 1"}, "settingsWin", {}},
      {"credits", {"tap Settings.OpenCredits(true)", "wait 0.5"}, "creditPanel", {}},
      {"creditsScrolled",
       {"drag 640 520 640 200 0.6", "wait 1.5"},
       "creditPanel",
       {"tap Settings.OpenCredits(false)", "wait 0.5"}},
      {"languages",
       {"tap Settings.OpenLanguage(true)", "wait 0.5"},
       "languagePanel",
       {"tap Settings.OpenLanguage(false)", "wait 0.5"}},
      {"exitQuestion",
       {"tap Menu.OpenExit(true)", "wait 0.5"},
       "ExitQuestion",
       {"tap Menu.OpenExit(false)", "wait 0.5", "tap Menu.CloseSettings", "wait 1"}},
      {"awards",
       {"tap Menu.OpenAchievWin(true)", "wait 1"},
       "achievWin",
       {"tap Menu.OpenAchievWin(false)", "wait 1"}},
      {"leaders", {"tap Menu.OpenLeadersWin(true)", "wait 1"}, "leadersWin", {}},
      {"profile",
       {"tap Menu.CreateProfile(true)", "wait 1"},
       "profileWin",
       {"tap Menu.CreateProfile(false)", "wait 0.5", "tap Menu.OpenLeadersWin(false)", "wait 1"}},
      {"tuning", {"tap Menu.SelectMenu(4)", "wait 1"}, "upgradeWin", {}},
      {"upgrade", {"tap Menu.UpgradeCar(0)", "wait 1"}, "upWin", {"tap Menu.CloseUpWin", "wait 1"}},
      {"cars", {"tap Menu.SelectMenu(3)", "wait 1.5"}, "ScrollCarsWin", {}},
      {"garageLocked",
       {"tap PushCar.OpenCar(0)", "wait 1"},
       "garageLockWin",
       {"tap Garage.UnlockGarage(false)", "wait 1"}},
      {"garage", {"tap PushCar.OpenCar(0)", "wait 1.5"}, "garageWin", {}},
      {"garageWheels", {"tap Garage.ShowScroll(1)", "wait 1.2"}, "garageWin", {}},
      {"garageSpecialWheels", {"tap Garage.ShowScroll(2)", "wait 1.2"}, "garageWin", {}},
      {"garageParts", {"tap Garage.ShowScroll(3)", "wait 1.2"}, "garageWin", {}},
      {"garagePartWindow",
       {"tap Garage.OpenUnlock(true)", "wait 0.5"},
       "lockWin",
       {"tap Garage.OpenUnlock(false)", "wait 0.5"}},
      {"garageHats", {"tap Garage.ShowDriver(true)", "wait 1.2"}, "garageWin", {}},
      {"garageHeads", {"tap Garage.ShowScroll(5)", "wait 1.2"}, "garageWin", {}},
      {"garageBodies", {"tap Garage.ShowScroll(6)", "wait 1.2"}, "garageWin", {}},
      {"garageGender",
       {"tap Garage.ShowScroll(7)", "wait 1.2"},
       "garageWin",
       {"tap Garage.CloseGarage", "wait 1.5"}},
      {"carBuy",
       {"drag 640 380 70 380 1.2", "wait 1.5", "tap PushCar.OpenCar(1)", "wait 1"},
       "buyCarWin",
       {}},
      {"carBuyShort",
       {"tap Menu.BuyCar", "wait 0.5"},
       "buyCarWin",
       {"tap Menu.CloseCar", "wait 1", "drag 640 380 1210 380 1.2", "wait 1.5"}},
      {"stages", {"tap Menu.SelectMenu(2)", "wait 1.5"}, "ScrollStagesWin", {}},
      {"stageBuy",
       {"drag 900 380 330 380 1.2", "wait 1.5", "tap PushStage.OpenStage(2)", "wait 1"},
       "buyStageWin",
       {}},
      {"stageBuyShort",
       {"tap Menu.BuyStage", "wait 0.5"},
       "buyStageWin",
       {"tap Menu.CloseStage", "wait 1", "drag 640 380 1210 380 1.2", "wait 1.5",
        "tap Menu.SelectMenu(3)", "wait 1.5"}},
      {"run", {"tap Menu.StartMainGame", "wait 4", "drive 120"}, "gameObj", {}},
      {"pause",
       {"tap GameManager.OpenMenu(true)", "wait 0.5"},
       "pauseWin",
       {"tap GameManager.OpenMenu(false)", "wait 0.5"}},
      {"result",
       {"carry 3000", "press CarManager.GasDown", "wait 25", "release CarManager.GasDown",
        "wait 2"},
       "bonusWin",
       {}},
      {"resultWithoutBonus",
       {"tap GameManager.CloseBonusWin(false)", "wait 1"},
       "titleResult",
       {"tap GameManager.ExitGame()", "wait 3"}},
      {"trials", {"tap Menu.SelectMenu(1)", "wait 2.5"}, "ScrollTrialWin", {}},
      {"trialTimes",
       {"tap TrialComponent.ShowTimeRecord(0)", "wait 1"},
       "leadersWin",
       {"tap Menu.OpenLeadersWin(false)", "wait 1"}},
      {"trialRun", {"tap Menu.StartMainGame", "wait 3", "drive 60"}, "gameObj", {}},
      {"trialWon",
       {"drive 100000", "wait 1"},
       "trialResultWin/Window/WinInfo",
       {"tap GameManager.ExitGame()", "wait 3"}},
      // The second way out of a run brings up the card between runs; a player closes it.
      {"tasks",
       {"tap HouseAd.Close", "wait 1", "tap Menu.SelectMenu(3)", "wait 1.5",
        "tap Tasks.OpenTasks(true)", "wait 1.5"},
       "taskWin",
       {"tap Tasks.OpenTasks(false)", "wait 1"}},
      {"moreGames",
       {"tap Menu.OpenMoreGames(true)", "wait 1"},
       "moreGamesWin",
       {"tap Menu.OpenMoreGames(false)", "wait 1"}},
      {"story", {"tap Menu.ShowStory(true)", "wait 2"}, "storyWin", {}},
      {"dialogue", {"tap Scenario.StartDialog", "wait 4"}, "dialogWin", {}},
      // The first mission's four lines read, its road driven and its result.
      {"missionRun",
       {"tap Scenario.NextDialog", "tap Scenario.NextDialog", "tap Scenario.NextDialog",
        "tap Scenario.NextDialog", "wait 2", "drive 60"},
       "gameObj",
       {}},
      {"missionResult", {"drive 5000", "wait 1.5"}, "misFinish", {}},
  };
  return tour;
}

// The position is the value written to the Language setting and the test's parameter, so the order
// must follow the game's own numbering and the length must match the range at the end of the file.
const char* const kTags[] = {"en", "fr", "de", "pt", "ru", "es", "ar", "zh",
                             "id", "it", "hi", "ja", "ko", "pl", "th", "tr"};

// The languages whose pictures are kept for a look: one of each kind of script.
const std::set<std::string> kPictured = {"de", "ar", "hi", "th", "ja"};

/// The face a language's own script must be set in, and whether a text holds that script.
struct ScriptFace {
  // Compared with the language each text reports for itself, not with the language being toured.
  const char* tag;
  const char* face;
  // Both ends are inclusive, and a single character inside one of the ranges is enough.
  std::vector<std::pair<char32_t, char32_t>> ranges;
};
// Languages without an entry get no check of their face. Chinese and Japanese share the ideographs
// from 0x4e00 to 0x9fff, so there the tag decides which face is expected.
const ScriptFace kScriptFaces[] = {
    {"ar", "Noto Sans Arabic", {{0x0600, 0x06ff}}},
    {"hi", "Noto Sans Devanagari", {{0x0900, 0x097f}}},
    {"th", "Noto Sans Thai", {{0x0e00, 0x0e7f}}},
    {"zh", "Noto Sans CJK SC", {{0x4e00, 0x9fff}}},
    {"ja", "Noto Sans CJK JP", {{0x3040, 0x30ff}, {0x4e00, 0x9fff}}},
    {"ko", "Noto Sans CJK KR", {{0xac00, 0xd7af}}},
};

// Turns UTF-8 into code points so that they can be compared with the script ranges. It does not
// validate its input.
std::u32string Decode(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    // Where plain char is signed, bytes from 0x80 up would be negative and pass for ASCII in the
    // next line.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 2, 3 or 4 bytes. For E0 B8 81 n
    // is 3, the mask 0x0f leaves 0, and the two following bytes make 0x38 and then 0x0e01, a Thai
    // letter.
    char32_t v = n == 1 ? c : c & (0x3f >> (n - 1));
    // The bound on the size keeps a sequence cut off at the end of the string from being read past
    // it.
    for (int k = 1; k < n && i + k < s.size(); ++k) v = (v << 6) | (s[i + k] & 0x3f);
    out.push_back(v);
    i += n;
  }
  return out;
}

// False for an empty text or one of only digits and Latin letters, which may then be set in
// another face even in an Arabic or Thai game.
bool Holds(const std::string& text, const ScriptFace& script) {
  for (char32_t c : Decode(text))
    for (auto [lo, hi] : script.ranges)
      if (c >= lo && c <= hi) return true;
  return false;
}

class TourIn : public ::testing::TestWithParam<int> {};

// The whole tour is written as one script, noting the index of each answer, then played once, and
// only then are the answers checked by those indexes.
TEST_P(TourIn, EveryScreenShowsEveryTextWholeInItsOwnFace) {
  const std::string tag = kTags[GetParam()];
  const bool pictured = kPictured.count(tag) > 0;
  const std::filesystem::path pictures = std::filesystem::current_path() / "tour";
  if (pictured) std::filesystem::create_directories(pictures);

  play::Profile p;
  play::Script s;
  // Settings go in before the launch, so the game starts with them.
  s.Add("set Language " + std::to_string(GetParam()));
  s.Add("set TotalMoney 100");
  s.Add("set TotalGems 5000");
  s.Add("launch");
  struct Visit {
    // Answers of the `go` and `leave` steps alike.
    std::vector<size_t> steps;
    size_t shown = 0, texts = 0;
  };
  std::vector<Visit> visits;
  for (const Screen& screen : Tour()) {
    Visit v;
    for (const std::string& step : screen.go) v.steps.push_back(s.Add(step));
    // Both questions must stand between `go` and `leave`, while the screen is up.
    v.shown = s.Add(std::string("shown ") + screen.shown);
    v.texts = s.Add("texts");
    // The extra step shifts later answers, which does no harm because indexes come from Add and
    // are not computed.
    if (pictured) s.Add("shot " + (pictures / (tag + "-" + screen.name + ".png")).string());
    for (const std::string& step : screen.leave) v.steps.push_back(s.Add(step));
    visits.push_back(v);
  }
  const auto a = play::Run(p.Dir(), s.Text());
  // A script that stopped early would leave later indexes out of range, so the test ends here. The
  // last screen has no `leave` steps, which makes its texts the highest index read below.
  ASSERT_GT(a.size(), visits.back().texts);

  for (size_t i = 0; i < visits.size(); ++i) {
    const Visit& v = visits[i];
    SCOPED_TRACE(std::string(Tour()[i].name) + " in " + tag);
    for (size_t step : v.steps) EXPECT_TRUE(a[step]["ok"]) << a[step];
    EXPECT_TRUE(a[v.shown]["shown"]) << Tour()[i].shown;
    const auto& texts = a[v.texts]["texts"];
    // Without this an empty list would pass, as the loop below would check nothing.
    EXPECT_FALSE(texts.empty());
    for (const auto& t : texts) {
      EXPECT_TRUE(t["fits"]) << t;
      EXPECT_EQ(t["missingGlyphs"], 0) << t;
      const std::string text = t["text"];
      for (const ScriptFace& script : kScriptFaces) {
        // Skips texts of another language and those without a letter of the script.
        if (t["language"] != script.tag || !Holds(text, script)) continue;
        const auto& faces = t["faces"];
        // The script's face has to be among the faces used; others may stand beside it, for digits
        // or Latin names.
        EXPECT_NE(std::find(faces.begin(), faces.end(), script.face), faces.end()) << t;
        if (std::string(script.tag) == "ar") {
          EXPECT_TRUE(t["rightToLeft"]) << t;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, TourIn, ::testing::Range(0, 16),
                         [](const ::testing::TestParamInfo<int>& param) {
                           // The tags are unique and purely alphanumeric, as GoogleTest requires
                           // of parameter names.
                           return std::string(kTags[param.param]);
                         });

}  // namespace
