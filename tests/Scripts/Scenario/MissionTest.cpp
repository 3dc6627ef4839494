/*
 * Checks the story missions: the intro that holds the game, the goals and losing rules, the single
 * result, progress through the story, and the dialogues. Start plays the launcher's part,
 * CloseMissionUI the player's tap, and At and Bot place the two sides of a goal. Tests then run a
 * frame or call a check such as MakeMission directly, and read missionStop and missionWon from the
 * runner. Missions are numbered from 1 in the tests but indexed from 0 in the story and in the
 * stored progress. Tests with a case table rebuild the whole fixture for each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Scenes/Story/Story.h"
#include "Scripts/ElementObj/Props.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Scenario/BotController.h"
#include "Scripts/Scenario/MissionGame.h"
#include "Scripts/Scenario/Objects/MissionProps.h"
#include "Scripts/Scenario/Scenario.h"
#include "Scripts/World/Tags.h"
#include "platform/physics/Collider.h"
#include "platform/physics/World.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/services/Assets.h"
#include "platform/services/Locale.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace prefs = engine::prefs;

namespace {

/// The story's managers in a scene with no car and no map: the goals read the run's distance
/// and the positions of plain objects standing in for the bots and the cart.
class MissionTest : public ::testing::Test {
 protected:
  // The engine must be started before S() is used, and the missions are loaded into the story
  // before the runner is added and the first frame passes. The asset root is set ahead of that
  // loading.
  void SetUp() override {
    engine::Engine::Reset();
    prefs::OpenInMemory();
    engine::Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/assets");
    std::string error;
    ASSERT_TRUE(engine::Locales::Load(std::string(TR_SOURCE_DIR) + "/assets/text", error)) << error;
    engine::Engine::Get().RegisterScene(0, [](engine::Scene&) {});
    engine::Engine::Get().Start(0);
    Menu::isMission = true;
    Menu::isTrial = false;
    GameManager::gameOver = false;
    GameManager::missionPause = false;
    // The count of fallen tomatoes is static, so tomatoes dropped in one test would otherwise use
    // up the allowance of the next.
    Tomato::tomatoCount = 0;
    engine::Object& o = S().Create("Managers");
    story = &o.Add<Scenario>();
    ASSERT_TRUE(scenes::LoadMissions(*story, error)) << error;
    cars = &o.Add<CarManager>();
    game = &o.Add<GameManager>();
    game->carManager = cars;
    cars->gameManager = game;
    runner = &o.Add<MissionGame>();
    runner->gameManager = game;
    // The texts and bars that the goals write.
    for (int i = 0; i < 8; ++i)
      runner->missionObjText.emplace_back(
          S().Create("Text" + std::to_string(i)).Add<engine::ui::Text>());
    for (int i = 0; i < 6; ++i)
      runner->sliderObj.emplace_back(
          S().Create("Bar" + std::to_string(i)).Add<engine::ui::Image>());
    for (int i = 0; i < 3; ++i) {
      runner->raceSlider.emplace_back(
          S().Create("Race" + std::to_string(i)).Add<engine::ui::Image>());
      runner->catIconUI.emplace_back(&S().Create("Cat" + std::to_string(i)));
      runner->catFailIconUI.emplace_back(&S().Create("Missed" + std::to_string(i)));
    }
    runner->tapText = &S().Create("tapText");
    runner->closePanelBut = &S().Create("closePanelBut");
    runner->missionUI = &S().Create("missionUI");
    Frame();
  }
  // The static mission flag outlives the scene. Tests with several cases also call this between
  // them, so it must leave a state from which SetUp can start again.
  void TearDown() override {
    Menu::isMission = false;
    engine::Engine::Reset();
  }

  engine::Scene& S() { return *engine::Engine::Get().CurrentScene(); }
  void Frame() { engine::Engine::Get().Frame(1.0 / 60.0); }
  // Runs whole frames until their summed time reaches `s`, so it can overshoot by part of a frame.
  void Seconds(double s) {
    for (double t = 0.0; t < s; t += 1.0 / 60.0) Frame();
  }

  /// Starts mission `n` (1-23) as the launcher would once the map is in, and lets the intro's
  /// prompt come up.
  void Start(int n) {
    story->currentMission = n - 1;
    runner->MissionStart();
    // A tap before the prompt is ignored, so callers can close the intro only after this wait.
    Seconds(0.6);
  }
  /// The player's distance, as the car's position gives it to the goals.
  void At(int metres) {
    // Both values are set because the goals read the whole metres in playerPosition, while the run
    // itself keeps curDistance. With both in place a check can be called directly, with no frame
    // in between.
    cars->curDistance = static_cast<float>(metres);
    runner->playerPosition = metres;
  }
  /// A bot standing at world x; it does not drive without a body.
  BotController& Bot(double x) {
    // Call this before Start when the mission tracks bots, so that they are there when it begins.
    engine::Object& o = S().Create("Bot");
    o.SetPosition({x, 0.0});
    return o.Add<BotController>();
  }
  // missionWon alone is false both before any result and after a loss, so a loss is recognised by
  // missionStop together with it.
  bool Lost() const { return runner->missionStop && !runner->missionWon; }
  bool Won() const { return runner->missionStop && runner->missionWon; }

  Scenario* story = nullptr;
  CarManager* cars = nullptr;
  GameManager* game = nullptr;
  MissionGame* runner = nullptr;
};

// The early tap comes one frame after the start and must not begin the mission. Once the prompt is
// up the runner pauses, and the following frame brings the time scale to 0; the same tap then
// starts the mission and lets time run again.
TEST_F(MissionTest, TheIntroHoldsTheGameUntilTheTapAndAnEarlierTapIsIgnored) {
  story->currentMission = 9;
  runner->MissionStart();
  Frame();
  runner->CloseMissionUI();  // before the prompt: nothing to let go of yet
  EXPECT_FALSE(runner->missionStart);
  Seconds(0.6);
  EXPECT_TRUE(runner->isPause);
  Frame();
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  runner->CloseMissionUI();
  Frame();
  EXPECT_FALSE(runner->isPause);
  EXPECT_TRUE(runner->missionStart);
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

// The run is left at 0.2 s, while the prompt is still on its way. Waiting until 1.2 s shows that
// CancelGame called it off: a prompt arriving late would pause a game that no longer has an intro
// to close.
TEST_F(MissionTest, LeavingDuringTheIntroLeavesNothingHeldAndNoPromptPending) {
  story->currentMission = 9;
  runner->MissionStart();
  Seconds(0.2);
  runner->CancelGame();
  Seconds(1.0);  // the prompt that was due by now never comes
  EXPECT_FALSE(runner->isPause);
  EXPECT_FALSE(runner->tapText->activeSelf());
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

// The first report decides. A loss reported after the win changes neither the runner's result nor
// the result screen.
TEST_F(MissionTest, AMissionHasOneResultWhoeverReportsIt) {
  Start(10);
  runner->CloseMissionUI();
  runner->MissionCompleted(true);
  runner->MissionCompleted(false);  // the head lands after the finish
  EXPECT_TRUE(Won());
  EXPECT_TRUE(game->isShowResult);
}

// Winning mission 10, index 9, stores 10, the index of the next one. The story's own position
// waits for LeaveRun, which moves it from 9 to 10 and returns true to send the player back to the
// story.
TEST_F(MissionTest, AWinOpensTheNextMissionAtOnceAndTheStoryMovesOnWhenTheRunIsLeft) {
  Start(10);
  runner->CloseMissionUI();
  At(1000);
  Frame();
  ASSERT_TRUE(Won());
  EXPECT_EQ(prefs::GetInt(keys::kMission), 10);
  EXPECT_EQ(story->currentMission, 9);  // a restart replays the mission just won
  EXPECT_TRUE(runner->LeaveRun());      // back to the story
  EXPECT_EQ(story->currentMission, 10);
}

// With no result there is nothing to move on to: LeaveRun returns false, clears the mission flag
// and keeps the position at 9.
TEST_F(MissionTest, LeavingWithoutAResultLeavesTheStory) {
  Start(10);
  runner->CloseMissionUI();
  EXPECT_FALSE(runner->LeaveRun());
  EXPECT_FALSE(Menu::isMission);
  EXPECT_EQ(story->currentMission, 9);
}

TEST_F(MissionTest, LeavingTheRunOfAResultGoesBackToTheStoryWhicheverWayItIsLeft) {
  // After a result the run is left through the way back that follows an ad, or through the
  // one taken when no ad is shown; both end at the story window with the story still on.
  for (bool afterAd : {false, true}) {
    SCOPED_TRACE(afterAd ? "after an ad" : "with no ad");
    // A second pass needs fresh managers, because the first one ended with a result. The menu is
    // created after SetUp, since the reset discards the old scene with its objects.
    TearDown();
    SetUp();
    Menu& menu = S().Create("Menu").Add<Menu>();
    engine::Object& storyWin = S().Create("storyWin");
    storyWin.SetActive(false);
    menu.storyWin = &storyWin;
    game->menu = &menu;
    Frame();
    Start(10);
    runner->CloseMissionUI();
    At(1000);
    Frame();
    ASSERT_TRUE(Won());
    if (afterAd)
      game->AfterAdExit();
    else
      game->ExitRace();
    EXPECT_TRUE(storyWin.activeSelf());
    EXPECT_TRUE(Menu::isMission);
    EXPECT_EQ(story->currentMission, 10);
  }
}

// Both passes drive the same 300 m and restart; just the mission flag differs, so a difference in
// the stored best can come from nothing else.
TEST_F(MissionTest, RestartingAMissionKeepsItsRoadOutOfTheStagesRecord) {
  // A distance run restarted at 300 m keeps 300 m as the stage's best; a mission does not.
  for (bool mission : {false, true}) {
    SCOPED_TRACE(mission ? "a mission" : "a distance run");
    TearDown();
    SetUp();
    // SetUp turns mission mode on, so the distance run has to switch it off again here.
    Menu::isMission = mission;
    if (mission) {
      Start(10);
      runner->CloseMissionUI();
    }
    cars->curDistance = 300.0f;
    game->Restart();
    // Leaves the restart sequence time to finish before the record is read.
    Seconds(1.5);
    EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kRecordDistance, 0)), mission ? 0 : 300);
  }
}

// Mission 23 has index 22, the last in the list. Moving on would give 23, past the end, so both
// the stored progress and the story's position stay at 22 after the win.
TEST_F(MissionTest, TheFinaleGivesItsCarAndStaysTheLastPosition) {
  S().Create("Menu").Add<Menu>();
  Frame();
  prefs::SetInt(keys::kMission, 22);
  Start(23);
  runner->CloseMissionUI();
  At(280);
  Frame();
  ASSERT_TRUE(Won());
  EXPECT_EQ(prefs::GetInt(keys::kMission), 22);
  EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kBCar, 31)), 1) << "the finale's car is given";
  runner->LeaveRun();
  EXPECT_EQ(story->currentMission, 22);
}

// Each mission that has a rule of its own is lost by it, and not before the rule is broken.
TEST_F(MissionTest, EachMissionIsLostByItsOwnRule) {
  struct Case {
    const char* rule;
    int mission;
    // `before` sets the scene ahead of Start, and `lose` then breaks the rule.
    std::function<void()> before, lose;
  };
  // Filled in by `before` and used by `lose`. The lambdas capture them by reference, since they
  // are still null when the table is built.
  BotController* bot = nullptr;
  engine::Object* cart = nullptr;
  // Each `lose` step goes just over its rule. The cart stands at 50 and the car reaches 53; two
  // cats of three are aboard at 500 m; the tailed car is 61 - 10 = 51 m ahead, or 15 - 10 = 5 m;
  // the rival passes 841 while the player is at 500.
  const Case cases[] = {
      {"the tractor reaches the gate", 3, [&] { bot = &Bot(300.0); },
       [&] {
         At(100);
         bot->object().SetPosition({600.5, 0.0});
       }},
      {"the car gets three metres past the cart", 5,
       [&] {
         cart = &S().Create("Cart");
         cart->tag = std::string(tags::kMisBot);
         cart->SetPosition({50.0, 0.0});
       },
       [&] { At(53); }},
      {"a cat is missing at the pier", 11, [] {},
       [&] {
         runner->countCat = 2;
         runner->catIconUI[0]->SetActive(true);
         runner->catIconUI[1]->SetActive(true);
         At(500);
       }},
      {"the tailed car gets away", 13, [&] { bot = &Bot(40.0); },
       [&] {
         At(10);
         bot->object().SetPosition({61.0, 0.0});
       }},
      {"the player comes too near the tailed car", 13, [&] { bot = &Bot(40.0); },
       [&] {
         At(10);
         bot->object().SetPosition({15.0, 0.0});
       }},
      {"a rival finishes first", 18, [&] { bot = &Bot(20.0); },
       [&] {
         At(500);
         bot->object().SetPosition({841.0, 0.0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    TearDown();
    SetUp();
    c.before();
    Start(c.mission);
    runner->CloseMissionUI();
    // From the start line no rule is broken yet. The tailed car at 40, for instance, is neither
    // too near nor out of sight, so a stop here would mean a loss without cause.
    At(0);
    Frame();
    EXPECT_FALSE(runner->missionStop) << "lost before its rule was broken";
    c.lose();
    // The check is called by hand so that the verdict follows the move at once, without waiting
    // for a frame or a timer.
    runner->MakeMission(c.mission);
    EXPECT_TRUE(Lost());
  }
}

// Each pair sits one metre apart around a limit. For the tractor the player's lead counts: 104 -
// 100 = 4 is not enough, 105 - 100 = 5 wins. For the tailed car the gap ahead counts: 6 and 50 are
// allowed, 5 and 51 lose.
TEST_F(MissionTest, TheGoalsThresholdsHoldExactly) {
  struct Case {
    const char* what;
    int mission;
    double botX;
    int player;
    bool over;  ///< the mission has its result
    bool won;
  };
  const Case cases[] = {
      {"4 m ahead of the tractor is not yet past it", 3, 100.0, 104, false, false},
      {"5 m ahead of the tractor is past it", 3, 100.0, 105, true, true},
      {"a gap of 6 m to the tailed car is still close enough", 13, 106.0, 100, false, false},
      {"a gap of 50 m is still near enough", 13, 150.0, 100, false, false},
      {"a gap of 5 m is too close", 13, 105.0, 100, true, false},
      {"a gap of 51 m lets it get away", 13, 151.0, 100, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // The intro runs the check once and the repeating checks run from the start: the bot and
    // the car stand where the case has them from the first frame.
    Bot(c.botX);
    At(c.player);
    Start(c.mission);
    runner->CloseMissionUI();
    runner->MakeMission(c.mission);
    EXPECT_EQ(runner->missionStop, c.over);
    EXPECT_EQ(runner->missionWon, c.won);
  }
}

// These two goals are judged by methods of their own, so the table carries a member pointer to the
// one to call. The truck is beaten at 303 - 300 = 3 m past it, but wins by getting to 620.5 ahead
// of the player. The police may be 303 - 300 = 3 m ahead, and at 4 m have made the catch.
TEST_F(MissionTest, TheTruckAndThePoliceAreWatchedByTheirRepeatingChecks) {
  struct Case {
    const char* what;
    int mission;
    double botX;
    int player;
    void (MissionGame::*check)();
    bool over, won;
  };
  const Case cases[] = {
      {"the truck leaves the docks while ahead", 16, 620.5, 600, &MissionGame::ShowMilkDistance,
       true, false},
      {"3 m ahead of the truck is past it", 16, 300.0, 303, &MissionGame::ShowMilkDistance, true,
       true},
      {"the police 3 m ahead is close, not caught", 21, 303.0, 300, &MissionGame::ShowPolice, false,
       false},
      {"the police 4 m ahead has caught the car", 21, 304.0, 300, &MissionGame::ShowPolice, true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Bot(c.botX);
    At(c.player);
    // The bot and the player are placed first, because checks already run during the intro's
    // frames.
    Start(c.mission);
    runner->CloseMissionUI();
    (runner->*c.check)();
    EXPECT_EQ(runner->missionStop, c.over);
    EXPECT_EQ(runner->missionWon, c.won);
  }
}

// 0.125 is exact in binary, so sixteen steps sum to exactly 2 s with no rounding. That total is
// still allowed; any time beyond it, here 0.01 s, loses.
TEST_F(MissionTest, TwoSecondsTooSlowAreAllowedAndAMomentMoreIsNot) {
  Start(17);
  runner->CloseMissionUI();
  // Set by hand in place of a slow car. LowSpeed then adds up the time it is given.
  runner->isLowSpeed = true;
  for (int i = 0; i < 16; ++i) runner->LowSpeed(0.125f);  // exactly 2 s
  EXPECT_FALSE(runner->missionStop);
  runner->LowSpeed(0.01f);
  EXPECT_TRUE(Lost());
}

// Ten tomatoes may fall. The text shows how many more are allowed, so after the tenth it reads 10
// - 10 = 0 with the mission still running, and the eleventh loses it.
TEST_F(MissionTest, TheEleventhTomatoDownLosesTheDeliveryAndTheTenthDoesNot) {
  Start(7);
  runner->CloseMissionUI();
  engine::Object& road = S().Create("Road");
  road.tag = std::string(tags::kGround);
  auto& ground = road.Add<engine::BoxCollider>();
  // The contact is put together by hand with just the other collider; the tag on that collider's
  // object is what marks it as the ground.
  engine::Contact touch;
  touch.otherCollider = &ground;
  std::vector<Tomato*> tomatoes;
  for (int i = 0; i < 11; ++i) tomatoes.push_back(&S().Create("Tomato").Add<Tomato>());
  tomatoes[0]->OnContactBegin(touch);
  // Counted twice, this bounce would make the tenth tomato the eleventh fall and end the mission
  // too early.
  tomatoes[0]->OnContactBegin(touch);  // a bounce is the same tomato
  for (int i = 1; i < 10; ++i) tomatoes[static_cast<size_t>(i)]->OnContactBegin(touch);
  EXPECT_EQ(runner->missionObjText[1]->String(), "0");
  EXPECT_FALSE(runner->missionStop);
  tomatoes[10]->OnContactBegin(touch);
  EXPECT_TRUE(Lost());
}

// The bale has to recognise the car by its tag, so a tagged object with a collider is enough to
// stand in for it.
TEST_F(MissionTest, AShowBaleStruckInTheNitroMissionLosesIt) {
  Start(9);
  runner->CloseMissionUI();
  engine::Object& car = S().Create("Car");
  car.tag = std::string(tags::kCar);
  auto& body = car.Add<engine::BoxCollider>();
  Hay& bale = S().Create("Hay").Add<Hay>();
  engine::Contact hit;
  hit.otherCollider = &body;
  bale.OnContactBegin(hit);
  EXPECT_TRUE(Lost());
}

// The place is one more than the number of rivals ahead: with the player at 100, the one at 200
// counts and the one at 50 does not, giving 2. The total stays 4 even though just two bots exist,
// so it is not taken from the list.
TEST_F(MissionTest, ARivalLeftBehindNoLongerCountsInThePlace) {
  BotController& ahead = Bot(200.0);
  BotController& behind = Bot(50.0);
  Start(18);
  runner->CloseMissionUI();
  ASSERT_EQ(runner->bc.size(), 2u);
  ahead.object().SetPosition({200.0, 0.0});
  behind.object().SetPosition({50.0, 0.0});
  engine::ui::Text& place = S().Create("Place").Add<engine::ui::Text>();
  runner->position = place;
  At(100);
  runner->MakeMission(18);
  EXPECT_EQ(place.String(), "2/4");
  // After the destroyed rival's frame has passed, the check runs over the same list again. It must
  // skip the entry that is gone, neither reading its position nor counting it as ahead.
  S().Destroy(ahead.object());
  Frame();
  runner->MakeMission(18);
  EXPECT_EQ(place.String(), "1/4");
}

TEST_F(MissionTest, ADialogueSwitchesToTheStartCaptionsOnItsLastLine) {
  // Mission 1 has four lines: leaving the third shows the start captions.
  story->currentMission = 0;
  engine::ui::Text& caption = S().Create("Caption").Add<engine::ui::Text>();
  // The caption is connected before StartDialog, which already writes the first text to it.
  story->dialogButText[0] = caption;
  story->StartDialog();
  EXPECT_EQ(caption.String(), story->furtherText[0]);
  story->NextDialog();
  story->NextDialog();
  EXPECT_EQ(caption.String(), story->furtherText[0]);
  story->NextDialog();
  // Counting from 0, four lines end at index 3, which the third NextDialog reaches.
  EXPECT_EQ(story->countDialog, 3);
  EXPECT_EQ(caption.String(), story->startText[0]);
}

// The line counter stands at 2 when the dialogue is opened again. StartDialog has to reset it, or
// the second reading would begin in the middle.
TEST_F(MissionTest, AgainOpenedADialogueStartsAtItsFirstLine) {
  story->currentMission = 0;
  story->StartDialog();
  story->NextDialog();
  story->NextDialog();
  story->StartDialog();
  EXPECT_EQ(story->countDialog, 0);
}

// Runs over the real mission data. The list size is asserted first, because the car checks below
// index up to 20 and would read past a shorter list.
TEST_F(MissionTest, EveryMissionHasItsCarItsLinesAndAPortraitForEachLine) {
  ASSERT_EQ(story->mission.size(), 23u);
  for (size_t i = 0; i < story->mission.size(); ++i) {
    const Mission& m = story->mission[i];
    // Adds the mission's number, counted from 1, to any failure message.
    SCOPED_TRACE(i + 1);
    // Indices 1, 3, 5 and 7 are missions 2, 4, 6 and 8; the flag must be set on these and clear on
    // all the others.
    EXPECT_EQ(m.menuMis, i == 1 || i == 3 || i == 5 || i == 7);
    EXPECT_GE(m.quantity, 2);
    // Each line needs a portrait of its own, so the two counts have to agree: a shorter list would
    // leave the last lines without one.
    EXPECT_EQ(m.character.size(), static_cast<size_t>(m.quantity));
    EXPECT_FALSE(m.descriptionShort[0].empty());
  }
  EXPECT_EQ(story->mission[0].carID, 0);
  EXPECT_EQ(story->mission[10].carID, 8);
  EXPECT_EQ(story->mission[20].carID, 28);
}

}  // namespace
