// The daily tasks and the task screen's cooldowns, on a scene of their own with the real task
// table, an in-memory profile and a device clock the test sets.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "Scripts/FrontEnd/Menu.h"
#include "Scripts/Monetization/NetAdapter.h"
#include "Scripts/Profile/Keys.h"
#include "Scripts/Profile/Resources.h"
#include "Scripts/Profile/SaveLoadManager.h"
#include "Scripts/Race/CarManager.h"
#include "Scripts/Race/GameManager.h"
#include "Scripts/Tasks/DailyTaskComponent.h"
#include "Scripts/Tasks/Tasks.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Random.h"
#include "platform/services/Assets.h"
#include "platform/services/Device.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Text.h"

namespace prefs = engine::prefs;

namespace {

// Stays an int because the profile stores moments with SetInt. It leaves room for the longest
// absence tested below: 4000 days of 86400 s bring it to 2,145,600,000, under the int limit of
// 2,147,483,647.
constexpr int kNow = 1'800'000'000;

// Make builds the objects and has to come before Start or OpenSet, which bring the tasks up.
// Values of the table or the profile that a test wants different are changed between or after
// these calls.
class TasksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Time::Reset();
    prefs::OpenInMemory();
    // Statics outlive the scene of the test before, so a pointer left in them would lead to
    // objects that are gone.
    Tasks::instance = nullptr;
    DailyTaskComponent::instance = nullptr;
    Resources::instance = nullptr;
    CarManager::instance = nullptr;
    NetAdapter::instance = nullptr;
    // Zero is what the video tests below read as no video asked for.
    NetAdapter::state = 0;
    // A fixed seed repeats the same random deals on each run, so a failure can be reproduced.
    engine::Random::Seed(7);
    now = kNow;
    // The lambda reads `now` at each call, so a test moves the device clock by assigning the
    // field. It holds `this`, so TearDown has to put the real clock back before the fixture goes.
    engine::Device::Get().unixSeconds = [this] { return static_cast<int64_t>(now); };
    engine::Assets::SetRoot(std::string(TR_SOURCE_DIR) + "/assets");
    engine::Engine::Get().RegisterScene(0, [](engine::Scene&) {});
    engine::Engine::Get().Start(0);
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::Device::UseReal();
    Tasks::instance = nullptr;
    DailyTaskComponent::instance = nullptr;
    Resources::instance = nullptr;
    CarManager::instance = nullptr;
  }

  // The reference is good until the next Engine::Reset; a test that resets midway has to start a
  // scene and call Make again.
  engine::Scene& S() { return *engine::Engine::Get().CurrentScene(); }

  // The tasks with their buttons as the window has them at start: the start buttons shown,
  // the others hidden. Nothing has run yet: `Start` deals or reloads.
  void Make() {
    engine::Object& o = S().Create("managers");
    saves = &o.Add<SaveLoadManager>();
    wallet = &o.Add<Resources>();
    tasks = &o.Add<Tasks>();
    dtc = &o.Add<DailyTaskComponent>();
    tasks->saveLoadManager = saves;
    tasks->dtc = dtc;
    dtc->tasks = tasks;
    // As their start would, which the test calls itself.
    Tasks::instance = tasks;
    DailyTaskComponent::instance = dtc;
    std::string error;
    // Fills the task table and also the cooldown lengths in `startTime`, so a test that wants its
    // own cooldown overwrites it after Make. ASSERT_TRUE returns from the function it stands in,
    // which therefore has to return void.
    ASSERT_TRUE(LoadTaskTable("tasks.json", tasks->tasks, dtc->startTime, error)) << error;
    for (size_t i = 0; i < Tasks::kSlots; ++i) {
      auto make = [&](const std::string& name, bool on) {
        engine::Object& b = S().Create(name + std::to_string(i));
        b.SetActive(on);
        return engine::Handle<engine::Object>(&b);
      };
      tasks->startBut[i] = make("start", true);
      tasks->rewardBut[i] = make("reward", false);
      tasks->doneBut[i] = make("done", false);
      tasks->changeBut[i] = make("change", false);
      tasks->doneTask[i] = make("mark", false);
    }
    badge = &S().Create("badge");
    badge->SetActive(false);
    tasks->notifyTaskDone = badge;
    // Index 0 is the look of a bag that can be claimed, index 1 that of a bag on cooldown.
    for (auto& look : {&dtc->coinsBag, &dtc->gemsBag, &dtc->carBag}) {
      (*look)[0] = &S().Create("available");
      (*look)[1] = &S().Create("waiting");
    }
    coinTimer = &S().Create("coinTimer").Add<engine::ui::Text>();
    dtc->coinsBagTimer = coinTimer;
  }
  // On an empty profile this deals a new set. Once `kTasksExist` holds "Yes" it loads the stored
  // kinds instead, so a second call acts as a reload.
  void Start() {
    tasks->Init();
    saves->LoadTasks(true);
  }

  // Opens the slots with these kinds, as a stored set does.
  void OpenSet(int a, int b, int c) {
    // The flag and the kinds have to be stored before Start, or LoadTasks would deal a set of its
    // own.
    prefs::SetString(keys::kTasksExist, "Yes");
    for (int slot = 0; slot < 3; ++slot) saves->SaveTasks(slot, std::array{a, b, c}[slot]);
    Start();
  }
  // Stores the progress first, then has it checked against the target, then refreshes what waits
  // for a reward. Kinds count from 0 but their keys from 1, so kind 0 is stored at index 1.
  void Report(int kind, int value) {
    prefs::SetInt(keys::Indexed(keys::kTask, kind + 1), value);
    tasks->CheckTask(kind, value);
    tasks->CheckCountTask();
  }
  static bool On(const engine::Handle<engine::Object>& o) { return o.Get()->activeSelf(); }
  // The mark is 1 once the kind has reached its target, and 0 again after the reward is paid or
  // the kind is dealt anew.
  int Announced(int kind) { return prefs::GetInt(keys::Indexed(keys::kTaskCheck, kind + 1)); }
  int Target(int kind) { return tasks->Target(kind); }
  // The clock runs from `t` on.
  void ClockAt(int t) {
    // The device clock and both moments kept by the component move together, so no check sees two
    // different times. Until this is called the component has no known time.
    now = t;
    dtc->serverTime = t;
    dtc->serTime = t;
  }

  int now = kNow;
  SaveLoadManager* saves = nullptr;
  Resources* wallet = nullptr;
  Tasks* tasks = nullptr;
  DailyTaskComponent* dtc = nullptr;
  engine::Object* badge = nullptr;
  engine::ui::Text* coinTimer = nullptr;
};

TEST_F(TasksTest, EveryDealGivesThreeDifferentKinds) {
  Make();
  Start();
  // Each round checks the current set and then replaces it slot by slot, so every NewTask has to
  // avoid the kinds the other two slots still hold.
  for (int round = 0; round < 40; ++round) {
    std::set<int> kinds(tasks->rand.begin(), tasks->rand.end());
    ASSERT_EQ(kinds.size(), 3u) << "round " << round;
    for (int k : kinds) {
      EXPECT_GE(k, 0);
      EXPECT_LT(k, Tasks::kKinds);
    }
    // The stored text has to match to the character: kinds 2, 0 and 1 give {"taskKey":[2,0,1]},
    // without spaces.
    EXPECT_EQ(prefs::GetString(keys::kDataTasks),
              "{\"taskKey\":[" + std::to_string(tasks->rand[0]) + "," +
                  std::to_string(tasks->rand[1]) + "," + std::to_string(tasks->rand[2]) + "]}");
    for (int slot = 0; slot < 3; ++slot) tasks->NewTask(slot);
  }
  EXPECT_EQ(prefs::GetString(keys::kTasksExist), "Yes");
}

TEST_F(TasksTest, ATargetIsAnnouncedOnceAndPaysOnceAndAPaidSlotTakesNoReport) {
  Make();
  OpenSet(Tasks::kFlips, Tasks::kGems, Tasks::kUpgrades);
  const int flips = Target(Tasks::kFlips);
  Report(Tasks::kFlips, flips - 1);
  EXPECT_EQ(Announced(Tasks::kFlips), 0) << "below the target nothing happens";
  EXPECT_FALSE(On(tasks->rewardBut[0]));
  Report(Tasks::kFlips, flips);
  EXPECT_EQ(Announced(Tasks::kFlips), 1);
  EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kAchiev, 15)), 1);
  Report(Tasks::kFlips, flips + 1);
  EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kAchiev, 15)), 1) << "later reports are silent";
  EXPECT_TRUE(On(tasks->rewardBut[0]));
  EXPECT_FALSE(On(tasks->startBut[0]));

  const int coins = wallet->totalMoney, gems = wallet->totalGems;
  // Paying also closes the slot: its kind becomes kDone, and the progress and the mark of the old
  // kind are cleared.
  tasks->StartReward(0);
  EXPECT_EQ(wallet->totalMoney - coins, tasks->tasks[Tasks::kFlips].money[0]);
  EXPECT_EQ(wallet->totalGems - gems, tasks->tasks[Tasks::kFlips].money[1]);
  EXPECT_EQ(tasks->rand[0], Tasks::kDone);
  EXPECT_EQ(Tasks::Progress(Tasks::kFlips), 0);
  EXPECT_EQ(Announced(Tasks::kFlips), 0);
  // The slot now holds kDone, so a second claim finds nothing to pay.
  tasks->StartReward(0);
  EXPECT_EQ(wallet->totalMoney - coins, tasks->tasks[Tasks::kFlips].money[0]) << "paid once";

  // The paid slot still shows its last kind, but a report of that kind is no longer its.
  Report(Tasks::kFlips, flips);
  // The full target was reported again, but no slot holds flips any more, so neither the mark nor
  // counter 15 moves.
  EXPECT_EQ(Announced(Tasks::kFlips), 0);
  EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kAchiev, 15)), 1);
  EXPECT_FALSE(On(tasks->rewardBut[0]));
  // After a reload it stays done.
  Start();
  EXPECT_EQ(tasks->rand[0], Tasks::kDone);
  EXPECT_TRUE(On(tasks->doneTask[0]));
  EXPECT_FALSE(On(tasks->rewardBut[0]));
}

TEST_F(TasksTest, AKindDealtAgainStartsFromNothingAndMayBeAnnouncedAgain) {
  Make();
  OpenSet(Tasks::kFlips, Tasks::kGems, Tasks::kUpgrades);
  // One kind is brought to its target first, so there is a mark that a new deal of gems could
  // wrongly carry over.
  Report(Tasks::kGems, Target(Tasks::kGems));
  ASSERT_EQ(Announced(Tasks::kGems), 1);
  // A new set, however it falls, clears the mark of every kind it deals.
  for (int slot = 0; slot < 3; ++slot) tasks->NewTask(slot);
  for (int kind : tasks->rand) {
    EXPECT_EQ(Announced(kind), 0) << kind;
    EXPECT_EQ(Tasks::Progress(kind), 0) << kind;
  }
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(On(tasks->startBut[i]));
    EXPECT_TRUE(On(tasks->changeBut[i])) << "a new set may swap a task";
  }
}

TEST_F(TasksTest, ProgressAboveTheTargetIsShownAtTheTargetAndKeptReached) {
  Make();
  engine::Object& list = S().Create("list");
  std::array<engine::ui::Text*, 3> progress{};
  for (int i = 0; i < 3; ++i) {
    engine::Object& row = S().Create("row", &list);
    TaskSlot& slot = row.Add<TaskSlot>();
    progress[static_cast<size_t>(i)] = &S().Create("p", &row).Add<engine::ui::Text>();
    slot.progress = progress[static_cast<size_t>(i)];
  }
  tasks->taskList = &list;
  OpenSet(Tasks::kCoins, Tasks::kGems, Tasks::kUpgrades);
  const int target = Target(Tasks::kCoins);
  // Written straight to the profile, without CheckTask, so ShowTasks meets a value above the
  // target. If the target were 1000, the stored 1250 would have to read "1000 / 1000".
  prefs::SetInt(keys::Indexed(keys::kTask, Tasks::kCoins + 1), target + 250);
  tasks->ShowTasks();
  EXPECT_EQ(progress[0]->String(), std::to_string(target) + " / " + std::to_string(target));
  EXPECT_EQ(Tasks::Progress(Tasks::kCoins), target);
  // No report was made, so the reward button has to follow from the stored progress alone.
  tasks->CheckCountTask();
  EXPECT_TRUE(On(tasks->rewardBut[0]));
}

TEST_F(TasksTest, TheBadgeCountsTheRewardsThatWait) {
  Make();
  OpenSet(Tasks::kFlips, Tasks::kBackFlips, Tasks::kUpgrades);
  Report(Tasks::kFlips, Target(Tasks::kFlips));
  Report(Tasks::kBackFlips, Target(Tasks::kBackFlips));
  // Two of the three slots wait for their reward. Each claim takes one off the count, and the
  // badge goes out only at zero.
  EXPECT_EQ(tasks->countTD, 2);
  EXPECT_TRUE(badge->activeSelf());
  tasks->StartReward(0);
  EXPECT_EQ(tasks->countTD, 1);
  EXPECT_TRUE(badge->activeSelf());
  tasks->StartReward(1);
  EXPECT_EQ(tasks->countTD, 0);
  EXPECT_FALSE(badge->activeSelf());
}

TEST_F(TasksTest, OneSwapADayHidesEveryChangeButtonUntilTheDayIsOver) {
  Make();
  OpenSet(Tasks::kFlips, Tasks::kBackFlips, Tasks::kUpgrades);
  Report(Tasks::kUpgrades, Target(Tasks::kUpgrades));
  tasks->OpenTasks(true);
  EXPECT_TRUE(On(tasks->changeBut[0]));
  EXPECT_TRUE(On(tasks->changeBut[1]));
  EXPECT_FALSE(On(tasks->changeBut[2])) << "a reward that waits is not swapped away";

  const int before = tasks->rand[0];
  tasks->ChangeTask(0);
  // The new kind may be neither the one given up nor one that another slot holds.
  EXPECT_NE(tasks->rand[0], before);
  EXPECT_NE(tasks->rand[0], tasks->rand[1]);
  EXPECT_NE(tasks->rand[0], tasks->rand[2]);
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(On(tasks->changeBut[i]));
  EXPECT_EQ(prefs::GetInt(keys::kTimeChange), kNow);

  // Only `now` moves here, since this check goes by the device clock. The table's day is 86400 s:
  // after 86399 s the button is still hidden, after exactly 86400 s it is back.
  now = kNow + dtc->startTime[0] - 1;
  tasks->OpenTasks(true);
  EXPECT_FALSE(On(tasks->changeBut[0])) << "the day of the swap is not over";
  now = kNow + dtc->startTime[0];
  tasks->OpenTasks(true);
  EXPECT_TRUE(On(tasks->changeBut[0]));
}

TEST_F(TasksTest, TheNewTasksVideoIsNotAskedForWhileItsCooldownRunsOrNoTimeIsKnown) {
  Make();
  OpenSet(0, 1, 2);
  dtc->serverTime = 0;
  // With the time unknown, all four requests have to leave the adapter's state at 0.
  tasks->GetFreeTasks();
  dtc->GetFreeCoins();
  dtc->GetFreeGems();
  dtc->GetTestDrive();
  EXPECT_EQ(NetAdapter::state, 0) << "no video without a known time";
  ClockAt(kNow);
  // The flag is set by hand, which tests the cooldown apart from the clock. Once it is cleared,
  // the same call goes through and leaves the reward's id in `state`.
  dtc->isCons[DailyTaskComponent::kNewTasksTimer] = true;
  tasks->GetFreeTasks();
  EXPECT_EQ(NetAdapter::state, 0);
  dtc->isCons[DailyTaskComponent::kNewTasksTimer] = false;
  tasks->GetFreeTasks();
  EXPECT_EQ(NetAdapter::state, Tasks::kNewTasksReward);
}

TEST_F(TasksTest, TheCoinBagWaitsOutItsCooldownAcrossARelaunch) {
  Make();
  OpenSet(0, 1, 2);
  // A round cooldown replaces the table's own. Claimed at 1000, the bag is due at 1600, so 300 s
  // are left at 1300.
  dtc->startTime[DailyTaskComponent::kCoinsSlot] = 600;
  ClockAt(1000);
  dtc->GetCoins();
  EXPECT_EQ(wallet->totalMoney, 1500);
  // `isCons` is indexed by timer, while `startTime` and UpdateCoolDown go by slot; the two sets of
  // constants are not to be mixed.
  EXPECT_TRUE(dtc->isCons[DailyTaskComponent::kCoinsTimer]);

  // A relaunch: the running flags start clear and the first look at the clock sets them.
  dtc->isCons = {};
  ClockAt(1300);
  dtc->UpdateCoolDown(DailyTaskComponent::kCoinsSlot);
  EXPECT_TRUE(dtc->isCons[DailyTaskComponent::kCoinsTimer]);
  EXPECT_EQ(coinTimer->String(), "05:00");
  EXPECT_TRUE(dtc->coinsBag[1].Get()->activeSelf());
  EXPECT_FALSE(dtc->coinsBag[0].Get()->activeSelf());
  dtc->GetFreeCoins();
  EXPECT_EQ(NetAdapter::state, 0) << "a waiting bag asks for no video";

  dtc->isCons = {};
  // Exactly 600 s after the claim the cooldown counts as over.
  ClockAt(1600);
  dtc->UpdateCoolDown(DailyTaskComponent::kCoinsSlot);
  EXPECT_FALSE(dtc->isCons[DailyTaskComponent::kCoinsTimer]);
  EXPECT_TRUE(dtc->coinsBag[0].Get()->activeSelf());
  EXPECT_FALSE(dtc->coinsBag[1].Get()->activeSelf());
}

TEST_F(TasksTest, TheBagsPayByTheRunsEndedAndNothingWithoutATime) {
  Make();
  OpenSet(0, 1, 2);
  dtc->GetCoins();
  dtc->GetGems();
  EXPECT_EQ(wallet->totalMoney, 0) << "no time, no pay";
  EXPECT_EQ(wallet->totalGems, 0);
  const struct { int runs, coins; } cases[] = {{0, 1500}, {11, 2500}, {51, 5000}};
  int expected = 0, claim = 0;
  for (const auto& c : cases) {
    prefs::SetInt(keys::kGameCount, c.runs);
    // The claims lie 100000 s apart, more than a day. The expected total grows to 1500, then 4000,
    // then 9000.
    ClockAt(kNow + 100000 * claim++);
    dtc->GetCoins();
    expected += c.coins;
    EXPECT_EQ(wallet->totalMoney, expected) << c.runs;
  }
  dtc->GetGems();
  EXPECT_EQ(wallet->totalGems, DailyTaskComponent::kBagGems);
}

TEST_F(TasksTest, CountdownsShowMinutesAndSecondsWithTheHoursCutOff) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{5400.0f, "30:00"}, {300.0f, "05:00"}, {59.996f, "01:00"}, {61.5f, "01:01"}};
  // 5400 s is an hour and a half and shows only its 30 minutes. 59.996 rounds up to a full minute,
  // while 61.5 drops its half second.
  for (const auto& c : cases) EXPECT_EQ(DailyTaskComponent::CountdownText(c.seconds), c.text);
}

TEST_F(TasksTest, TheFirstKnownClockStartsTheDayWithoutANewSet) {
  Make();
  OpenSet(0, 1, 2);
  dtc->hoursInfo[0] = "h";
  dtc->minutesInfo[0] = "m";
  ClockAt(kNow);
  // No day is stored yet, so the first look takes the present moment as its start and all 86400 s
  // are left.
  EXPECT_EQ(dtc->UpdateCoolDown(0), "24h 0m");
  ClockAt(kNow + 5400);
  // 81000 s remain, which is 22 hours and 30 minutes. The stored start must stay at the first look
  // and not follow the clock.
  EXPECT_EQ(dtc->UpdateCoolDown(0), "22h 30m");
  EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kTimeReward, 0)), kNow);
  EXPECT_EQ(tasks->rand, (std::array<int, 3>{0, 1, 2}));
}

TEST_F(TasksTest, ANewSetComesWhenTheDayIsOverHoweverLongThePlayerWasAway) {
  for (int daysAway : {1, 30, 200, 4000}) {
    SCOPED_TRACE(daysAway);
    engine::Engine::Reset();
    prefs::OpenInMemory();
    engine::Engine::Get().RegisterScene(0, [](engine::Scene&) {});
    engine::Engine::Get().Start(0);
    Make();
    // With all three slots done, any other kind can only come from a new deal.
    OpenSet(Tasks::kDone, Tasks::kDone, Tasks::kDone);
    prefs::SetInt(keys::Indexed(keys::kTimeReward, 0), kNow);
    ClockAt(kNow + daysAway * 86400);
    dtc->UpdateCoolDown(0);
    for (int kind : tasks->rand) EXPECT_NE(kind, Tasks::kDone);
    // A single look moves the day's start to the present, however many days have passed; after 30
    // days that is kNow + 2,592,000.
    EXPECT_EQ(prefs::GetInt(keys::Indexed(keys::kTimeReward, 0)), kNow + daysAway * 86400);
  }
}

TEST_F(TasksTest, TheDistanceReportServesADistanceTaskDealtAfterALongRunAndNeverLowersIt) {
  Make();
  CarManager& cars = S().Create("cars").Add<CarManager>();
  CarManager::instance = &cars;
  OpenSet(Tasks::kFlips, Tasks::kGems, Tasks::kUpgrades);
  // No slot holds the distance kind yet, so this step uses up the report with no task to serve.
  cars.curDistance = 1200.0f;
  cars.Step(0.0f);
  ASSERT_TRUE(cars.checkTask) << "the launch's one report is made";
  // A distance task dealt later in the same launch can still be done.
  tasks->NewTask(0);
  while (tasks->rand[0] != Tasks::kDistance) tasks->ChangeTask(0);
  // Dealing the distance kind has to clear the flag, or Step would not report again in this
  // launch.
  EXPECT_FALSE(cars.checkTask);
  cars.curDistance = 300.0f;
  cars.CheckTaskDistance();  // the exit of a short run
  EXPECT_EQ(Tasks::Progress(Tasks::kDistance), 300);
  cars.curDistance = 1000.0f;
  cars.Step(0.0f);
  EXPECT_EQ(Announced(Tasks::kDistance), 1);
  cars.curDistance = 200.0f;
  cars.CheckTaskDistance();  // a shorter run ends before the reward is taken
  // Progress keeps the longest run: 200 after 1000 leaves 1000, so the reward can still be
  // claimed.
  EXPECT_EQ(Tasks::Progress(Tasks::kDistance), 1000);
  tasks->CheckCountTask();
  EXPECT_TRUE(On(tasks->rewardBut[0]));
}

TEST_F(TasksTest, TheRateRewardOfEachTierIsPaidOnce) {
  Make();
  Menu& menu = S().Create("menu").Add<Menu>();
  for (int count : {15, 50, 100}) {
    SCOPED_TRACE(count);
    GameManager::gameCount = count;
    ASSERT_TRUE(Menu::OrderDue(count));
    const int before = wallet->totalMoney;
    // OpenOrderWin sets the tier that GetStar then pays, so a claim needs both calls in this
    // order.
    menu.OpenOrderWin(count);
    menu.GetStar(2);  // a low rating pays at once
    const int paid = wallet->totalMoney - before;
    EXPECT_EQ(paid, count == 15 ? 10000 : count == 50 ? 20000 : 50000);
    EXPECT_FALSE(Menu::OrderDue(count)) << "not asked again at the same count";
    menu.OpenOrderWin(count);
    // The second round tries three stars and the market too, and the total must still show a
    // single payment.
    menu.GetStar(3);
    menu.OpenMarket();
    EXPECT_EQ(wallet->totalMoney - before, paid) << "nor paid again";
  }
  EXPECT_FALSE(Menu::OrderDue(16));
  // The count is static and outlives the scene, so it is put back for the tests that follow.
  GameManager::gameCount = 0;
}

}  // namespace
