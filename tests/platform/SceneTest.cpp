/*
 * Drives the engine frame by frame and checks the order of component callbacks, object lifetime,
 * routines, repeating calls, physics catch-up, transforms and scene switches. Recorder components
 * write their callbacks into one shared log, which the tests compare with an expected order or
 * count. The fixture starts each test on a fresh engine with an empty scene 0, and time passes
 * only through Frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"

using namespace engine;

namespace {

// Shared by the Recorders of a test. It outlives the engine, so SetUp has to empty it.
std::vector<std::string> calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  void OnCreate() override { calls.push_back(id_ + ".create"); }
  void OnStart() override { calls.push_back(id_ + ".start"); }
  void OnFrame() override { calls.push_back(id_ + ".frame"); }
  void OnLateFrame() override { calls.push_back(id_ + ".late"); }
  void OnPhysicsStep(float) override { calls.push_back(id_ + ".step"); }
  void OnDestroy() override { calls.push_back(id_ + ".destroy"); }

 private:
  std::string id_;
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    Engine::Reset();
    Engine::Get().RegisterScene(0, [](Scene&) {});
    Engine::Get().Start(0);
  }
  void TearDown() override { Engine::Reset(); }
  Scene& S() { return *Engine::Get().CurrentScene(); }
  void Frame(double s = 1.0 / 60.0) { Engine::Get().Frame(s); }
};

TEST_F(SceneTest, LifeCycleRunsInCreationOrderAndStartsAfterTheCreatorReturns) {
  Object& a = S().Create("a");
  a.Add<Recorder>("a");
  Object& b = S().Create("b");
  b.Add<Recorder>("b");
  EXPECT_EQ(calls, (std::vector<std::string>{"a.create", "b.create"}));
  calls.clear();
  // A frame of 1/120 s brings one physics step here, so the expected list holds a single step per
  // component, between the starts and the frame calls.
  Frame(1.0 / 120.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "b.start", "a.step", "b.step", "a.frame",
                                             "b.frame", "a.late", "b.late"}));
}

TEST_F(SceneTest, InactiveSubtreeIsNotCreatedOrCalledUntilActivated) {
  Object& parent = S().Create("p");
  parent.SetActive(false);
  Object& child = parent.AddChild("c");
  child.Add<Recorder>("c");
  Frame();
  EXPECT_TRUE(calls.empty());
  parent.SetActive(true);
  // Activation creates the component at once, but its start and frame calls wait for the next
  // frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"c.create"}));
  Frame();
  EXPECT_EQ(calls.back(), "c.late");
  calls.clear();
  parent.SetActive(false);
  Frame();
  // Deactivation is not destruction: no destroy call is logged, the component just leaves the live
  // list.
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(S().LiveComponents().size(), 0u);
}

TEST_F(SceneTest, HandlesReadUnsetOnlyAfterTheFrameOfDestruction) {
  Object& o = S().Create("o");
  auto& r = o.Add<Recorder>("o");
  Handle<Object> ho(o);
  Handle<Recorder> hr(r);
  Object& child = o.AddChild("child");
  Handle<Object> hc(child);
  S().Destroy(o);
  EXPECT_TRUE(ho);  // still there for the rest of the frame
  Frame();
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hr);
  EXPECT_FALSE(hc);
  EXPECT_EQ(calls.back(), "o.destroy");
  EXPECT_EQ(S().ObjectCount(), 1u);  // the root alone
}

TEST_F(SceneTest, DelayedDestructionRunsOnScaledTime) {
  Object& o = S().Create("o");
  Handle<Object> h(o);
  S().Destroy(o, 0.5f);
  // Sixty frames at scale 0 use up none of the 0.5 s delay. Back at scale 1, 30 frames of 1/60 s
  // cover it and the 31st allows for rounding.
  Time::timeScale = 0.0f;
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_TRUE(h);
  Time::timeScale = 1.0f;
  for (int i = 0; i < 31; ++i) Frame();
  EXPECT_FALSE(h);
}

class Waiter : public Component {
 public:
  int stage = 0;
  // Each stage marks a point passed. Stage 2 is never seen between frames, since Inner starts in
  // the same run and sets 3 before its own wait.
  Routine Wait() {
    stage = 1;
    co_await Seconds(0.5f);
    stage = 2;
    co_await Inner();
    stage = 4;
  }
  Routine Inner() {
    stage = 3;
    co_await NextFrame();
  }
};

TEST_F(SceneTest, RoutinesStandStillAtTimeScaleZeroAndEndWithTheirObject) {
  Object& o = S().Create("o");
  auto& w = o.Add<Waiter>();
  w.StartRoutine(w.Wait());
  EXPECT_EQ(w.stage, 1);  // ran up to its first wait at once
  Time::timeScale = 0.0f;
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_EQ(w.stage, 1);
  Time::timeScale = 1.0f;
  int frames = 0;
  while (w.stage == 1 && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_NEAR(frames, 30, 1);  // half a second of 60 Hz frames
  EXPECT_EQ(w.stage, 3);       // the child ran at once, up to its own wait
  Frame();
  EXPECT_EQ(w.stage, 4);
  EXPECT_EQ(w.RoutineCount(), 0u);

  // Deactivating the object drops the routine for good. After reactivation, 60 frames are twice
  // the half-second wait, yet the stage stays at 1.
  w.StartRoutine(w.Wait());
  o.SetActive(false);
  EXPECT_EQ(w.RoutineCount(), 0u);
  o.SetActive(true);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(w.stage, 1);
}

class SelfStopper : public Component {
 public:
  int runs = 0;
  Routine Loop() {
    for (;;) {
      ++runs;
      // The stop comes from inside the running routine, which still goes on to its co_await, so
      // its state must stay valid until it suspends. It is then not resumed, and runs stays at 3.
      if (runs == 3) StopRoutines();
      co_await NextFrame();
    }
  }
};

TEST_F(SceneTest, ARoutineCanStopItselfWhileRunning) {
  auto& s = S().Create("o").Add<SelfStopper>();
  s.StartRoutine(s.Loop());
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(s.runs, 3);
}

TEST_F(SceneTest, NamedRepeatingCallsRunOnScaledTimeAndCanBeCancelled) {
  auto& c = S().Create("o").Add<Recorder>("o");
  int count = 0;
  // The first call comes after 2 s and the others 1 s apart, so the 241 frames below reach the
  // calls at 2, 3 and 4 s with one frame to spare.
  c.InvokeRepeating("Tick", 2.0f, 1.0f, [&] { ++count; });
  for (int i = 0; i < 60 * 4 + 1; ++i) Frame();  // 4 s: calls at 2, 3 and 4
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(c.IsInvoking("Tick"));
  c.CancelInvoke("Tick");
  EXPECT_FALSE(c.IsInvoking("Tick"));
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(count, 3);
}

TEST_F(SceneTest, PhysicsCatchUpIsBoundedAndPausedByTimeScale) {
  S().Create("o").Add<Recorder>("o");
  // An empty frame gets the start call out of the way, so that the log then holds only what the
  // hitch causes.
  Frame(0.0);
  calls.clear();
  Frame(0.25);  // a long hitch
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "o.step"), Time::kMaxCatchUpSteps);
  calls.clear();
  Time::timeScale = 0.0f;
  Frame(1.0 / 60.0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "o.step"), 0);
}

TEST_F(SceneTest, TransformsComposeAndAFlatZScaleIsHarmless) {
  Object& p = S().Create("p");
  p.localPosition = {10.0, 0.0};
  p.localRotation = 90.0f;
  p.localScale = {2.0f, 2.0f, 0.0f};
  Object& c = p.AddChild("c");
  c.localPosition = {1.0, 0.0};
  // The child's (1, 0) is doubled to (2, 0), turned by 90 degrees to (0, 2) and moved to (10, 2).
  EXPECT_NEAR(c.Position().x, 10.0, 1e-9);
  EXPECT_NEAR(c.Position().y, 2.0, 1e-9);
  // With a z scale of 0 a full 3D matrix would have no inverse, so the way back must work in the
  // plane alone.
  const glm::dvec2 back = p.InverseTransformPoint(c.Position());
  EXPECT_NEAR(back.x, 1.0, 1e-9);
  EXPECT_NEAR(back.y, 0.0, 1e-9);
  // At 1e7 neighbouring floats lie a whole unit apart, so this holds only while positions are kept
  // in doubles.
  c.SetPosition({1e7 + 0.001, 5.0});  // far down the road, still to the millimetre
  EXPECT_NEAR(c.Position().x, 1e7 + 0.001, 1e-6);
}

TEST_F(SceneTest, SceneSwitchDestroysTheOldSceneAtTheEndOfTheFrame) {
  bool built = false;
  Engine::Get().RegisterScene(1, [&](Scene& s) {
    built = true;
    s.Create("menu");
  });
  S().Create("loading").Add<Recorder>("l");
  Engine::Get().LoadScene(1);
  Frame();
  EXPECT_TRUE(built);
  EXPECT_EQ(S().BuildIndex(), 1);
  // The old scene's component is told of its destruction within the same frame that builds the new
  // scene.
  EXPECT_EQ(calls.back(), "l.destroy");
  EXPECT_NE(S().Find("menu"), nullptr);
}

}  // namespace
