#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The flat part of the profile's cloud copy: ownership, records, balances and the profile
/// name, one compact JSON object with its members in the order declared here. The six save
/// records travel beside it as their own texts.
struct GameData {
  static constexpr int kCars = 32;
  static constexpr int kStages = 15;
  static constexpr int kTrials = 25;
  static constexpr int kAchievements = 33;
  static constexpr int kPacks = 30;

  std::vector<bool> bCar = std::vector<bool>(kCars, false);
  std::vector<bool> bStage = std::vector<bool>(kStages, false);
  std::vector<bool> challenge = std::vector<bool>(kTrials, false);
  std::vector<float> challengeTime = std::vector<float>(kTrials, 0.0f);
  std::vector<int> challengeCarTime = std::vector<int>(kTrials, 0);
  std::vector<int> recordDistance = std::vector<int>(kStages, 0);
  std::vector<int> achievProgress = std::vector<int>(kAchievements, 0);
  std::vector<int> garage = std::vector<int>(kCars, 0);
  std::vector<int> packStore = std::vector<int>(kPacks, 0);
  int money = 0;
  int gems = 0;
  int achievments = 0;
  int distancePoint = 0;
  std::string playerName;
  int playerFlag = 0;
  std::string playerID;
};

std::string ToJson(const GameData& g);
/// Reads a copy. Arrays shorter than today's (copies made by older versions carried 8 stages
/// and 24 achievements) read as they are, longer ones are cut; a member of the wrong type, a
/// missing balance or a text that is no object gives nothing.
std::optional<GameData> GameDataFromJson(std::string_view text);
