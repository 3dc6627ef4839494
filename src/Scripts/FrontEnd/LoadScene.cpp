/*
 * Opens the main scene once, either from a repeating check of LeaderBoard::isLoad or from a
 * routine that waits out the give-up time.
 */
#include "Scripts/FrontEnd/LoadScene.h"

#include "Scripts/Progress/LeaderBoard.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"

namespace {
constexpr int kMainSceneIndex = 1;
}

void LoadScene::OnStart() {
  InvokeRepeating("StartMainScene", kFirstCheck, kCheckEvery, [this] { StartMainScene(); });
  StartRoutine(LoadMainScene());
}

void LoadScene::StartMainScene() {
  if (!LeaderBoard::isLoad || leaving_) return;
  engine::log::Info("OK");
  leaving_ = true;
  // Stops the waiting LoadMainScene, which would otherwise open the scene a second time.
  StopRoutines();
  CancelInvoke("StartMainScene");
  engine::Engine::Get().LoadScene(kMainSceneIndex);
}

engine::Routine LoadScene::LoadMainScene() {
  co_await engine::Seconds(kGiveUp);
  CancelInvoke("StartMainScene");
  leaving_ = true;
  engine::Engine::Get().LoadScene(kMainSceneIndex);
}
