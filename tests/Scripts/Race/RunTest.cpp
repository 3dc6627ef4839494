/*
 * Checks the rules around a distance run: its single result, the target ladder, coin bonuses,
 * pauses, ad counting and the stage background. The fixture wires the managers to each other by
 * hand, and the tests then call GameManager or AirTimer directly and read the outcome from public
 * fields, text components and the in-memory store. Time moves on just through Frame and AirTimer's
 * Step, so delayed effects need enough of either before they are checked. Many run flags are
 * static and outlive a scene, which is why setup writes them afresh before each test.
 */
#include <gtest/gtest.h>

#include "Localization/Localization.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/FrontEnd/StageScrolling.h"
#include "Scripts/Monetization/NetAdapter.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Profile/SaveLoadManager.h"
#include "Scripts/Progress/Achievements.h"
#include "Scripts/Race/AirTimer.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Race/GameManager.h"
#include "platform/animation/Clip.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/services/Assets.h"
#include "platform/services/Locale.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Text.h"

namespace prefs = engine::prefs;

namespace {

/// The run's managers in a main scene over an empty store, with no car: what the rules
/// around a run decide without one.
class RunTest : public ::testing::Test {
 protected:
  // The order matters: the engine is reset and the empty store opened before any manager exists,
  // and scene 0 is registered before Start makes it current, since S() dereferences the current
  // scene. The static flags are set before the managers are added, so no value left by an earlier
  // test reaches them.
  void SetUp() override {
    engine::Engine::Reset();
    prefs::OpenInMemory();
    std::string error;
    ASSERT_TRUE(engine::Locales::Load(std::string(TR_SOURCE_DIR) + "/assets/text", error)) << error;
    engine::Engine::Get().RegisterScene(0, [](engine::Scene&) {});
    engine::Engine::Get().Start(0);
    GameManager::gameCount = 0;
    GameManager::gameOver = false;
    StageScrolling::selectedStageID = 0;
    Menu::isTrial = false;
    NetAdapter::countAd = 0;
    GameManager::missionPause = false;
    AirTimer::ground = true;
    AirTimer::startTime = 0.0f;
    AirTimer::isGameOver = false;
    AirTimer::stopGame = false;
    engine::Object& o = S().Create("Managers");
    saves = &o.Add<SaveLoadManager>();
    wallet = &o.Add<Resources>();
    achievements = &o.Add<Achievements>();
    cars = &o.Add<CarManager>();
    game = &o.Add<GameManager>();
    // The managers reach each other through these pointers, so each link is set before the first
    // frame runs.
    game->carManager = cars;
    game->saveLoadManager = saves;
    cars->gameManager = game;
    saves->gameManager = game;
    title = &S().Create("Title").Add<engine::ui::Text>();
    game->titleResult = title;
    Frame();
  }
  void TearDown() override { engine::Engine::Reset(); }

  engine::Scene& S() { return *engine::Engine::Get().CurrentScene(); }
  // One step of a sixtieth of a second: 60 calls make one second of game time.
  void Frame() { engine::Engine::Get().Frame(1.0 / 60.0); }

  SaveLoadManager* saves = nullptr;
  Resources* wallet = nullptr;
  Achievements* achievements = nullptr;
  CarManager* cars = nullptr;
  GameManager* game = nullptr;
  engine::ui::Text* title = nullptr;
};

// The first reason stands. The second call finds a result already showing and leaves the count,
// the stored count and the title as they were.
TEST_F(RunTest, ARunHasOneResultEvenWhenTheHeadLandsAfterTheTankRanDry) {
  game->GameOver("NO FUEL");
  game->GameOver("DRIVER DOWN");
  EXPECT_EQ(GameManager::gameCount, 1);
  EXPECT_EQ(prefs::GetInt(keys::kGameCount), 1);
  EXPECT_EQ(title->String(), "NO FUEL");
  EXPECT_TRUE(AirTimer::isGameOver);
}

// A raised gameOver means the run is already ending, as Restart also leaves it, so GameOver
// returns without showing or counting a result.
TEST_F(RunTest, NoResultWhileTheRunIsBeingLeft) {
  GameManager::gameOver = true;
  game->GameOver("DRIVER DOWN");
  EXPECT_FALSE(game->isShowResult);
  EXPECT_EQ(GameManager::gameCount, 0);
}

// The fraction of the distance is dropped, not rounded: 842.7 prints as 842. The offer is twice
// the coins of the run, 120 * 2 = 240, and is kept in bonusCoin as well as printed.
TEST_F(RunTest, ResultShowsDistanceCoinsAndTheDoubledOffer) {
  cars->curDistance = 842.7f;
  wallet->coinCount = 120;
  AirTimer::airTimeCount = 3;
  engine::ui::Text& distance = S().Create("D").Add<engine::ui::Text>();
  engine::ui::Text& offer = S().Create("B").Add<engine::ui::Text>();
  engine::ui::Text& air = S().Create("A").Add<engine::ui::Text>();
  game->resultDistance = distance;
  game->bonusText = offer;
  game->resultAirTime = air;
  // The stored best has to be in place before GameOver, which compares the run with it.
  prefs::SetInt(keys::Indexed(keys::kRecordDistance, 0), 842);
  game->GameOver("NO FUEL");
  EXPECT_EQ(distance.String(), "DISTANCE 842 м");
  EXPECT_EQ(offer.String(), "BONUS +240");
  EXPECT_EQ(air.String(), "3xAIR TIME");
  EXPECT_EQ(game->bonusCoin, 240);
  EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kRecordDistance, 0)), 842);  // equal is no record
}

// The first Restart raises gameOver and counts one ad step. While that flag is up, the second
// Restart, ExitGame and OpenMenu return early, so the counter stays at 1 and no pause is set.
TEST_F(RunTest, RestartAndExitDuringARestartAreIgnored) {
  game->Restart();
  game->Restart();
  game->ExitGame();
  game->OpenMenu(true);
  EXPECT_EQ(NetAdapter::countAd, 1);
  EXPECT_FALSE(game->isPause);
  EXPECT_TRUE(GameManager::gameOver);
  // The sequence ends a second later; then the next restart counts again.
  for (int i = 0; i < 80; ++i) Frame();
  // Eighty frames are about 1.33 s, enough for the restart sequence to finish and lower the flag.
  EXPECT_FALSE(GameManager::gameOver);
  // The first exit brings the counter from 1 to 2; the second falls into the exit already under
  // way and adds nothing.
  game->ExitGame();
  game->ExitGame();
  EXPECT_EQ(NetAdapter::countAd, 2);
}

TEST_F(RunTest, FocusLossPausesOnlyDuringARun) {
  game->OnFocus(false);
  Frame();
  EXPECT_FALSE(game->isPause);  // no car: the menu is showing
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  game->OpenMenu(true);
  EXPECT_FALSE(game->isPause);
}

// The time scale follows two independent flags and is brought up to date by a frame, so each
// change is followed by Frame before the check. Time runs again once both flags are down.
TEST_F(RunTest, TimeStandsStillWhileEitherPauseIsSet) {
  game->isPause = true;
  Frame();
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  game->isPause = false;
  GameManager::missionPause = true;
  Frame();
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  GameManager::missionPause = false;
  Frame();
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

// AdDivisor is static and depends on its arguments alone, so no fixture is needed.
TEST(AdSpacing, DivisorByCounterModeAndKind) {
  struct Case {
    bool exit, trial;
    int c, d;
  };
  // Fields are exit, trial, counter and expected divisor. The pairs isolate one input at a time:
  // on an exit with counter 15, a trial gives 3 where a distance run gives 2; off an exit, a trial
  // turns from 2 to 3 between counters 19 and 20, while a distance run at 20 still gives 2.
  const Case cases[] = {{true, false, 5, 2},   {true, false, 15, 2}, {true, true, 15, 3},
                        {true, false, 20, 3},  {true, false, 85, 4}, {false, true, 20, 3},
                        {false, false, 20, 2}, {false, true, 19, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(GameManager::AdDivisor(c.exit, c.trial, c.c), c.d) << c.c << " " << c.exit;
}

// Past the end of the ladder the last gap repeats. Here it is 2000 - 1000 = 1000, so index 3 gives
// 2000 + 1000 = 3000 and index 5 gives 2000 + 3 * 1000 = 5000.
TEST_F(RunTest, TargetsGoOnByTheLastStepPastTheLaddersEnd) {
  game->targetDistance = {500, 1000, 2000};
  EXPECT_EQ(game->TargetAt(2), 2000);
  EXPECT_EQ(game->TargetAt(3), 3000);
  EXPECT_EQ(game->TargetAt(5), 5000);
  // Stage 0 starts at stored level 2, the last rung. The first ChangeTarget moves it to level 3
  // and target 3000, the second to level 4 and 4000.
  saves->SaveStage(0, 2);
  for (int j = 1; j < saves->qStage; ++j) saves->SaveStage(j, 0);
  game->ChangeTarget();
  EXPECT_EQ(cars->curDist, 3000);
  game->ChangeTarget();  // the stored level 3 is read back, not held at the old end
  EXPECT_EQ(cars->curDist, 4000);
  EXPECT_EQ(game->curTargetDistance[0], 4);
}

// The banner text is set at once, but the coins arrive later, so a second of frames passes before
// the wallet is read. The three amounts fit 3000 + 1500 * level: 4500 for level 1, 10500 for level
// 5 and 18000 for level 10.
TEST_F(RunTest, PassingATargetPaysItsLevelBonusAfterTheBanner) {
  engine::ui::Text& banner = S().Create("Banner").Add<engine::ui::Text>();
  game->targetLevelText = banner;
  game->ChangeTarget();
  EXPECT_EQ(banner.String(), "LEVEL 1 COMPLETED");
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(wallet->coinCount, 4500);
  EXPECT_EQ(GameManager::LevelBonus(5), 10500);
  EXPECT_EQ(GameManager::LevelBonus(10), 18000);
}

// Points are a tenth of the summed bests, fraction dropped. The current 7000 m beats the 5000 m
// stored for stage 0, so (7000 + 1234) / 10 = 823, and stage 0 alone earns 700.
TEST_F(RunTest, DistancePointsSumTheBestOfEveryStage) {
  prefs::SetInt(keys::Indexed(keys::kRecordDistance, 0), 5000);
  prefs::SetInt(keys::Indexed(keys::kRecordDistance, 3), 1234);
  cars->curDistance = 7000.0f;
  EXPECT_EQ(game->GetDistanceAchiev(), 823);
  EXPECT_EQ(prefs::GetInt(keys::kDistancePoints), 823);
  EXPECT_EQ(achievements->distanceAchiev[0], 700);
  cars->curDistance = 10.0f;  // a short run keeps the stored best
  // The 7000 m was used in the sum but not stored as the stage's best, so with a 10 m run the sum
  // falls back to (5000 + 1234) / 10 = 623.
  EXPECT_EQ(game->GetDistanceAchiev(), 623);
}

TEST_F(RunTest, BackgroundFollowsTheStage) {
  engine::Object& front = S().Create("Front");
  engine::Object& arena = S().Create("Arena");
  game->backFront = front;
  game->backArena = arena;
  game->skys.assign(15, "art/stage0/sky.svg");
  game->backA.assign(15, "");
  game->backA[0] = "art/stage0/far_mountains.svg";
  // Each layer is drawn by three renderers. SetBackGround gives all three the stage's picture, and
  // the one at index 1 is mirrored through a negative x scale.
  for (int i = 0; i < 3; ++i) {
    game->skysImg.push_back(&S().Create("Sky").Add<engine::SpriteRenderer>());
    game->backAImg.push_back(&S().Create("A").Add<engine::SpriteRenderer>());
  }
  StageScrolling::selectedStageID = 9;
  game->SetBackGround();
  EXPECT_TRUE(front.activeSelf());
  EXPECT_FALSE(arena.activeSelf());
  EXPECT_EQ(game->backAImg[0]->Sprite(), "");  // a stage without layer A shows its sky only
  StageScrolling::selectedStageID = 0;
  game->SetBackGround();
  EXPECT_FALSE(front.activeSelf());
  EXPECT_EQ(game->backAImg[2]->Sprite(), "art/stage0/far_mountains.svg");
  EXPECT_EQ(game->skysImg[1]->object().localScale.x, -1.0f);
  StageScrolling::selectedStageID = 13;
  game->SetBackGround();
  EXPECT_TRUE(arena.activeSelf());
  EXPECT_FALSE(front.activeSelf());
  // Trial mode overrides the stage: the arena goes dark although stage 13, which showed it a
  // moment ago, is still selected.
  Menu::isTrial = true;
  game->SetBackGround();
  EXPECT_FALSE(arena.activeSelf());
}

// The offer climbs with time in the air, and a step of 1000 s must not run past the end of its
// table. It stops at 10000, further air time adds nothing, and landing pays that amount and
// returns the state to 0.
TEST_F(RunTest, LongFrameStopsTheAirBonusAtTheTableEnd) {
  AirTimer& air = S().Create("Air").Add<AirTimer>();
  AirTimer::ground = false;
  air.Step(4.0f);     // past the settling seconds
  air.Step(2.0f);     // the banner shows and the offer starts climbing
  air.Step(1000.0f);  // one very long frame
  EXPECT_EQ(air.airCoins, 10000);
  air.Step(0.1f);
  EXPECT_EQ(air.airCoins, 10000);
  AirTimer::ground = true;
  air.Step(0.1f);
  EXPECT_EQ(wallet->coinCount, 10000);
  EXPECT_EQ(air.stateAirTime, 0);
}

// Settling time passes on the ground as well: 2.0 + 1.5 s gets beyond it. The 0.7 s hop is too
// short to pay but is remembered over the landing, so 0.2 s more makes 0.9 s, enough for the
// banner and a payment of 10.
TEST_F(RunTest, AirHopsAddUpAndNothingCountsWhileTheCarSettles) {
  AirTimer& air = S().Create("Air").Add<AirTimer>();
  AirTimer::ground = false;
  air.Step(2.0f);  // within the first seconds
  EXPECT_EQ(air.stateAirTime, 0);
  AirTimer::ground = true;
  air.Step(1.5f);
  AirTimer::ground = false;
  air.Step(0.7f);
  AirTimer::ground = true;
  air.Step(0.01f);
  EXPECT_EQ(wallet->coinCount, 0);
  AirTimer::ground = false;
  air.Step(0.2f);  // 0.9 s counted: the banner shows
  EXPECT_EQ(air.stateAirTime, 1);
  AirTimer::ground = true;
  air.Step(0.01f);
  EXPECT_EQ(wallet->coinCount, 10);
}

// A leftover state of 2 with 900 coins on offer could be paid at the next touch of the ground.
// InitStart clears the state, so a grounded step past the settling time leaves the wallet at 0.
TEST_F(RunTest, ANewRunStartsWithoutTheLastRunsDistanceOrOffer) {
  AirTimer& air = S().Create("Air").Add<AirTimer>();
  air.stateAirTime = 2;
  air.airCoins = 900;
  cars->curDistance = 5400.0f;
  game->InitStart();
  EXPECT_EQ(cars->curDistance, 0.0f);
  EXPECT_EQ(air.stateAirTime, 0);
  AirTimer::ground = true;
  air.Step(4.0f);
  EXPECT_EQ(wallet->coinCount, 0);
}

}  // namespace

namespace {

// Clips are looked up by name, so a constant that drifts from the library file would otherwise
// show up just when the clip is played. A failed lookup prints the name.
TEST(RunClips, EveryClipTheRunPlaysIsInTheLibrary) {
  std::string error;
  engine::Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/assets");
  ASSERT_TRUE(engine::ClipLibrary::LoadFile("clips/run.json", error)) << error;
  for (const char* name :
       {GameManager::kTransRestart, GameManager::kExitGameClip, GameManager::kStopRestart,
        GameManager::kFuelEndClip, GameManager::kShowInterface, GameManager::kGameOverClip,
        AirTimer::kShowClip, AirTimer::kIdleClip, AirTimer::kHideClip})
    EXPECT_TRUE(engine::ClipLibrary::Find(name)) << name;
}

}  // namespace
