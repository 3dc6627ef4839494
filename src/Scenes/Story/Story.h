#pragma once

#include <string>

class Scenario;

namespace scenes {
/// How many story missions there are, lessons included.
inline constexpr int kMissionCount = 23;
/// The map template of story mission number `n` (1 to 23), "Missions/Mission3".
std::string MissionMapPath(int n);
/// Registers the maps of the story's missions, their bots and props, and the cars that only
/// the story drives.
void RegisterMissions();
/// Fills the story's mission list from its data file; false with `error` naming the fault.
bool LoadMissions(Scenario& story, std::string& error);
}  // namespace scenes
