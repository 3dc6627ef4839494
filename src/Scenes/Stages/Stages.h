#pragma once

#include <string>

namespace scenes {
/// The template path of an endless stage's map, "stages/stage0".
std::string StagePath(int stageId);
/// Registers the map template of every endless stage that has its data file.
void RegisterStages();
}  // namespace scenes
