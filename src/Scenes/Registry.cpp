#include "Scenes/Registry.h"

#include "Localization/Localization.h"
#include "Scenes/SceneIndex.h"
#include "platform/scene/Engine.h"

namespace scenes {

void RegisterAll() {
  engine::Engine& e = engine::Engine::Get();
  e.RegisterScene(kLoadingScene, [](engine::Scene& s) { BuildLoadingScene(s); });
  e.RegisterScene(kMainScene, [](engine::Scene& s) { BuildMainScene(s); });
}

void BuildLoadingScene(engine::Scene& scene) { scene.Create("Managers"); }

void BuildMainScene(engine::Scene& scene) {
  engine::Object& managers = scene.Create("Managers");
  managers.AddChild("Localization").Add<Localization>();
}

}  // namespace scenes
