// The car, stage and trial carousels played by touch at the frame rates players have: a slow drag
// moves one card, a fling carries on by itself, and wherever the view comes to rest a card
// stands centred and is the selection; an owned selection is there again after a relaunch.

#include <cmath>
#include <string>

#include "Play.h"

namespace {

constexpr double kCentreX = 640.0;     // the middle of a 1280 wide window
constexpr double kCentredCar = 495.0;  // a car card's width when it is the selection
constexpr double kCentredStage = 464.0;

// The horizontal part of a control's box. x is the left edge, so the centre is x + w / 2. Both
// stay 0 unless found is true, which is why the tests assert found before they use them.
struct Box {
  bool found = false;
  double x = 0.0, w = 0.0;
};

// The on-screen box of the control bound to `action`.
Box BoxOf(const nlohmann::json& controls, const std::string& action) {
  // found stays false when no control carries the action. The loop does not stop at a match, so if
  // two controls share an action the last one listed gives the box.
  Box b;
  for (const auto& c : controls["controls"])
    if (c["action"] == action) {
      b.found = true;
      b.x = c["box"][0].get<double>();
      b.w = c["box"][2].get<double>();
    }
  return b;
}

// Builds one set line for each index from 1 to count - 1; index 0 is left out. OwnAll("BCar", 32)
// gives 31 lines, BCar1 to BCar31. Run answers each line of a script, so a test that puts these
// lines first has to add count - 1 to the index of every later answer.
std::string OwnAll(const char* prefix, int count) {
  std::string script;
  for (int i = 1; i < count; ++i)
    script += "set " + std::string(prefix) + std::to_string(i) + " 1\n";
  return script;
}

// The parameter is the frame rate. Each test of this fixture hands Fps() to every Run, relaunches
// included, so that both launches play at the same rate.
class Carousel : public ::testing::TestWithParam<int> {
 protected:
  std::string Fps() const { return "--fps " + std::to_string(GetParam()); }
};

TEST_P(Carousel, ASlowDragMovesOneCarAndTheCarStandsCentred) {
  play::Profile p;
  // The drag starts on the selected card: its button hands the finger to the carousel.
  auto a = play::Run(p.Dir(),
                     "set BCar1 1\nlaunch\nwait 1.5\ndrag 640 380 70 380 1.2\nwait 1.5\nrun\n"
                     "controls\nget Car\n",
                     Fps());
  // Answer 3 is the drag, 5 the state after it, 6 the controls and 7 the stored Car. A wrong count
  // has to stop the test here, because the lines below index up to 7.
  ASSERT_EQ(a.size(), 8u);
  EXPECT_TRUE(a[3]["ok"]) << a[3];
  EXPECT_EQ(a[5]["carID"], 1);
  const Box card = BoxOf(a[6], "PushCar.OpenCar(1)");
  ASSERT_TRUE(card.found) << a[6];
  EXPECT_NEAR(card.x + card.w / 2.0, kCentreX, 2.0);
  // A card could stand in the middle and still be drawn at the size of a neighbour, so the width
  // is checked apart from the position.
  EXPECT_NEAR(card.w, kCentredCar, 3.0);
  EXPECT_EQ(a[7]["value"], 1) << "an owned car is remembered as soon as it is selected";
}

TEST_P(Carousel, AFlingGlidesOnPastTheFingerAndSnapsToACarThatComesBackAfterARelaunch) {
  play::Profile p;
  auto first = play::Run(p.Dir(),
                         OwnAll("BCar", 32) +
                             "launch\nwait 1.5\ndrag 1000 380 300 380 0.1\nwait 0.2\nrun\n"
                             "wait 3\nrun\ncontrols\n",
                         Fps());
  // The 31 set lines come first, then launch at 31, the drag at 33, the two states at 35 and 37
  // and the controls at 38.
  ASSERT_EQ(first.size(), 31u + 8u);
  // Read 0.2 seconds after the finger lifts, when the fling may still be under way; the later
  // state comes after 3 more seconds, when the view should be at rest.
  const auto& during = first[31 + 4];
  const auto& after = first[31 + 6];
  const int car = after["carID"].get<int>();
  // The finger moved 700 units, a little more than one card; the fling carried it further.
  EXPECT_GE(car, 2) << after;
  // Car 31 is the last one set as owned above, so a fling that ran all the way to it fails here.
  EXPECT_LT(car, 31);
  // The finger moves left, which leads to higher indexes: gliding on may raise the selection but
  // must not lower it.
  EXPECT_GE(car, during["carID"].get<int>());
  const Box card = BoxOf(first[31 + 7], "PushCar.OpenCar(" + std::to_string(car) + ")");
  ASSERT_TRUE(card.found) << first[31 + 7];
  EXPECT_NEAR(card.x + card.w / 2.0, kCentreX, 2.0);

  // Same folder, but no set lines this time, so the selection has to come from what the first
  // launch stored.
  auto second = play::Run(p.Dir(), "launch\nwait 1.5\nrun\ncontrols\n", Fps());
  ASSERT_EQ(second.size(), 4u);
  EXPECT_EQ(second[2]["carID"], car);
  const Box again = BoxOf(second[3], "PushCar.OpenCar(" + std::to_string(car) + ")");
  ASSERT_TRUE(again.found) << second[3];
  EXPECT_NEAR(again.x + again.w / 2.0, kCentreX, 2.0);
}

TEST_P(Carousel, ACarStillToBuyIsShownButTheRelaunchReturnsToTheLastOwnedOne) {
  play::Profile p;
  auto first = play::Run(p.Dir(),
                         "set BCar1 1\nset Car 1\nlaunch\nwait 1.5\nrun\n"
                         "drag 640 380 70 380 1.2\nwait 1.5\nrun\nget Car\ntexts\n",
                         Fps());
  // Answer 4 is the state before the drag, 7 the state after it, 8 the stored Car and 9 the texts.
  ASSERT_EQ(first.size(), 10u);
  EXPECT_EQ(first[4]["carID"], 1) << "the saved car is selected at start";
  // Selection and stored value part here: carID moves on to 2, while Car stays at 1 because BCar2
  // was never set.
  EXPECT_EQ(first[7]["carID"], 2);
  EXPECT_EQ(first[8]["value"], 1);
  bool unlock = false;  // car 2 is got for an ad and says so on its card
  for (const auto& t : first[9]["texts"]) unlock = unlock || t["text"] == "UNLOCK";
  EXPECT_TRUE(unlock);

  auto second = play::Run(p.Dir(), "launch\nwait 1.5\nrun\n", Fps());
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(second[2]["carID"], 1);
}

TEST_P(Carousel, TheStageCarouselFlingsSnapsAndKeepsAnOwnedStage) {
  play::Profile p;
  auto first = play::Run(p.Dir(),
                         OwnAll("BStage", 15) +
                             "launch\nwait 1.5\ntap Menu.SelectMenu(2)\nwait 0.5\n"
                             "drag 1000 380 500 380 0.1\nwait 3\nrun\ncontrols\n",
                         Fps());
  // OwnAll gives 14 lines here, BStage1 to BStage14. The menu tap is then answer 14 + 2, the state
  // 14 + 6 and the controls 14 + 7.
  ASSERT_EQ(first.size(), 14u + 8u);
  EXPECT_TRUE(first[14 + 2]["ok"]) << first[14 + 2];
  const int stage = first[14 + 6]["stageID"].get<int>();
  EXPECT_GE(stage, 2) << first[14 + 6];
  // The stage button's argument counts from one while stageID counts from zero: stage 3 has its
  // button under OpenStage(4). The car buttons take the carID unchanged.
  const Box card = BoxOf(first[14 + 7], "PushStage.OpenStage(" + std::to_string(stage + 1) + ")");
  ASSERT_TRUE(card.found) << first[14 + 7];
  EXPECT_NEAR(card.x + card.w / 2.0, kCentreX, 2.0);
  EXPECT_NEAR(card.w, kCentredStage, 3.0);

  auto second =
      play::Run(p.Dir(), "launch\nwait 1.5\ntap Menu.SelectMenu(2)\nwait 0.5\nrun\n", Fps());
  ASSERT_EQ(second.size(), 5u);
  EXPECT_EQ(second[4]["stageID"], stage);
}

TEST_P(Carousel, ALockedStageIsShownWithItsPriceButNotRemembered) {
  play::Profile p;
  auto a = play::Run(p.Dir(),
                     "launch\nwait 1.5\ntap Menu.SelectMenu(2)\nwait 0.5\n"
                     "drag 900 380 330 380 1.2\nwait 1.5\nrun\nget Stage\ntexts\n",
                     Fps());
  ASSERT_EQ(a.size(), 9u);
  EXPECT_EQ(a[6]["stageID"], 1);
  // The profile starts empty, so null means that showing stage 1 wrote nothing under Stage.
  EXPECT_TRUE(a[7]["value"].is_null()) << "a stage still to buy is not stored";
  bool price = false;
  for (const auto& t : a[8]["texts"]) price = price || t["text"] == "14000";
  EXPECT_TRUE(price) << a[8];
}

TEST_P(Carousel, TheTrialCarouselFlingsSnapsAndKeepsAnOpenTrialButNotALockedOne) {
  // Every trial open: the saved trial is where the carousel opens.
  play::Profile p;
  // One record time for each trial from 0 to 24, which adds 25 answers in front of the launch.
  std::string times;
  for (int i = 0; i < 25; ++i) times += "set TrialRecord" + std::to_string(i) + " 90.0\n";
  auto first = play::Run(p.Dir(),
                         times +
                             "launch\nwait 1.5\ntap Menu.SelectMenu(1)\nwait 0.8\n"
                             "drag 1000 380 500 380 0.1\nwait 3\nrun\ncontrols\n",
                         Fps());
  ASSERT_EQ(first.size(), 25u + 8u);
  const int trial = first[25 + 6]["trialID"].get<int>();
  EXPECT_GE(trial, 2) << first[25 + 6];
  // The record button sits in the middle of its card's foot.
  const Box card =
      BoxOf(first[25 + 7], "TrialComponent.ShowTimeRecord(" + std::to_string(trial) + ")");
  ASSERT_TRUE(card.found) << first[25 + 7];
  // The box found is the button's and not the card's, so only its centre can be compared, not its
  // width.
  EXPECT_NEAR(card.x + card.w / 2.0, kCentreX, 2.0);
  auto second =
      play::Run(p.Dir(), "launch\nwait 1.5\ntap Menu.SelectMenu(1)\nwait 0.8\nrun\n", Fps());
  ASSERT_EQ(second.size(), 5u);
  EXPECT_EQ(second[4]["trialID"], trial);

  // Only the first trial open: a locked one may be looked at but is not kept.
  play::Profile fresh;
  // A second profile is needed because the first already holds all 25 records and a saved trial.
  auto a = play::Run(fresh.Dir(),
                     "launch\nwait 1.5\ntap Menu.SelectMenu(1)\nwait 0.8\n"
                     "drag 900 380 500 380 1.2\nwait 1.5\nrun\nget Trial\n",
                     Fps());
  ASSERT_EQ(a.size(), 8u);
  EXPECT_GE(a[6]["trialID"].get<int>(), 1) << a[6];
  // Either answer will do: null means nothing was stored, and 0 is the first trial, which is open.
  // Any other number would mean that a locked trial was kept.
  EXPECT_TRUE(a[7]["value"].is_null() || a[7]["value"] == 0) << a[7];
}

TEST(Buying, ACarAndAStageAreBoughtByTapsAndStayBoughtAfterARelaunch) {
  play::Profile p;
  auto a =
      play::Run(p.Dir(),
                "set TotalMoney 30000\nlaunch\nwait 1.5\ndrag 640 380 70 380 1.2\nwait 1.5\n"
                "tap Menu.StartMainGame\nwait 0.5\nshown buyCarWin\ntap Menu.BuyCar\nwait 0.5\n"
                "shown buyCarWin\nget BCar1\nget TotalMoney\n"
                "tap Menu.SelectMenu(2)\nwait 1.5\ndrag 900 380 330 380 1.2\nwait 1.5\n"
                "tap PushStage.OpenStage(2)\nwait 0.5\ntap Menu.BuyStage\nwait 0.5\n"
                "get BStage1\nget TotalMoney\nrun\n");
  // Answers 5 to 12 belong to the car, 13 to 22 to the stage, and 23 is the final state. Both
  // purchases share one wallet, so the second balance builds on the first: 30000 - 8000 = 22000,
  // then 22000 - 14000 = 8000.
  ASSERT_EQ(a.size(), 24u);
  EXPECT_TRUE(a[5]["ok"]) << a[5];
  EXPECT_TRUE(a[7]["shown"]) << "a start with a car still to buy opens its offer";
  EXPECT_TRUE(a[8]["ok"]) << a[8];
  EXPECT_FALSE(a[10]["shown"]) << "the window closes on a purchase";
  EXPECT_EQ(a[11]["value"], 1);
  EXPECT_EQ(a[12]["value"], 30000 - 8000);
  EXPECT_TRUE(a[17]["ok"]) << a[17];
  EXPECT_TRUE(a[19]["ok"]) << a[19];
  EXPECT_EQ(a[21]["value"], 1);
  EXPECT_EQ(a[22]["value"], 30000 - 8000 - 14000);
  EXPECT_EQ(a[23]["stageID"], 1);

  // After a relaunch both are owned: the car reads GARAGE and the stage starts a run.
  auto b = play::Run(p.Dir(),
                     "launch\nwait 1.5\ndrag 640 380 70 380 1.2\nwait 1.5\ntexts\n"
                     "tap Menu.SelectMenu(2)\nwait 1.5\ndrag 900 380 330 380 1.2\nwait 1.5\n"
                     "tap Menu.StartMainGame\nwait 3\nrun\n");
  ASSERT_EQ(b.size(), 12u);
  bool garage = false;
  for (const auto& t : b[4]["texts"]) garage = garage || t["text"] == "GARAGE";
  EXPECT_TRUE(garage) << b[4];
  // In the first launch the same tap opened an offer for the car still to buy. The mode distance
  // shows that this time a run began instead.
  EXPECT_EQ(b[11]["mode"], "distance") << b[11];
  EXPECT_EQ(b[11]["carID"], 1);
  EXPECT_EQ(b[11]["stageID"], 1);
}

TEST(Buying, TooFewCoinsSayHowManyAreMissingAndBuyNothing) {
  play::Profile p;
  auto a = play::Run(p.Dir(),
                     "set TotalMoney 5000\nlaunch\nwait 1.5\ndrag 640 380 70 380 1.2\nwait 1.5\n"
                     "tap PushCar.OpenCar(1)\nwait 0.5\ntap Menu.BuyCar\nwait 0.3\ntexts\n"
                     "get BCar1\nget TotalMoney\n");
  ASSERT_EQ(a.size(), 12u);
  // With 5000 coins and a price of 8000, 3000 are missing. The two labels may be listed in any
  // order, so each flag keeps its match while the whole list is read.
  bool need = false, missing = false;
  for (const auto& t : a[9]["texts"]) {
    need = need || t["text"] == "You need 8000 coins";
    missing = missing || t["text"] == "Missing 3000 coins";
  }
  EXPECT_TRUE(need && missing) << a[9];
  // Null and not 0: the refused purchase left no value at all under BCar1.
  EXPECT_TRUE(a[10]["value"].is_null());
  EXPECT_EQ(a[11]["value"], 5000);
}

TEST(Boosters, TheChosenBoosterIsPaidByAVideoAndFillsABiggerTank) {
  play::Profile plain;
  auto a = play::Run(plain.Dir(), "launch\nwait 1.5\ntap Menu.StartMainGame\nwait 4\nrun\n");
  ASSERT_EQ(a.size(), 5u);
  ASSERT_EQ(a[4]["mode"], "distance") << a[4];
  // The yardstick for the boosted run: fuel 4 seconds after a plain start. The boosted run is read
  // 4 seconds after its video is closed, so that the two levels can be compared.
  const double tank = a[4]["fuel"].get<double>();

  play::Profile p;
  auto b = play::Run(p.Dir(),
                     "ads fill\nlaunch\nwait 1.5\ntap Menu.OpenBoosterWin(true)\nwait 0.5\n"
                     "shown Start\ntap Menu.StartBoostGame\nwait 0.5\nevents\nrun\n"
                     "tap Menu.SelectBoost(1)\ntap Menu.StartBoostGame\nwait 6\n"
                     "tap HouseAd.Close\nwait 4\nrun\nevents\n");
  // Answers 6 to 9 cover a start with no booster chosen; 10 to 16 cover the choice, the video and
  // the run that follows.
  ASSERT_EQ(b.size(), 17u);
  EXPECT_FALSE(b[5]["shown"]) << "the boosters' own start stands in for START";
  EXPECT_TRUE(b[6]["ok"]) << b[6];
  EXPECT_EQ(b[9]["mode"], "menu") << "no booster chosen: no video and no run";
  EXPECT_TRUE(b[10]["ok"]) << b[10];
  EXPECT_TRUE(b[13]["ok"]) << b[13];
  EXPECT_EQ(b[15]["mode"], "distance") << b[15];
  EXPECT_GT(b[15]["fuel"].get<double>(), tank * 1.2) << "the bigger tank";
  bool booster = false;
  // The number in the event is one higher than the argument of the tap: SelectBoost(1) is reported
  // as Booster 2.
  for (const auto& e : b[16]["analytics"]) booster = booster || e == "Booster 2";
  EXPECT_TRUE(booster) << b[16];
}

// Only the Carousel tests are repeated for each rate; the Buying and Boosters tests run once and
// pass no rate to Run. The suffix, such as 60fps, keeps to letters and digits because gtest
// accepts no spaces or punctuation in these names.
INSTANTIATE_TEST_SUITE_P(FrameRates, Carousel, ::testing::Values(30, 60, 144),
                         [](const auto& rate) { return std::to_string(rate.param) + "fps"; });

}  // namespace
