#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Progress/Achievements.h"

/// Reads the achievement table, assets/achievements.json: every achievement in id order with
/// its targets and points, one of each for a single tier or three for three tiers, and how many
/// of them the list shows. Names and tier texts come from the text tables under
/// "achiev.N.name" and "achiev.N.d1" to "achiev.N.d3" for the shown ones. False with `error`
/// naming the file and the field.
bool LoadAchievementTable(std::string_view file, std::vector<AchievClass>& out, int& shown,
                          std::string& error);
