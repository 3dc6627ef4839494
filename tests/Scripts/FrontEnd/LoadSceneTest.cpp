#include "Scripts/FrontEnd/LoadScene.h"

#include <gtest/gtest.h>

#include "Scripts/Progress/LeaderBoard.h"
#include "platform/scene/Engine.h"

using namespace engine;

namespace {

// Runs the loading scene at 60 Hz with the restore reporting done at `doneAt` seconds (never
// when negative) and returns the second at which the main scene was built.
double MainSceneAt(double doneAt) {
  Engine::Reset();
  LeaderBoard::isLoad = false;
  double builtAt = -1.0;
  Engine::Get().RegisterScene(0, [](Scene& s) { s.Create("loading").Add<LoadScene>(); });
  Engine::Get().RegisterScene(1, [&](Scene&) { builtAt = Time::time; });
  Engine::Get().Start(0);
  for (int frame = 0; frame < 60 * 8 && builtAt < 0; ++frame) {
    if (doneAt >= 0 && Time::time >= doneAt) LeaderBoard::isLoad = true;
    Engine::Get().Frame(1.0 / 60.0);
  }
  Engine::Reset();
  return builtAt;
}

TEST(LoadScene, MovesOnAtTheFirstCheckAfterTheRestoreReportsAndAtFiveSecondsRegardless) {
  struct Case {
    double doneAt;
    double expected;
  };
  for (Case c : {Case{0.2, 2.0}, Case{1.5, 2.0}, Case{2.5, 3.0}, Case{4.2, 5.0}, Case{-1.0, 5.0}}) {
    SCOPED_TRACE(c.doneAt);
    EXPECT_NEAR(MainSceneAt(c.doneAt), c.expected, 0.02);
  }
}

}  // namespace
