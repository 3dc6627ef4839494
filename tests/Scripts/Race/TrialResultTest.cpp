/*
 * Checks how a time trial ends: payment, records, time text, cup, stars, retry cost and the clock
 * that measures the run. The fixture joins the run's managers to hand-made trial cards, and Win
 * plays a finish by choosing a trial, setting its time and calling GameOver. Outcomes are read
 * from the wallet, the texts and images, and the in-memory store. Since a run accepts one result,
 * the flags of the previous one must be cleared before another can be reported. The clock test
 * instead advances real frames.
 */
#include <gtest/gtest.h>

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/FrontEnd/SnapScrolling.h"
#include "Scripts/FrontEnd/TrialScrolling.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Profile/SaveLoadManager.h"
#include "Scripts/Race/AirTimer.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Trials/Fuel.h"
#include "platform/scene/Engine.h"
#include "platform/services/Assets.h"
#include "platform/services/Locale.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace prefs = engine::prefs;

namespace {

/// A trial's end with the run's managers, a carousel of 25 trial cards and the energy, over
/// an empty store and with no car.
class TrialResultTest : public ::testing::Test {
 protected:
  // Trial mode is set before the managers are added, and the cards are in the list before the
  // first frame, so nothing runs against an empty carousel.
  void SetUp() override {
    engine::Engine::Reset();
    prefs::OpenInMemory();
    engine::Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/assets");
    std::string error;
    ASSERT_TRUE(engine::Locales::Load(std::string(TR_SOURCE_DIR) + "/assets/text", error)) << error;
    engine::Engine::Get().RegisterScene(0, [](engine::Scene&) {});
    engine::Engine::Get().Start(0);
    GameManager::gameCount = 0;
    GameManager::gameOver = false;
    Menu::isTrial = true;
    CarManager::isStartTrial = false;
    // Cars are selected by a zero-based index but stored in the records one higher: index 4 is
    // written as 5.
    SnapScrolling::selectedCarID = 4;
    engine::Object& o = S().Create("Managers");
    o.Add<SaveLoadManager>();
    wallet = &o.Add<Resources>();
    cars = &o.Add<CarManager>();
    game = &o.Add<GameManager>();
    energy = &o.Add<Fuel>();
    game->carManager = cars;
    cars->gameManager = game;
    trials = &S().Create("Trials").Add<TrialScrolling>();
    // Marked ready by hand, because the fixture builds the cards itself.
    trials->isInit = true;
    // The cards as the carousel holds them: each costs 2 and pays its number's coins.
    for (int trial = 0; trial < 25; ++trial) {
      TrialComponent& c = S().Create("Trial" + std::to_string(trial)).Add<TrialComponent>();
      c.needFeul = 2;
      c.coinReward = 1000 + trial;
      c.gemReward = 3;
      trials->stageComponent.emplace_back(c);
    }
    title = &Text("Title");
    time = &Text("Time");
    need = &Text("Need");
    held = &Text("Held");
    game->levelCompleteText = *title;
    game->timeText = *time;
    game->needFuelText = *need;
    game->currentFuelText = *held;
    cup = &S().Create("Cup").Add<engine::ui::Image>();
    game->trialCupImg = *cup;
    // Five cups and five stars cover 25 trials in groups of five: the group picks the cup, the
    // place within it the number of stars.
    for (int i = 0; i < 5; ++i) {
      game->trialCupSprite[static_cast<size_t>(i)] = "art/trials/cup" + std::to_string(i) + ".svg";
      game->trialStar[static_cast<size_t>(i)] = &S().Create("Star" + std::to_string(i));
    }
    Frame();
  }
  // The static trial flag outlives the engine reset and would carry trial mode into a following
  // test.
  void TearDown() override {
    Menu::isTrial = false;
    engine::Engine::Reset();
  }

  engine::Scene& S() { return *engine::Engine::Get().CurrentScene(); }
  void Frame() { engine::Engine::Get().Frame(1.0 / 60.0); }
  engine::ui::Text& Text(const std::string& name) {
    return S().Create(name).Add<engine::ui::Text>();
  }
  /// A fresh run of trial `i` driven in `seconds`, then the finish line.
  void Win(int i, float seconds) {
    TrialScrolling::selectedStageID = i;
    // Without clearing these, GameOver would take the run as already decided and ignore the new
    // finish.
    game->isShowResult = false;
    game->isVictory = false;
    game->trialTime = seconds;
    game->GameOver();
  }
  // Counts the lit stars, wherever in the row they are.
  int Stars() const {
    int n = 0;
    for (const auto& s : game->trialStar) n += s->activeSelf() ? 1 : 0;
    return n;
  }

  Resources* wallet = nullptr;
  CarManager* cars = nullptr;
  GameManager* game = nullptr;
  Fuel* energy = nullptr;
  TrialScrolling* trials = nullptr;
  engine::ui::Text *title = nullptr, *time = nullptr, *need = nullptr, *held = nullptr;
  engine::ui::Image* cup = nullptr;
};

TEST_F(TrialResultTest, TheFirstFinishPaysAndStoresASlowerOrEqualOneNeither) {
  Win(4, 65.125f);
  EXPECT_EQ(title->String(), "LEVEL 5 COMPLETED!");
  EXPECT_EQ(time->String(), "TIME: 01:05.12");
  EXPECT_EQ(wallet->totalMoney, 1004);
  EXPECT_EQ(wallet->totalGems, 3);
  EXPECT_FLOAT_EQ(prefs::GetFloat(keys::Indexed(keys::kTrialRecord, 4)), 65.125f);
  EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kTrialCarRecord, 4)), 5);

  // Another car is chosen so that a wrongly rewritten record would show: it would read 8 instead
  // of 5. 65.125 is exact in a float, so the third finish is a true tie, and a tie keeps the old
  // record.
  SnapScrolling::selectedCarID = 7;
  Win(4, 70.0f);
  Win(4, 65.125f);
  EXPECT_EQ(wallet->totalMoney, 1004) << "the reward is for the first finish only";
  EXPECT_FLOAT_EQ(prefs::GetFloat(keys::Indexed(keys::kTrialRecord, 4)), 65.125f);
  EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kTrialCarRecord, 4)), 5);
  // A faster finish replaces the time and the car together; index 7 is stored as 8.
  Win(4, 60.5f);
  EXPECT_FLOAT_EQ(prefs::GetFloat(keys::Indexed(keys::kTrialRecord, 4)), 60.5f);
  EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kTrialCarRecord, 4)), 8);
  // Every finish counts as a game played, including the two that neither paid nor set a record.
  EXPECT_EQ(GameManager::gameCount, 4);
}

// Faster wins earn a higher tier. The samples place one limit between 149.9 and 150.2 s and
// another between 249.99 and 299.9 s, while 300 s itself earns no tier. Independently of time,
// slot 25 receives the trial's number, index 2 + 1 = 3.
TEST_F(TrialResultTest, QuickWinsReportTheirTierAndEveryWinItsTrial) {
  struct Case {
    float seconds;
    int tier;  ///< 0: no report
  };
  const Case cases[] = {{149.9f, 3}, {150.2f, 2}, {249.99f, 2}, {299.9f, 1}, {300.0f, 0}};
  for (const Case& c : cases) {
    // Both slots are cleared for each case; otherwise the tier of a faster win before it could
    // hide a missing report, and the 0 expected at 300 s could not be told from a stale value.
    prefs::SetInt(keys::Indexed(keys::kAchiev, 28), 0);
    prefs::SetInt(keys::Indexed(keys::kAchiev, 25), 0);
    Win(2, c.seconds);
    EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kAchiev, 28)), c.tier) << c.seconds;
    EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kAchiev, 25)), 3) << c.seconds;
  }
}

// Division by five gives the cup and the remainder plus one gives the stars. Trial 13 has 13 / 5 =
// 2 and 13 % 5 + 1 = 4, so cup2 with four stars; trial 24 gives cup4 with all five.
TEST_F(TrialResultTest, CupAndStarsFollowTheTrialsPlaceInItsGroup) {
  struct Case {
    int trial;
    const char* cup;
    int stars;
  };
  for (const Case& c : {Case{0, "art/trials/cup0.svg", 1}, Case{5, "art/trials/cup1.svg", 1},
                        Case{13, "art/trials/cup2.svg", 4}, Case{24, "art/trials/cup4.svg", 5}}) {
    Win(c.trial, 100.0f);
    EXPECT_EQ(cup->Sprite(), c.cup) << c.trial;
    EXPECT_EQ(Stars(), c.stars) << c.trial;
  }
}

TEST_F(TrialResultTest, ALossAfterTheWinChangesNothingAndALossShowsTheRetryCost) {
  Win(1, 80.0f);
  // Taken after the win, so the ignored loss must leave it alone and the real loss below must add
  // exactly one.
  const int count = GameManager::gameCount;
  game->DefeateLevel("DRIVER DOWN");
  EXPECT_EQ(title->String(), "LEVEL 2 COMPLETED!");
  EXPECT_EQ(GameManager::gameCount, count);

  TrialScrolling::selectedStageID = 1;
  game->isShowResult = false;
  game->isVictory = false;
  // The time has no full hundredth of a second, so the text ends at the seconds, 00:13, with no
  // decimals.
  game->trialTime = 13.004f;
  // The loss panel sets the card's cost of 2 beside the energy held, 7.
  energy->currentFuel = 7;
  game->DefeateLevel("DRIVER DOWN");
  EXPECT_EQ(title->String(), "DRIVER DOWN");
  EXPECT_EQ(time->String(), "TIME: 00:13");
  EXPECT_EQ(need->String(), "2");
  EXPECT_EQ(held->String(), "7");
  // The win above lit stars; a loss has to put them out again.
  EXPECT_EQ(Stars(), 0);
  EXPECT_EQ(GameManager::gameCount, count + 1);
  EXPECT_TRUE(AirTimer::isGameOver);
}

// The clock needs three things at once: a first press, no pause and no result showing. Each phase
// removes one of them and lets frames pass.
TEST_F(TrialResultTest, TheClockRunsFromTheFirstPressUntilTheResultAndStopsInAPause) {
  game->InitStart();
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(game->trialTime, 0.0f) << "no press yet";
  CarManager::isStartTrial = true;  // what a pedal does
  for (int i = 0; i < 60; ++i) Frame();
  // A frame is about 0.017 s, so the tolerance allows for one frame either way. The later checks
  // would be off by a whole second if the clock ran on.
  EXPECT_NEAR(game->trialTime, 1.0f, 0.02f);
  game->isPause = true;
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR(game->trialTime, 1.0f, 0.02f);
  game->isPause = false;
  game->isShowResult = true;
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR(game->trialTime, 1.0f, 0.03f);
  // A new car: the clock waits again for a press on it.
  game->isShowResult = false;
  // InitStart clears the time and the start flag together. With the flag left up, the clock of the
  // new run would start before any press.
  game->InitStart();
  EXPECT_EQ(game->trialTime, 0.0f);
  EXPECT_FALSE(CarManager::isStartTrial);
}

}  // namespace
