#pragma once

#include <memory>
#include <string>

struct StageData;

struct StageData;

namespace scenes {
/// How many endless stages the game has.
inline constexpr int kStageCount = 15;
/// The template path of an endless stage's map, "stages/stage0".
std::string StagePath(int stageId);
/// Registers the map template of every endless stage that has its data file.
void RegisterStages();
/// The data of a registered stage, or null.
const StageData* StageDataOf(int stageId);
/// Registers one stage's map template under `path` from data already read.
void RegisterStage(const std::string& path, std::shared_ptr<const StageData> data);
}  // namespace scenes
