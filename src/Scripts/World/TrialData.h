#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "Scripts/World/StageData.h"

/// One timed trial: a short course laid out piece by piece on level road, with a finish line,
/// what a run of it costs in trial energy and what its first finish pays.
struct TrialData {
  static constexpr int kCount = 25;
  static constexpr double kRunOut = 260.0;  ///< metres of level road past the finish line

  int index = 0;        ///< 0-based; the card and the time table call it level index + 1
  double finish = 400;  ///< metres from the start line to the finish line
  int needFeul = 1;     ///< trial energy one run costs
  int coinReward = 0;   ///< paid on the first finish
  int gemReward = 0;
  StageData road;  ///< the course as a road: its hills, pieces, props and pickups

  /// Reads one trial file, "trials/trial0.json"; false with `error` naming the file and field.
  static bool Load(std::string_view relative, TrialData& out, std::string& error);
  /// A trial file names only what makes the course; the rest of its road is the trials' own
  /// look and level ground, filled in here before the road is read like a stage's.
  static bool Parse(const nlohmann::json& doc, std::string_view file, TrialData& out,
                    std::string& error);
};
