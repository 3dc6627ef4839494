/*
 * Checks how the menu turns a tap into a run: one map per start, a timed sequence, refused cars,
 * boosters, and time and the loading bar in the real main scene. Most tests use a bare menu whose
 * two groups, menu and game, are swapped by a start, and count maps through a registered template.
 * Selection, booster and menu state is static, so it outlives a scene and has to be set back
 * between tests.
 */
#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/FrontEnd/SnapScrolling.h"
#include "Scripts/FrontEnd/StageScrolling.h"

#include <gtest/gtest.h>

#include "Scenes/Registry.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/World/Coin.h"
#include "platform/scene/Engine.h"
#include "platform/services/Ads.h"
#include "platform/services/Prefs.h"

using namespace engine;

namespace {

constexpr const char* kMap = "test/map";

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Time::Reset();
    prefs::OpenInMemory();
    // The static pointer would otherwise still name a menu from a scene that has been reset.
    Menu::instance = nullptr;
    Menu::isTrial = Menu::isMission = false;
    SnapScrolling::selectedCarID = 0;
    StageScrolling::selectedStageID = 0;
    maps = 0;
    // The builder captures this fixture, and gtest makes a new one for each test, so it must be
    // registered again each time to count into the live object.
    Templates::Register(kMap, [this](Object& parent) -> Object& {
      ++maps;
      return parent.AddChild("map");
    });
  }
  void TearDown() override {
    Engine::Reset();
    ads::Reset();
    Menu::instance = nullptr;
  }

  // A menu with the groups a start switches and one stage map.
  Menu& MakeMenu() {
    Engine::Get().RegisterScene(0, [](Scene&) {});
    Engine::Get().Start(0);
    Scene& s = *Engine::Get().CurrentScene();
    Menu& menu = s.Create("menu").Add<Menu>();
    menu.stageText = {kMap};
    menu.stagePosition = {{0.0, 0.0}};
    menuUI = &s.Create("menuUI");
    game = &s.Create("gameObj");
    // Menu shown and game hidden is the state a start is expected to reverse.
    game->SetActive(false);
    menu.menuUI = menuUI;
    menu.gameObj = game;
    Frame();
    return menu;
  }
  void Frame() { Engine::Get().Frame(1.0 / 60.0); }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 1.5 seconds gives 90, and a product that lands just
    // under 18 still gives 18 rather than 17.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) Frame();
  }

  int maps = 0;
  Object* menuUI = nullptr;
  Object* game = nullptr;
};

TEST_F(MenuTest, StartTappedAgainDuringTheStartBuildsOneMap) {
  Menu& menu = MakeMenu();
  menu.StartMainGame();
  EXPECT_TRUE(menu.IsStarting());
  Run(0.3);
  menu.StartMainGame();          // a second tap while the sequence runs
  menu.StartGame(false, false);  // and a restart
  Run(1.0);
  EXPECT_EQ(maps, 1);
  EXPECT_FALSE(menu.IsStarting());
  EXPECT_FALSE(menuUI->activeSelf());
  EXPECT_TRUE(game->activeSelf());

  // Once the sequence has ended, a restart is a start of its own again.
  menu.StartGame(false, false);
  Run(1.0);
  EXPECT_EQ(maps, 2);
}

TEST_F(MenuTest, TheMapWaitsForTheLoadingScreenToSettle) {
  Menu& menu = MakeMenu();
  menu.StartMainGame();
  // Stops three frames short of the moment the map is due; the six frames run next end three
  // frames past it, so the delay is pinned from both sides.
  Run(Menu::kBeforeMap - 0.05);
  EXPECT_EQ(maps, 0);
  Run(0.1);
  EXPECT_EQ(maps, 1);
  EXPECT_TRUE(menu.mapObj);
  EXPECT_TRUE(menuUI->activeSelf()) << "the menu stays until the car is in place";
  Run(Menu::kBeforeCar + 0.05);
  EXPECT_FALSE(menuUI->activeSelf());
}

TEST_F(MenuTest, ACarNotOwnedDoesNotStartAndARefusedRestartReturnsToTheMenu) {
  Menu& menu = MakeMenu();
  // The in-memory store holds no purchase of this car, so the start must be refused.
  SnapScrolling::selectedCarID = 5;  // the carousel shows a car still to buy
  menuUI->SetActive(false);          // as in a run
  game->SetActive(true);
  menu.StartGame(false, false);
  Run(1.0);
  // A refusal builds nothing and also swaps the groups back, or the player would be left in a run
  // without a map.
  EXPECT_EQ(maps, 0);
  EXPECT_TRUE(menuUI->activeSelf());
  EXPECT_FALSE(game->activeSelf());

  // A test drive lets the car start without buying it.
  menu.StartGame(true, true);
  Run(1.0);
  EXPECT_EQ(maps, 1);
}

TEST_F(MenuTest, AnArmedBoosterBelongsToTheFirstRunOfAStartFromTheMenuOnly) {
  Menu& menu = MakeMenu();
  Scene& s = *Engine::Get().CurrentScene();
  for (size_t i = 0; i < menu.boostArrow.size(); ++i) {
    auto& arrow = s.Create("arrow" + std::to_string(i)).Add<engine::ui::Image>();
    arrow.SetEnabled(false);
    menu.boostArrow[i] = arrow;
  }
  struct Case {
    int armed;
    int coins;
    bool fuel, speed;
  };
  for (const Case c :
       {Case{0, 2, false, false}, Case{1, 1, true, false}, Case{2, 1, false, true}}) {
    SCOPED_TRACE(c.armed);
    // Exactly one arrow is enabled per case, which also clears the previous case's choice. Its
    // index decides the effect: 0 doubles coins, 1 boosts fuel, 2 boosts speed.
    for (size_t i = 0; i < menu.boostArrow.size(); ++i)
      menu.boostArrow[i]->SetEnabled(static_cast<int>(i) == c.armed);
    menu.boostStart = true;  // the booster window is open and its video was watched
    menu.StartGame(true, true);
    // Read before any frame runs, so the booster has to be applied within StartGame itself.
    EXPECT_EQ(Coin::doubleCoin, c.coins);
    EXPECT_EQ(CarManager::boostFuel, c.fuel);
    EXPECT_EQ(CarManager::boostSpeed, c.speed);
    // The sequence must end first, since a start requested while one is running is ignored.
    Run(1.0);
    // A restart drives without it, and so does the next start once the window is closed.
    menu.StartGame(false, false);
    EXPECT_FALSE(menu.boostStart);
    EXPECT_EQ(Coin::doubleCoin, 1);
    EXPECT_FALSE(CarManager::boostFuel || CarManager::boostSpeed);
    Run(1.0);
  }
}

TEST_F(MenuTest, FocusLostInTheMenuLeavesTimeRunning) {
  Engine::Get().RegisterScene(1, [](Scene& s) { scenes::BuildMainScene(s); });
  Engine::Get().Start(1);
  Run(1.5);
  Engine::Get().Focus(false);
  // Gives a pause time to show up; after it, half a second of frames must advance the game clock
  // by more than 0.4.
  Run(0.5);
  EXPECT_EQ(Time::timeScale, 1.0f);
  const double before = Time::time;
  Run(0.5);
  EXPECT_GT(Time::time, before + 0.4) << "game time must go on in the menu without focus";
  Engine::Get().Focus(true);
}

TEST_F(MenuTest, TheLoadingBarHoldsBelowFourTenthsUntilTheMapExists) {
  Engine::Get().RegisterScene(1, [](Scene& s) { scenes::BuildMainScene(s); });
  Engine::Get().Start(1);
  Run(1.5);
  Menu& menu = *Menu::instance;
  // No template has this name, so the sequence cannot get past waiting for its map.
  menu.stageText = {"test/none"};  // a map that never comes
  menu.StartMainGame();
  Run(3.0);
  ASSERT_TRUE(menu.loadBar);
  // The lower bound shows that the bar did advance, the upper one that it stopped short of its
  // target.
  EXPECT_GE(menu.loadBar->GetFill(), Menu::kFirstPhase);
  EXPECT_LT(menu.loadBar->GetFill(), Menu::kFirstTarget);
  EXPECT_TRUE(menu.isLoading);
}

}  // namespace
