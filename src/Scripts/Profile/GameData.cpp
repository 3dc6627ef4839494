/*
 * Turns the flat profile into one JSON object and back. Reading goes through ReadArray and
 * ReadValue, which pick the ReadElement overload for the target type, so type and range checks sit
 * in one place. A default GameData supplies the array limits, and the first member that fails
 * rejects the whole copy.
 */
#include "Scripts/Profile/GameData.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

bool ReadElement(const Json& e, bool& out) {
  if (!e.is_boolean()) return false;
  out = e.get<bool>();
  return true;
}

// Reads through 64 bits so that 3000000000 fails the range check instead of being narrowed to a
// wrong int; a number written as 2.0 fails too.
bool ReadElement(const Json& e, int& out) {
  if (!e.is_number_integer()) return false;
  const int64_t v = e.get<int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

// Integers are accepted here, so a time written as 12 reads as 12.0f.
bool ReadElement(const Json& e, float& out) {
  if (!e.is_number()) return false;
  const double v = e.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(v);
  return true;
}

bool ReadElement(const Json& e, std::string& out) {
  if (!e.is_string()) return false;
  out = e.get<std::string>();
  return true;
}

template <class T>
bool ReadArray(const Json& j, const char* name, std::vector<T>& out) {
  // The array arrives at its default length, which becomes the limit: 40 stored stages keep the
  // first 15, and 8 stay 8. Elements beyond the limit are not examined. On failure the array may
  // be half filled.
  const size_t limit = out.size();
  auto it = j.find(name);
  if (it == j.end() || !it->is_array()) return false;
  out.clear();
  for (const Json& e : *it) {
    if (out.size() == limit) break;
    T value{};
    if (!ReadElement(e, value)) return false;
    out.push_back(value);
  }
  return true;
}

template <class T>
bool ReadValue(const Json& j, const char* name, T& out, bool required) {
  auto it = j.find(name);
  // A missing optional member keeps its default; one that is present must still have the right
  // type.
  if (it == j.end()) return !required;
  return ReadElement(*it, out);
}

}  // namespace

std::string ToJson(const GameData& g) {
  Json j = Json::object();
  j["bCar"] = g.bCar;
  j["bStage"] = g.bStage;
  j["challenge"] = g.challenge;
  j["challengeTime"] = g.challengeTime;
  j["challengeCarTime"] = g.challengeCarTime;
  j["recordDistance"] = g.recordDistance;
  j["achievProgress"] = g.achievProgress;
  j["garage"] = g.garage;
  j["packStore"] = g.packStore;
  j["money"] = g.money;
  j["gems"] = g.gems;
  j["achievments"] = g.achievments;
  j["distancePoint"] = g.distancePoint;
  j["playerName"] = g.playerName;
  j["playerFlag"] = g.playerFlag;
  j["playerID"] = g.playerID;
  return j.dump();
}

std::optional<GameData> GameDataFromJson(std::string_view text) {
  // A parse error yields a discarded value, which is no object, so bad text returns nothing
  // without throwing.
  const Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return std::nullopt;
  GameData g;
  const bool ok =
      ReadArray(j, "bCar", g.bCar) && ReadArray(j, "bStage", g.bStage) &&
      ReadArray(j, "challenge", g.challenge) && ReadArray(j, "challengeTime", g.challengeTime) &&
      ReadArray(j, "challengeCarTime", g.challengeCarTime) &&
      ReadArray(j, "recordDistance", g.recordDistance) &&
      ReadArray(j, "achievProgress", g.achievProgress) && ReadArray(j, "garage", g.garage) &&
      ReadArray(j, "packStore", g.packStore) && ReadValue(j, "money", g.money, true) &&
      ReadValue(j, "gems", g.gems, true) && ReadValue(j, "achievments", g.achievments, true) &&
      ReadValue(j, "distancePoint", g.distancePoint, true) &&
      ReadValue(j, "playerName", g.playerName, false) &&
      ReadValue(j, "playerFlag", g.playerFlag, false) &&
      ReadValue(j, "playerID", g.playerID, false);
  if (!ok) return std::nullopt;
  return g;
}
