// The snapping rule the carousels share, on the real menu: which card is nearest, when the
// glide may move the view, and where it comes to rest, at the frame rates players have.

#include "Scripts/FrontEnd/SnapCarousel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Scenes/Cars/CarData.h"
#include "Scenes/Cars/Cars.h"
#include "Scenes/Registry.h"
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/FrontEnd/SnapScrolling.h"
#include "Scripts/FrontEnd/StageScrolling.h"
#include "platform/scene/Engine.h"
#include "platform/services/Ads.h"
#include "platform/services/Assets.h"
#include "platform/services/Prefs.h"

using namespace engine;

namespace {

TEST(SnapRule, TheNearestCardWinsAndATieKeepsTheLowerOne) {
  struct Case {
    std::vector<float> d;
    int nearest;
  };
  const Case cases[] = {
      {{}, -1},
      {{5.0f}, 0},
      {{3.0f, 1.0f, 2.0f}, 1},
      {{180.0f, 180.0f}, 0},  // two cards exactly as far: the lower id
      {{400.0f, 2.0f, 2.0f, 9.0f}, 1},
      {{7.0f, 7.0f, 6.999f}, 2},  // strictly nearer wins, however little
  };
  for (const Case& c : cases) EXPECT_EQ(SnapCarousel::Nearest(c.d), c.nearest);
}

TEST(SnapRule, TheEasingIsClampedAndEndsOnItsTarget) {
  EXPECT_FLOAT_EQ(SnapCarousel::SmoothStep(10.0f, 20.0f, 0.0f), 10.0f);
  EXPECT_FLOAT_EQ(SnapCarousel::SmoothStep(10.0f, 20.0f, 0.5f), 15.0f);
  EXPECT_FLOAT_EQ(SnapCarousel::SmoothStep(10.0f, 20.0f, 1.0f), 20.0f);
  EXPECT_FLOAT_EQ(SnapCarousel::SmoothStep(10.0f, 20.0f, 3.0f), 20.0f)
      << "a long frame never overshoots";
  EXPECT_FLOAT_EQ(SnapCarousel::SmoothStep(10.0f, 20.0f, -1.0f), 10.0f);
}

TEST(SnapRule, OnlyASlowViewWithNoFingerGlides) {
  EXPECT_TRUE(SnapCarousel::Glides(0.0f, false, 600.0f));
  EXPECT_TRUE(SnapCarousel::Glides(600.0f, false, 600.0f));
  EXPECT_FALSE(SnapCarousel::Glides(600.5f, false, 600.0f));
  EXPECT_FALSE(SnapCarousel::Glides(0.0f, true, 600.0f)) << "a drag never glides";
}

// The main scene at a frame rate, with the car carousel to hand.
class CarCarouselTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    Engine::Reset();
    Time::Reset();
    prefs::OpenInMemory();
    Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/assets");
    Menu::instance = nullptr;
    SnapScrolling::selectedCarID = 0;
    StageScrolling::selectedStageID = 0;
  }
  void TearDown() override {
    Engine::Reset();
    ads::Reset();
  }
  void Launch() {
    Engine::Get().RegisterScene(1, [](Scene& s) { scenes::BuildMainScene(s); });
    Engine::Get().Start(1);
    Run(1.5);
    cars = SnapScrolling::instance;
    ASSERT_TRUE(cars);
    ASSERT_EQ(cars->carsPos.size(), 32u);
  }
  double Dt() const { return 1.0 / GetParam(); }
  void Frame() { Engine::Get().Frame(Dt()); }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * GetParam() + 0.5); ++i) Frame();
  }
  float Stop(int car) const { return cars->carsPos[static_cast<size_t>(car)].x; }

  SnapScrolling* cars = nullptr;
};

TEST_P(CarCarouselTest, TheSavedCarIsGlidedToAndStaysSelected) {
  prefs::SetInt("Car", 7);
  prefs::SetInt("BCar7", 1);
  Launch();
  EXPECT_EQ(SnapScrolling::selectedCarID, 7);
  EXPECT_NEAR(cars->ContentX(), Stop(7), 0.5f);
  Run(2.0);
  EXPECT_EQ(SnapScrolling::selectedCarID, 7);
  EXPECT_EQ(prefs::GetInt("Car"), 7);
}

TEST_P(CarCarouselTest, CardsStandFarEnoughApartThatTheRestingCardStaysSelected) {
  Launch();
  for (int car = 0; car + 1 < 32; ++car) EXPECT_GE(Stop(car) - Stop(car + 1), 360.0f) << car;
}

TEST_P(CarCarouselTest, AHeldViewNeverGlidesAndOnReleaseSnapsToTheNearestCard) {
  Launch();
  const float spacing = Stop(3) - Stop(4);
  // The look's centre lies off a card's stop, so the selection changes sooner one way than the
  // other: from a rest on car 3, the next car is nearer once the view has moved a little past
  // 180 − spacing / 2, the previous one past 180 + spacing / 2.
  const float toNext = SnapScrolling::kLookShift - spacing / 2.0f;
  const float toPrevious = SnapScrolling::kLookShift + spacing / 2.0f;
  struct Case {
    float offset;
    int rest;
  };
  const Case cases[] = {{toNext + 5.0f, 3},
                        {toNext - 5.0f, 4},
                        {toPrevious - 5.0f, 3},
                        {toPrevious + 5.0f, 2},
                        {0.0f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    cars->Scrolling(true);
    cars->SetContentX(Stop(3) + c.offset);
    Run(0.5);
    EXPECT_FLOAT_EQ(cars->ContentX(), Stop(3) + c.offset) << "a finger holds the view";
    cars->Scrolling(false);
    Run(1.0);
    EXPECT_EQ(SnapScrolling::selectedCarID, c.rest);
    EXPECT_NEAR(cars->ContentX(), Stop(c.rest), 0.5f);
    // Back to car 3 for the next case.
    cars->SetContentX(Stop(3));
    Run(0.5);
  }
}

TEST_P(CarCarouselTest, AFlingRunsOnItsOwnUntilItSlowsAndThenSnaps) {
  Launch();
  engine::ui::ScrollView* view = cars->scrollRect.Get();
  ASSERT_TRUE(view);
  // Resting on car 3; at an end card a release is not carried on.
  cars->SetContentX(Stop(3));
  Run(0.5);
  cars->Scrolling(true);  // the finger's drag switches inertia on
  cars->Scrolling(false);
  view->SetVelocity({-3000.0f, 0.0f});
  float last = cars->ContentX();
  int frames = 0;
  while (std::fabs(view->Velocity().x) > SnapScrolling::kSpeedLimit && frames < 10 * GetParam()) {
    Frame();
    ++frames;
    EXPECT_LT(cars->ContentX(), last) << "nothing pulls a fast fling back, frame " << frames;
    last = cars->ContentX();
  }
  EXPECT_GT(frames, 1);
  Run(1.5);
  const int rest = SnapScrolling::selectedCarID;
  EXPECT_GE(rest, 5);
  EXPECT_NEAR(cars->ContentX(), Stop(rest), 0.5f);
  EXPECT_EQ(prefs::GetInt("Car"), 0) << "a car still to buy is not remembered";
}

TEST_P(CarCarouselTest, PastTheLastCardTheViewComesBackToIt) {
  Launch();
  cars->SetContentX(Stop(31) - 400.0f);
  Run(2.0);
  EXPECT_EQ(SnapScrolling::selectedCarID, 31);
  EXPECT_NEAR(cars->ContentX(), Stop(31), 0.5f);
  cars->SetContentX(300.0f);
  Run(2.0);
  EXPECT_EQ(SnapScrolling::selectedCarID, 0);
  EXPECT_NEAR(cars->ContentX(), 0.0f, 0.5f);
}

TEST_P(CarCarouselTest, ALockedStageStaysGreyButForItsLockAndFrameAndIsNotRemembered) {
  prefs::SetInt("BStage3", 1);
  Launch();
  StageScrolling* stages = StageScrolling::instance;
  ASSERT_TRUE(stages);
  ASSERT_TRUE(stages->isInit);
  if (Menu* menu = Menu::instance) menu->SelectMenu(Menu::kStages);
  Run(0.5);  // the saved stage is held for the carousel's first second on screen
  for (int stage : {12, 3}) {
    SCOPED_TRACE(stage);
    stages->SetContentX(stages->stagesPos[static_cast<size_t>(stage)].x);
    Run(1.0);
    EXPECT_EQ(StageScrolling::selectedStageID, stage);
    const StageComponent* card = stages->stageComponent[static_cast<size_t>(stage)].Get();
    ASSERT_TRUE(card);
    const auto& pictures = card->stageSprite;
    ASSERT_GE(pictures.size(), 5u);
    const bool owned = stage == 3;
    // The centred card would be fully bright; a locked one is held below that, but for its
    // last two pictures.
    EXPECT_FLOAT_EQ(pictures.front()->GetColor().r,
                    owned ? 1.0f : StageScrolling::kLockedBrightness);
    EXPECT_FLOAT_EQ(pictures.back()->GetColor().r, 1.0f);
    EXPECT_FLOAT_EQ(pictures[pictures.size() - 2]->GetColor().r, 1.0f);
    EXPECT_EQ(pictures[pictures.size() - 2]->Enabled(), !owned) << "the lock";
    EXPECT_EQ(card->stageInfo->activeSelf(), owned);
    ASSERT_TRUE(card->label);
    EXPECT_EQ(card->label->activeSelf(), !owned);
  }
  EXPECT_EQ(prefs::GetInt("Stage"), 3) << "the owned stage is stored, the locked one was not";
}

TEST_P(CarCarouselTest, TheStarterCardShowsItsDriverAndACarNotDrawnYetIsCovered) {
  Launch();
  const CarComponent* starter = cars->carComponent[0].Get();
  ASSERT_TRUE(starter);
  for (const auto* piece : {&starter->head, &starter->hat, &starter->hand, &starter->body})
    EXPECT_TRUE(piece->Get()) << "a driver piece is missing from the starter's card";
  EXPECT_EQ(starter->carBody->Sprite(), "art/cars/car0/body.svg");
  EXPECT_EQ(starter->wheels.size(), 2u);
  EXPECT_FALSE(starter->carSprite.back()->Enabled()) << "the starter is never locked";

  // A car whose drawings are not there yet has no body of its own but a covered shape.
  std::string svg, error;
  if (Assets::ReadText("art/cars/car31/body.svg", svg, error)) GTEST_SKIP() << "car 31 is drawn";
  const CarComponent* covered = cars->carComponent[31].Get();
  ASSERT_TRUE(covered);
  EXPECT_FALSE(covered->carBody.Get());
  EXPECT_TRUE(covered->carSprite.back()->Enabled()) << "its lock";
}

TEST_P(CarCarouselTest, EveryCardWearsEachWheelOfItsCarAndAHandOnlyWhereTheDriverHoldsOne) {
  Launch();
  for (int car = 0; car < 32; ++car) {
    SCOPED_TRACE(car);
    const scenes::CarData* design = scenes::CarDataOf(car);
    const CarComponent* card = cars->carComponent[static_cast<size_t>(car)].Get();
    ASSERT_TRUE(design && card);
    // The fire engine's middle axle, the tank's road wheels, a front wheel drawn apart: all
    // as on the road.
    ASSERT_EQ(card->wheels.size(), design->wheels.size());
    for (size_t i = 0; i < design->wheels.size(); ++i) {
      const std::string own = design->Art(design->wheels[i].picture);
      EXPECT_EQ(card->frontWheel[i], own) << design->wheels[i].name;
      ASSERT_TRUE(card->wheels[i].Get());
      EXPECT_EQ(card->wheels[i]->Sprite(), own) << design->wheels[i].name;
    }
    EXPECT_EQ(card->hand.Get() != nullptr, design->hasHand);
  }
}

TEST_P(CarCarouselTest, BackFromARunTheStageCardsShowTheNewRecordAndItsPoints) {
  Launch();
  StageScrolling* stages = StageScrolling::instance;
  ASSERT_TRUE(stages && Menu::instance);
  const StageComponent* meadow = stages->stageComponent[0].Get();
  ASSERT_TRUE(meadow);
  EXPECT_EQ(meadow->recordDistanceText->String(), "0 м");
  // The stage card reads the same ladder as the runs, whose first target is 1000 m.
  EXPECT_EQ(meadow->targetDistanceText->String(), "1000 м");
  prefs::SetInt("RecordDistance0", 1234);  // as the run's result stores it
  Menu::instance->LoadMenu();
  EXPECT_EQ(meadow->recordDistanceText->String(), "1234 м");
  EXPECT_EQ(meadow->points->String(), "123");
}

INSTANTIATE_TEST_SUITE_P(FrameRates, CarCarouselTest, ::testing::Values(30, 60, 144),
                         [](const auto& rate) { return std::to_string(rate.param) + "fps"; });

}  // namespace
