// The trial courses' files: the few numbers of a trial and the road it is driven on.

#include "Scripts/World/TrialData.h"

#include <fmt/format.h>

#include "platform/services/Assets.h"

using json = nlohmann::json;

namespace {

constexpr int kMaxEnergy = 10;  ///< no trial costs more than a full energy bar

// The trials' park: level ground with a kerb, cones and flags at the roadside, a few coins
// along the way and a can now and then for the longer courses.
json Defaults(int index, double finish) {
  // These values hold until the trial's file names the same field. The seed follows the index, so
  // trial 3 gets 7103, and the start part reaches past the finish line: a finish of 400 m makes
  // startLength 400 + 260 = 660.
  return json{
      {"id", 0},
      {"seed", 7100 + index},
      {"art", "art/trials"},
      {"skyColour", "#4b4f9c"},
      {"roadStart", -60},
      {"startLength", finish + TrialData::kRunOut},
      {"repeatLength", 600},
      {"segmentLength", 150},
      {"hills", json::array({{{"at", 0}, {"amplitude", 0}, {"wavelength", 60}, {"maxSlope", 0}}})},
      {"repeatHills", {{"amplitude", 0}, {"wavelength", 60}, {"maxSlope", 0}}},
      {"pickups",
       {{"pickupFirst", 60},
        {"coinsPerLine", 6},
        {"coinSpacing", 1.6},
        {"coinLift", 1.1},
        {"coinEvery", json::array({json::array({0, 140})})},
        {"coinValue", json::array({json::array({0, 5})})},
        {"gemFirst", 1e6},
        {"gemEvery", 1e6},
        {"fuelFirst", 420},
        {"fuelEvery", json::array({json::array({0, 520})})},
        {"fuelLapEvery", json::array({1000, 1000, 1000, 1000})}}},
      {"ground",
       {{"fillTop", "#8a5a3c"},
        {"fillBottom", "#4a2e22"},
        {"rimDepth", 0.8},
        {"rimLift", 0.1},
        {"soilTile", 7.11}}},
      {"decor",
       {{"every", 9},
        {"kinds", json::array({
                      {{"art", "cone.svg"}, {"width", 0.7}, {"sink", 0.04}, {"weight", 3}},
                      {{"art", "flag_pole.svg"}, {"width", 1.0}, {"sink", 0.06}, {"weight", 2}},
                      {{"art", "tyre_stack.svg"}, {"width", 1.2}, {"sink", 0.05}, {"weight", 2}},
                      {{"art", "banner_stand.svg"}, {"width", 2.4}, {"sink", 0.06}, {"weight", 1}},
                      {{"art", "barrier.svg"}, {"width", 2.2}, {"sink", 0.05}, {"weight", 2}},
                      {{"art", "light_tower.svg"}, {"width", 1.6}, {"sink", 0.06}, {"weight", 0.5}},
                  })}}},
  };
}

// Both ends of the range are allowed. `out` is written only on success, and on failure `error`
// names the file, the key and the range.
bool Whole(const json& doc, const char* key, int lo, int hi, int& out, std::string& error,
           std::string_view file) {
  // The order of the tests matters: the key must exist before a const document is indexed, and the
  // value must be an integer before it is read as one. A 3.0 in the file is a floating-point
  // number to the JSON library and is refused.
  if (!doc.contains(key) || !doc[key].is_number_integer() || doc[key].get<int>() < lo ||
      doc[key].get<int>() > hi) {
    error = fmt::format("{}: {}: is not a whole number from {} to {}", file, key, lo, hi);
    return false;
  }
  out = doc[key].get<int>();
  return true;
}

}  // namespace

bool TrialData::Load(std::string_view relative, TrialData& out, std::string& error) {
  json doc;
  if (!engine::Assets::ReadJson(relative, doc, error)) return false;
  return Parse(doc, relative, out, error);
}

// Works on a local trial and hands it over at the very end, so a failure at any step leaves `out`
// as the caller had it.
bool TrialData::Parse(const json& doc, std::string_view file, TrialData& out, std::string& error) {
  error.clear();
  if (!doc.is_object()) {
    error = fmt::format("{}: is not an object", file);
    return false;
  }
  TrialData t;
  // The chain stops at the first bad field, so `error` tells of that one alone. The index runs
  // from 0 to 24, one less than kCount.
  if (!Whole(doc, "trial", 0, kCount - 1, t.index, error, file) ||
      !Whole(doc, "energy", 1, kMaxEnergy, t.needFeul, error, file) ||
      !Whole(doc, "coins", 0, 1000000, t.coinReward, error, file) ||
      !Whole(doc, "gems", 0, 1000, t.gemReward, error, file))
    return false;
  if (!doc.contains("finish") || !doc["finish"].is_number() ||
      doc["finish"].get<double>() < 100.0 || doc["finish"].get<double>() > 20000.0) {
    error = fmt::format("{}: finish: is not a distance from 100 to 20000 m", file);
    return false;
  }
  t.finish = doc["finish"].get<double>();

  // The defaults need the index and the finish, so both are read and checked before this.
  json road = Defaults(t.index, t.finish);
  // The trial's own numbers are left out here; what remains is laid over the defaults, whole value
  // by whole value. A file that gives "ground" must therefore give all of it, as nothing of the
  // default ground is kept.
  for (const auto& [key, value] : doc.items()) {
    if (key == "trial" || key == "energy" || key == "coins" || key == "gems" || key == "finish")
      continue;
    // Pickups are merged field by field instead: a file that names just coinValue keeps the
    // default coinSpacing and the rest.
    if (key == "pickups" && value.is_object()) {
      for (const auto& [k, v] : value.items()) road["pickups"][k] = v;
      continue;
    }
    road[key] = value;
  }
  if (!StageData::Parse(road, file, t.road, error)) return false;
  // A piece may end exactly on the finish line. With the finish at 400 m, a piece at 390 m may
  // span 10 m, but one of 12 m ends at 402 and fails the file.
  for (const SetPiece& p : t.road.pieces)
    if (p.at + p.Span() > t.finish) {
      error = fmt::format("{}: setPieces: a piece at {} m runs past the finish line", file, p.at);
      return false;
    }
  out = std::move(t);
  return true;
}
