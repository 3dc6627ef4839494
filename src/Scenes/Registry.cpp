/*
 * Gives the engine the two scenes as lambdas that build them when called, then runs the
 * registration of props, stages, trials, cars and missions in turn.
 */
#include "Scenes/Registry.h"
#include "Scenes/Story/Story.h"

#include "Scenes/Cars/Cars.h"
#include "Scenes/Props/Props.h"
#include "Scenes/SceneIndex.h"
#include "Scenes/Stages/Stages.h"
#include "platform/scene/Engine.h"

namespace scenes {

void RegisterAll() {
  engine::Engine& e = engine::Engine::Get();
  e.RegisterScene(kLoadingScene, [](engine::Scene& s) { BuildLoadingScene(s); });
  e.RegisterScene(kMainScene, [](engine::Scene& s) { BuildMainScene(s); });
  RegisterProps();
  RegisterStages();
  RegisterTrials();
  RegisterCars();
  RegisterMissions();
}

}  // namespace scenes
