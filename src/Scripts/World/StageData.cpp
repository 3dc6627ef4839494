/*
 * Turns a stage's JSON into a checked StageData, and computes the curve values and drop length
 * that the data implies. Load reads the document and hands it to Parse, which fills a local
 * StageData through one Reader. A faulty field does not stop the reading: the helpers still return
 * something usable, and the verdict comes once, at the end. The caller's object is therefore
 * replaced whole on success and left alone on failure. The two part lengths must be read before
 * the props and pieces, whose allowed ranges are worked out from them.
 */
#include "Scripts/World/StageData.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/services/Assets.h"
#include "platform/services/JsonFields.h"

// Finds the first step beyond x and blends from the one before it. With steps (0, 100) and (1000,
// 300), x = 250 gives 100 + 200 * 250 / 1000 = 150. The divisor is positive, because x has already
// passed x0 and is still below x1. An empty curve reads as 0.
double Curve::At(double x) const {
  if (steps.empty()) return 0.0;
  if (x <= steps.front().first) return steps.front().second;
  for (size_t i = 1; i < steps.size(); ++i) {
    if (x < steps[i].first) {
      const auto& [x0, v0] = steps[i - 1];
      const auto& [x1, v1] = steps[i];
      return v0 + (v1 - v0) * (x - x0) / (x1 - x0);
    }
  }
  return steps.back().second;
}

double Curve::StepAt(double x) const {
  if (steps.empty()) return 0.0;
  double v = steps.front().second;
  // The scan runs to the end and the last match wins, so it relies on ascending distances. With
  // steps (0, 100) and (1000, 300), 999 gives 100 and 1000 gives 300; an x before the first step
  // gives the first value.
  for (const auto& [sx, sv] : steps)
    if (sx <= x) v = sv;
  return v;
}

// A quarter sine falling H = height + depth over L metres starts with slope pi * H / (2 * L);
// setting that to the tangent of kDropFace and solving for L gives the length. Height 2 and depth
// 10 take about 10.9 m. Landing() adds this to the climb, so Span() and the overlap checks depend
// on it.
double SetPiece::Fall() const {
  if (kind != Kind::Drop) return 0.0;
  // The fall is a quarter sine, steepest under the lip.
  return std::numbers::pi * (height + depth) /
         (2.0 * std::tan(kDropFace * std::numbers::pi / 180.0));
}

namespace {

using nlohmann::json;

constexpr double kDropClimb = 27.0;  // degrees a starter climbs from rest
constexpr double kRadians = std::numbers::pi / 180.0;

/// Reads the fields of a stage file and remembers the first fault, named by its path; it adds
/// the stage's own shapes to the common field reader.
class Reader : public engine::JsonFields {
 public:
  using JsonFields::JsonFields;

  Curve ReadCurve(const json& o, const char* key, double min, double max) {
    Curve c;
    // Indexing a const json with a missing key is undefined, so the key is tested before it is
    // read.
    if (!o.contains(key)) {
      Fail(key, "is missing");
      return c;
    }
    const json& a = o[key];
    if (!a.is_array() || a.empty()) {
      Fail(key, "is not a list of [distance, value] steps");
      return c;
    }
    for (size_t i = 0; i < a.size(); ++i) {
      const std::string path = fmt::format("{}[{}]", key, i);
      // The order of the tests matters: the size is known before the elements are indexed, and
      // both are known to be numbers before get, which throws on another type.
      if (!a[i].is_array() || a[i].size() != 2 || !a[i][0].is_number() || !a[i][1].is_number()) {
        Fail(path, "is not a [distance, value] pair");
        return c;
      }
      const double x = a[i][0].get<double>(), v = a[i][1].get<double>();
      // Equal distances are refused too. A step that fails here or on its range is still kept,
      // since the recorded fault already rejects the stage.
      if (!c.steps.empty() && x <= c.steps.back().first)
        Fail(path, "does not lie past the step before");
      if (v < min || v > max) Fail(path, fmt::format("value {} lies outside {}..{}", v, min, max));
      c.steps.emplace_back(x, v);
    }
    return c;
  }
  HillBand Band(const json& o, const std::string& where) {
    HillBand b;
    // The distance has no effect in repeatHills: a list of one band gives that band everywhere.
    b.at = Number(o, where, "at", 0.0, -1e9, 1e9);
    b.amplitude = Number(o, where, "amplitude", 1.0, 0.0, 40.0, true);
    // The lower limit keeps Terrain's hill loop moving: its stride is at least 0.5 * 8 * 0.75 = 3
    // m, while a wavelength of 0 would never reach the end.
    b.wavelength = Number(o, where, "wavelength", 60.0, 8.0, 2000.0, true);
    b.maxSlope = Number(o, where, "maxSlope", 15.0, 0.0, 60.0, true);
    return b;
  }
  std::vector<PropSpot> Props(const json& doc, const char* key, double from, double to) {
    std::vector<PropSpot> out;
    if (!doc.contains(key)) return out;
    const json& a = doc[key];
    if (!a.is_array()) {
      Fail(key, "is not a list");
      return out;
    }
    for (size_t i = 0; i < a.size(); ++i) {
      const std::string where = fmt::format("{}[{}]", key, i);
      PropSpot p;
      p.kind = Text(a[i], where, "kind", "");
      if (p.kind.empty()) Fail(where + ".kind", "is missing");
      p.at = Number(a[i], where, "at", 0.0, from, to, true);
      // The whole entry is kept, kind and distance included.
      p.params = a[i];
      out.push_back(std::move(p));
    }
    // Props may be listed in any order, unlike set pieces. The sort is not stable, so two props at
    // the same distance can come out either way round.
    std::sort(out.begin(), out.end(),
              [](const PropSpot& x, const PropSpot& y) { return x.at < y.at; });
    return out;
  }
  // Returns pieces in ascending order with no overlap once no fault is recorded. Terrain's lookup
  // needs both, since it tests only the last piece starting at or before x.
  std::vector<SetPiece> Pieces(const json& doc, const char* key) {
    std::vector<SetPiece> out;
    if (!doc.contains(key)) return out;
    const json& a = doc[key];
    if (!a.is_array()) {
      Fail(key, "is not a list");
      return out;
    }
    for (size_t i = 0; i < a.size(); ++i) {
      const std::string where = fmt::format("{}[{}]", key, i);
      SetPiece p;
      const std::string kind = Text(a[i], where, "kind", "");
      // Each kind's own limits for its length and height: a chasm a car can still jump, a
      // pool it can still drive out of, a roof it still fits under.
      struct KindInfo {
        const char* name;
        SetPiece::Kind kind;
        double minLength, maxLength, minHeight, maxHeight;
      };
      static constexpr KindInfo kKinds[] = {
          {"kicker", SetPiece::Kind::Kicker, 4.0, 400.0, 0.2, 30.0},
          {"hill", SetPiece::Kind::Hill, 4.0, 400.0, 0.2, 30.0},
          {"dip", SetPiece::Kind::Dip, 4.0, 400.0, 0.2, 30.0},
          {"lava", SetPiece::Kind::Lava, 6.0, 120.0, 0.3, 4.0},
          {"cliff", SetPiece::Kind::Cliff, 3.0, 40.0, 4.0, 30.0},
          {"bridge", SetPiece::Kind::Bridge, 4.0, 60.0, 3.0, 30.0},
          {"roof", SetPiece::Kind::Roof, 6.0, 400.0, 3.0, 12.0},
          {"drop", SetPiece::Kind::Drop, 6.0, 60.0, 0.5, 8.0},
      };
      const KindInfo* info = nullptr;
      for (const KindInfo& k : kKinds)
        if (kind == k.name) info = &k;
      if (!info) {
        Fail(where + ".kind",
             fmt::format("'{}' is not kicker, hill, dip, lava, cliff, bridge, roof or drop", kind));
        // Falls back to the hill entry, so the remaining fields have limits to be read against
        // instead of a null pointer. The index follows the table's order.
        info = &kKinds[1];
      }
      p.kind = info->kind;
      p.at = Number(a[i], where, "at", 0.0, -1e9, 1e9, true);
      // Each kind's minimum length is above zero, which Terrain relies on when it divides by the
      // length.
      p.length = Number(a[i], where, "length", 20.0, info->minLength, info->maxLength, true);
      p.height = Number(a[i], where, "height", 2.0, info->minHeight, info->maxHeight, true);
      const bool drop = p.kind == SetPiece::Kind::Drop;
      if (a[i].contains("landing") && p.kind != SetPiece::Kind::Kicker && !drop)
        Fail(where + ".landing", "belongs to a kicker or a drop only");
      if (a[i].contains("depth") && !drop) Fail(where + ".depth", "belongs to a drop only");
      // A kicker without a landing keeps 0, which Landing() turns into eight times its height: 16
      // m for a height of 2.
      if (a[i].contains("landing") || drop)
        p.landing = Number(a[i], where, "landing", 0.0, 2.0, 600.0, drop);
      // The climb is a half cosine, steepest at pi * depth / (2 * landing), so a depth of 10 needs
      // a landing of about 30.8 m to pass the check below.
      if (drop) p.depth = Number(a[i], where, "depth", 0.0, 4.0, 60.0, true);
      // The climb out of a drop's hollow is no steeper than a starter climbs from rest.
      if (drop && p.landing > 0.0 &&
          std::numbers::pi * p.depth / (2.0 * p.landing) > std::tan(kDropClimb * kRadians))
        Fail(where + ".landing", "is too short a climb out of the drop for a car from rest");
      if (a[i].contains("coins")) p.coins = a[i]["coins"].is_boolean() && a[i]["coins"].get<bool>();
      // At twice the height the landing's steepest slope is pi / 4, about 38 degrees. The test
      // skips 0, which stands for the default landing.
      if (p.kind == SetPiece::Kind::Kicker && p.landing > 0.0 && p.landing < 2.0 * p.height)
        Fail(where + ".landing", "is steeper than a car can land on");
      // A pool 2 m deep must be at least 15 m long; each bank then gets at most 0.4 of that, 6 m.
      if (p.kind == SetPiece::Kind::Lava && p.length < 7.5 * p.height)
        Fail(where + ".height", "is too deep a pool for its length: a car could not drive out");
      // Span() counts the landing as well. A kicker at 100 with length 20, height 2 and the
      // default landing ends at 136, and the next piece may start exactly there.
      if (!out.empty() && p.at < out.back().at + out.back().Span())
        Fail(where, "overlaps the piece before (pieces go in order and apart)");
      out.push_back(p);
    }
    return out;
  }
};

}  // namespace

bool StageData::Load(std::string_view relative, StageData& out, std::string& error) {
  json doc;
  if (!engine::Assets::ReadJson(relative, doc, error)) return false;
  return Parse(doc, relative, out, error);
}

bool StageData::Parse(const json& doc, std::string_view file, StageData& out, std::string& error) {
  error.clear();
  Reader r(file, error);
  if (!doc.is_object()) {
    r.Fail("", "is not an object");
    return false;
  }
  StageData s;
  s.id = static_cast<int>(r.Number(doc, "", "id", 0, 0, 99, true));
  // The upper limit fits a double exactly, so the cast loses nothing. Terrain seeds its generator
  // with this, so another seed reshapes the stage's hills.
  s.seed = static_cast<uint64_t>(r.Number(doc, "", "seed", 1, 0, 4294967295.0, true));
  s.art = r.Text(doc, "", "art", "");
  s.skyColour = r.Text(doc, "", "skyColour", s.skyColour);
  // The search starts at index 1 to pass over the hash. Short forms such as #abc fail on the
  // length.
  if (s.skyColour.size() != 7 || s.skyColour[0] != '#' ||
      s.skyColour.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    r.Fail("skyColour", "is not a colour like #79c4ee");
  if (s.art.empty()) r.Fail("art", "is missing");
  s.artUnitsPerMetre = r.Number(doc, "", "artUnitsPerMetre", 72.0, 1.0, 1000.0);
  // Terrain ends its starting bank 28 m past this point and places the next knot at 40. The upper
  // limit of -20 puts the bank's foot at 8 at the latest, so the knots stay in order.
  s.roadStart = r.Number(doc, "", "roadStart", -60.0, -1000.0, -20.0);
  s.startLength = r.Number(doc, "", "startLength", 9900.0, 500.0, 1e6, true);
  s.repeatLength = r.Number(doc, "", "repeatLength", 3304.0, 500.0, 1e6, true);
  s.segmentLength = r.Number(doc, "", "segmentLength", 150.0, 20.0, 1000.0);

  // An empty list must not pass, because Terrain's band lookup reads the first band without
  // checking.
  if (!doc.contains("hills") || !doc["hills"].is_array() || doc["hills"].empty()) {
    r.Fail("hills", "is not a list of hill bands");
  } else {
    for (size_t i = 0; i < doc["hills"].size(); ++i) {
      HillBand b = r.Band(doc["hills"][i], fmt::format("hills[{}]", i));
      if (!s.hills.empty() && b.at <= s.hills.back().at)
        r.Fail(fmt::format("hills[{}].at", i), "does not lie past the band before");
      s.hills.push_back(b);
    }
  }
  if (!doc.contains("repeatHills"))
    r.Fail("repeatHills", "is missing");
  else
    s.repeatHills = r.Band(doc["repeatHills"], "repeatHills");
  s.pieces = r.Pieces(doc, "setPieces");
  s.repeatPieces = r.Pieces(doc, "repeatSetPieces");
  for (size_t i = 0; i < s.pieces.size(); ++i) {
    const SetPiece& p = s.pieces[i];
    // The whole span has to fit, not only the start. With a start part of 9900 m, a piece must end
    // by 9860.
    if (p.at < 40.0 || p.at + p.Span() > s.startLength - 40.0)
      r.Fail(fmt::format("setPieces[{}].at", i), "does not lie within the start part");
  }
  s.props = r.Props(doc, "props", 40.0, s.startLength - 40.0);
  s.repeatProps = r.Props(doc, "repeatProps", 40.0, 2.0 * s.repeatLength - 40.0);
  for (size_t i = 0; i < s.repeatPieces.size(); ++i) {
    const SetPiece& p = s.repeatPieces[i];
    // Positions cover both repeat stages, up to 2 * 3304 - 40 = 6568 at the default length.
    // Terrain folds the distance back to 0 at the end of the pair, so a piece running over that
    // seam would be cut off.
    if (p.at < 40.0 || p.at + p.Span() > 2.0 * s.repeatLength - 40.0)
      r.Fail(fmt::format("repeatSetPieces[{}].at", i), "does not lie within the repeat stages");
  }

  if (!doc.contains("pickups") || !doc["pickups"].is_object()) {
    r.Fail("pickups", "is missing");
  } else {
    const json& p = doc["pickups"];
    s.coinEvery = r.ReadCurve(p, "coinEvery", 20.0, 5000.0);
    s.coinValue = r.ReadCurve(p, "coinValue", 1.0, 5000.0);
    // Only the written steps are tested. Reading with At could still blend to a reserved value, as
    // 100 at 0 and 120 at 1000 give 110 at 500; StepAt returns written values only.
    for (const auto& [x, v] : s.coinValue.steps)
      if (v == 110.0 || v == 200.0) r.Fail("pickups.coinValue", "110 and 200 are a gem and a can");
    s.coinsPerLine = static_cast<int>(r.Number(p, "pickups", "coinsPerLine", 8, 1, 40));
    s.coinSpacing = r.Number(p, "pickups", "coinSpacing", 1.6, 0.5, 10.0);
    s.coinLift = r.Number(p, "pickups", "coinLift", 1.1, 0.3, 5.0);
    s.gemFirst = r.Number(p, "pickups", "gemFirst", 450.0, 0.0, 1e6);
    s.gemEvery = r.Number(p, "pickups", "gemEvery", 700.0, 50.0, 1e6);
    s.pickupFirst = r.Number(p, "pickups", "pickupFirst", 100.0, 0.0, 1e4);
    s.fuelFirst = r.Number(p, "pickups", "fuelFirst", 550.0, 50.0, 1e5, true);
    s.fuelEvery = r.ReadCurve(p, "fuelEvery", 50.0, 1e5);
    if (!p.contains("fuelLapEvery") || !p["fuelLapEvery"].is_array() ||
        p["fuelLapEvery"].size() != 4) {
      r.Fail("pickups.fuelLapEvery", "is not four spacings: laps 2, 3, 4 and later");
    } else {
      for (const json& v : p["fuelLapEvery"]) {
        // A bad spacing is left out of the list, but its fault rejects the stage, so a loaded
        // stage has exactly four.
        if (!v.is_number() || v.get<double>() < 50.0)
          r.Fail("pickups.fuelLapEvery", "holds a spacing that is not 50 m or more");
        else
          s.fuelLapEvery.push_back(v.get<double>());
      }
    }
  }

  // The whole block is optional, and each field passes its current value as the fallback, so the
  // defaults live in the struct alone.
  if (doc.contains("ground")) {
    const json& g = doc["ground"];
    s.fillTop = r.Text(g, "ground", "fillTop", s.fillTop);
    s.fillBottom = r.Text(g, "ground", "fillBottom", s.fillBottom);
    s.rimDepth = r.Number(g, "ground", "rimDepth", s.rimDepth, 0.0, 5.0);
    s.rimLift = r.Number(g, "ground", "rimLift", s.rimLift, 0.0, 2.0);
    s.soilTile = r.Number(g, "ground", "soilTile", s.soilTile, 1.0, 100.0);
    s.grip = r.Number(g, "ground", "grip", s.grip, 0.2, 1.5);
  }
  if (doc.contains("decor")) {
    const json& d = doc["decor"];
    s.decorEvery = r.Number(d, "decor", "every", s.decorEvery, 2.0, 1000.0);
    // Without a list of kinds the decorations stay empty, and no fault is recorded.
    if (d.contains("kinds") && d["kinds"].is_array()) {
      for (size_t i = 0; i < d["kinds"].size(); ++i) {
        const std::string where = fmt::format("decor.kinds[{}]", i);
        DecorKind k;
        k.art = r.Text(d["kinds"][i], where, "art", "");
        if (k.art.empty()) r.Fail(where + ".art", "is missing");
        k.width = r.Number(d["kinds"][i], where, "width", 1.0, 0.1, 20.0, true);
        k.sink = r.Number(d["kinds"][i], where, "sink", 0.05, 0.0, 2.0);
        k.weight = r.Number(d["kinds"][i], where, "weight", 1.0, 0.01, 100.0);
        s.decor.push_back(k);
      }
    }
  }
  if (!r.Ok()) return false;
  // The local object began from the defaults, so nothing from an earlier stage in the caller's
  // object survives the move.
  out = std::move(s);
  return true;
}
