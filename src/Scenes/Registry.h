#pragma once

#include "platform/scene/Scene.h"

namespace scenes {
/// Registers both scenes and every template with the engine.
void RegisterAll();
void BuildLoadingScene(engine::Scene& scene);
void BuildMainScene(engine::Scene& scene);
}  // namespace scenes
