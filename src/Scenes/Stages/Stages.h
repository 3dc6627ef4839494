#pragma once

#include <memory>
#include <string>

class Stage;
struct StageData;
class Terrain;

namespace engine {
class Object;
}
struct TrialData;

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
/// The road of a level that does not go on: its ground, and segments with their pickups and
/// props up to the end of its start part, under `root` that carries `stage`; no target posts.
/// Returns the road's shape, for placing things of the level's own on it.
std::shared_ptr<const Terrain> BuildLevelRoad(engine::Object& root, Stage& stage,
                                              std::shared_ptr<const StageData> data);
/// The template path of a trial's map, "trials/trial0".
std::string TrialPath(int trial);
/// Registers the map template of every trial that has its course file.
void RegisterTrials();
/// The course of a registered trial, or null.
const TrialData* TrialDataOf(int trial);
/// Registers one trial's map template under `path` from a course already read.
void RegisterTrial(const std::string& path, std::shared_ptr<const TrialData> trial);
}  // namespace scenes
