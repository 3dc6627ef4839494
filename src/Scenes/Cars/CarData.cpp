#include "Scenes/Cars/CarData.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <regex>

#include <glm/common.hpp>

#include "platform/services/Assets.h"
#include "platform/services/JsonFields.h"

namespace scenes {
namespace {

using engine::JsonFields;
using nlohmann::json;

constexpr double kFar = 2000.0;  // drawing units: no car reaches 20 m from its centre

bool IsColour(const std::string& s) {
  static const std::regex hex("#[0-9a-fA-F]{6}");
  return std::regex_match(s, hex);
}

/// Twice the signed area of a polygon; positive when its points run counter-clockwise in
/// the drawing's y-down frame, that is clockwise in the world.
double Cross(glm::dvec2 a, glm::dvec2 b, glm::dvec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

void ReadHull(JsonFields& r, const json& doc, CarData& s) {
  const json* list = r.List(doc, "", "hull", true);
  if (!list) return;
  if (list->empty()) r.Fail("hull", "has no pieces");
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string where = fmt::format("hull[{}]", i);
    const json& piece = (*list)[i];
    if (!piece.is_array() || piece.size() < 3 || piece.size() > 8) {
      r.Fail(where, "is not a list of 3 to 8 [x, y] points");
      return;
    }
    std::vector<glm::dvec2> points;
    for (size_t k = 0; k < piece.size(); ++k) {
      const json& p = piece[k];
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
        r.Fail(fmt::format("{}[{}]", where, k), "is not an [x, y] point");
        return;
      }
      points.push_back({p[0].get<double>(), p[1].get<double>()});
    }
    // The physics takes only convex pieces with some area and corners a centimetre apart or
    // more: say so here, with the piece's name.
    for (size_t k = 0; k < points.size(); ++k) {
      const glm::dvec2 d = points[(k + 1) % points.size()] - points[k];
      if (d.x * d.x + d.y * d.y < 1.0) {
        r.Fail(fmt::format("{}[{}]", where, k), "lies within a unit of the next point");
        return;
      }
    }
    double turn = 0.0;
    bool convex = true;
    for (size_t k = 0; k < points.size(); ++k) {
      const double c =
          Cross(points[k], points[(k + 1) % points.size()], points[(k + 2) % points.size()]);
      if (std::abs(c) < 1e-9) continue;
      if (turn == 0.0) turn = c;
      if ((c > 0.0) != (turn > 0.0)) convex = false;
    }
    if (!convex || turn == 0.0) {
      r.Fail(where, "is not a convex piece with some area");
      return;
    }
    s.hull.push_back(std::move(points));
  }
}

void ReadWheels(JsonFields& r, const json& doc, CarData& s) {
  const json* list = r.List(doc, "", "wheels", true);
  if (!list) return;
  if (list->size() < 1) r.Fail("wheels", "has no wheel");
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string where = fmt::format("wheels[{}]", i);
    const json& o = (*list)[i];
    WheelData w;
    const char* fallbackName = i == 0 ? "FrontWheel" : i == 1 ? "RearWheel" : "Wheel";
    w.name = r.Text(o, where, "name", i > 1 ? fmt::format("Wheel{}", i) : fallbackName);
    w.axle = r.Pair(o, where, "axle", {}, -kFar, kFar, true);
    w.radius = r.Number(o, where, "radius", w.radius, 5.0, 200.0, true);
    w.art = r.Number(o, where, "art", 2.0 * w.radius + 4.0, 5.0, 420.0);
    w.scale = r.Number(o, where, "scale", w.scale, 0.01, 10.0);
    w.picture = r.Text(o, where, "picture", "wheel.svg");
    w.mass = r.Number(o, where, "mass", w.mass, 0.5, 500.0);
    w.friction = r.Number(o, where, "friction", w.friction, 0.0, 10.0);
    w.torque = r.Number(o, where, "torque", w.torque, 0.0, 20000.0, true);
    w.springHz = r.Number(o, where, "springHz", w.springHz, 0.3, 20.0);
    w.damping = r.Number(o, where, "damping", w.damping, 0.0, 2.0);
    w.travelDown = r.Number(o, where, "travelDown", w.travelDown, 0.0, 100.0);
    w.travelUp = r.Number(o, where, "travelUp", w.travelUp, 0.0, 100.0);
    w.rear = r.Flag(o, where, "rear", i == 1);
    w.dust = r.Flag(o, where, "dust", i < 2);
    s.wheels.push_back(std::move(w));
  }
}

void ReadForce(JsonFields& r, const json& doc, CarData& s) {
  const json* list = r.List(doc, "", "force", false);
  if (list)
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string where = fmt::format("force[{}]", i);
      const json& o = (*list)[i];
      ForceData f;
      f.at = r.Pair(o, where, "at", {}, -kFar, kFar, true);
      f.mass = r.Number(o, where, "mass", f.mass, 0.1, 200.0);
      s.force.push_back(f);
    }
  // The drive step pushes on force body 0 and pulls on 1: both must be there, and a car of
  // another layout would carry dead weight that nothing drives.
  const bool pushed = s.tank || s.monoCar;
  if (!r.Ok()) return;
  if (pushed && s.force.size() != 2)
    r.Fail("force", fmt::format("has {} bodies where a {} is moved by 2", s.force.size(),
                                s.tank ? "tank" : "one-wheel-drive car"));
  else if (!pushed && !s.force.empty())
    r.Fail("force", "is only for a tank or a one-wheel-drive car");
}

void ReadMotoParts(JsonFields& r, const json& doc, CarData& s) {
  const json* list = r.List(doc, "", "motoPart", false);
  if (!list) return;
  if (list->size() != 2) {
    r.Fail("motoPart", fmt::format("has {} parts, not the fork and the swing arm", list->size()));
    return;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string where = fmt::format("motoPart[{}]", i);
    const json& o = (*list)[i];
    MotoPartData m;
    m.name = r.Text(o, where, "name", i == 0 ? "Fork" : "SwingArm");
    m.at = r.Pair(o, where, "at", {}, -kFar, kFar, true);
    m.mass = r.Number(o, where, "mass", m.mass, 0.5, 200.0);
    s.motoPart.push_back(std::move(m));
  }
}

void ReadPaints(JsonFields& r, const json& doc, CarData& s) {
  const json* list = r.List(doc, "", "paints", true);
  if (!list) return;
  if (list->size() != 10) r.Fail("paints", fmt::format("has {} paints, not 10", list->size()));
  for (size_t i = 0; i < list->size(); ++i) {
    const json& p = (*list)[i];
    const std::string where = fmt::format("paints[{}]", i);
    if (!p.is_array() || p.size() != 3) {
      r.Fail(where, "is not [main, shade, shine]");
      return;
    }
    Paint paint;
    for (size_t k = 0; k < 3; ++k) {
      if (!p[k].is_string() || !IsColour(p[k].get<std::string>())) {
        r.Fail(fmt::format("{}[{}]", where, k), "is not a colour like #ee6a55");
        return;
      }
      paint[k] = p[k].get<std::string>();
    }
    s.paints.push_back(std::move(paint));
  }
}

}  // namespace

std::string CarData::PaintStyle(size_t i) const {
  if (i >= paints.size()) return {};
  const Paint& p = paints[i];
  // Fills and strokes have classes of their own: a rule for one must not paint over the other.
  return fmt::format(
      ".paint{{fill:{0}}}.paint-shade{{fill:{1}}}.paint-light{{fill:{2}}}"
      ".paint-line{{stroke:{0}}}.paint-shade-line{{stroke:{1}}}.paint-light-line{{stroke:{2}}}",
      p[0], p[1], p[2]);
}

bool ParseCarData(const json& doc, std::string_view file, CarData& s, std::string& error) {
  error.clear();
  JsonFields r(file, error);
  if (!doc.is_object()) {
    r.Fail("the file", "is not a JSON object");
    return false;
  }
  s.file = std::string(file);
  // A record read into again takes the file's lists in place of its own: its shapes, wheels and
  // paints are the file's alone, whatever else keeps its value where the file is silent.
  s.hull.clear();
  s.wheels.clear();
  s.force.clear();
  s.motoPart.clear();
  s.paints.clear();
  s.id = r.Integer(doc, "", "id", s.id, 0, kCarCount - 1, true);
  s.artDir = r.Text(doc, "", "art", fmt::format("art/cars/car{}", s.id));
  s.body = r.Text(doc, "", "body", s.body);
  s.drawing = r.Pair(doc, "", "drawing", s.drawing, 10.0, 4000.0, true);
  s.centre = r.Pair(doc, "", "centre", s.centre, 0.0, 4000.0, true);
  ReadHull(r, doc, s);
  s.hullMass = r.Number(doc, "", "hullMass", s.hullMass, 1.0, 5000.0, true);
  s.hullFriction = r.Number(doc, "", "hullFriction", s.hullFriction, 0.0, 5.0);
  s.angularDamping = r.Number(doc, "", "angularDamping", s.angularDamping, 0.0, 20.0);
  if (const json* b = doc.contains("balance") ? &doc["balance"] : nullptr) {
    s.balanceMass = r.Number(*b, "balance", "mass", s.balanceMass, 0.0, 10000.0, true);
    s.balanceBox = r.Pair(*b, "balance", "box", s.balanceBox, 0.05, 20.0);
    s.balanceScale = r.Number(*b, "balance", "scale", s.balanceScale, 0.01, 2.0);
    s.balanceOffsetY = r.Number(*b, "balance", "offsetY", s.balanceOffsetY, -20.0, 20.0);
  }
  ReadWheels(r, doc, s);
  s.threeWheel = r.Flag(doc, "", "threeWheel", false);
  s.fourWheel = r.Flag(doc, "", "fourWheel", false);
  s.tank = r.Flag(doc, "", "tank", false);
  s.monoCar = r.Flag(doc, "", "monoCar", false);
  ReadForce(r, doc, s);
  ReadMotoParts(r, doc, s);
  // The drive step reads joints by number: a layout needs the wheels it drives.
  const size_t need = s.tank ? 9 : s.fourWheel ? 4 : s.threeWheel ? 3 : 2;
  if (r.Ok() && s.wheels.size() < need)
    r.Fail("wheels",
           fmt::format("has {} wheels where its layout drives {}", s.wheels.size(), need));

  if (const json* d = doc.contains("driver") ? &doc["driver"] : nullptr) {
    s.neck = r.Pair(*d, "driver", "neck", s.neck, -kFar, kFar, true);
    s.head = r.Pair(*d, "driver", "head", s.head, -kFar, kFar, true);
    s.hat = r.Pair(*d, "driver", "hat", s.hat, -kFar, kFar, true);
    s.hasHand = d->contains("hand");
    s.hand = r.Pair(*d, "driver", "hand", s.hand, -kFar, kFar);
    s.driverScale = r.Number(*d, "driver", "scale", 1.0, 0.3, 3.0);
  } else {
    r.Fail("driver", "is missing: every car shows its driver");
  }
  s.exhaust = r.Pair(doc, "", "exhaust", s.exhaust, -kFar, kFar);
  s.headlight = r.Pair(doc, "", "headlight", s.headlight, -kFar, kFar);
  s.engineSound = r.Text(doc, "", "engineSound", s.engineSound);
  s.engineVolume = r.Number(doc, "", "engineVolume", s.engineVolume, 0.0, 1.0);
  s.maxSpeed = r.Number(doc, "", "maxSpeed", s.maxSpeed, -20000.0, -50.0, true);
  s.overLap = r.Number(doc, "", "overLap", s.overLap, 0.05, 5.0);
  s.maxFuel = r.Number(doc, "", "maxFuel", s.maxFuel, 1.0, 10000.0, true);
  s.consuption = r.Number(doc, "", "consuption", s.consuption, 0.0, 100.0, true);
  s.idlePitch = r.Number(doc, "", "idlePitch", s.idlePitch, 0.1, 4.0);
  s.nitro = r.Number(doc, "", "nitro", s.nitro, 0.0, 60.0);
  s.magnetRadius = r.Number(doc, "", "magnetRadius", s.magnetRadius, 0.2, 20.0);
  ReadPaints(r, doc, s);
  std::array<bool, 7> given{};
  if (const json* parts = doc.contains("parts") ? &doc["parts"] : nullptr) {
    for (size_t i = 0; i < given.size(); ++i)
      if (parts->contains(CarData::kPartNames[i])) {
        s.partAt[i] = r.Pair(*parts, "parts", CarData::kPartNames[i], {0.0, 0.0}, -kFar, kFar);
        given[i] = true;
      }
    s.extraWheelsInFront = r.Flag(*parts, "parts", "extraWheelsInFront", false);
  }
  s.extraWheelsGiven = given[6];
  if (r.Ok()) s.DefaultParts(given);
  return r.Ok();
}

void CarData::DefaultParts(const std::array<bool, 7>& given) {
  // The hull's box: the rear is at the left of the drawing, y grows downward.
  glm::dvec2 lo{1e9}, hi{-1e9};
  for (const auto& piece : hull)
    for (glm::dvec2 p : piece) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  if (hull.empty()) lo = hi = centre;
  const double w = hi.x - lo.x, h = hi.y - lo.y;
  partScale = std::clamp(w / 280.0, 0.6, 1.35);
  const glm::dvec2 defaults[7] = {
      {lo.x + 0.30 * w, lo.y},             // magnet: on the deck behind the driver
      {hi.x - 0.13 * w, lo.y + 0.12 * h},  // turbo: on the bonnet
      {lo.x + 0.08 * w, lo.y},             // spoiler: on the tail
      {lo.x + 0.36 * w, lo.y + 0.9 * h},   // nitro: strapped along the flank
      {hi.x - 0.36 * w, lo.y + 0.9 * h},   // coin booster: on the door
      {lo.x - 0.02 * w, lo.y + 0.6 * h},   // rudder: a fin behind the tail
      {0.0, 0.0},                          // extra wheels: from the axles, below
  };
  for (size_t i = 0; i + 1 < partAt.size(); ++i)
    if (!given[i]) partAt[i] = defaults[i];
  if (!given[6]) {
    const ExtraWheels extra = ExtraWheelLayout();
    partAt[6] = extra.axles.empty() ? centre : extra.axles[0];
  }
}

CarData::ExtraWheels CarData::ExtraWheelLayout() const {
  ExtraWheels out;
  if (wheels.size() < 2) return out;
  std::vector<const WheelData*> sorted;
  double r = 1e9, y = 0.0;
  for (const WheelData& w : wheels) {
    sorted.push_back(&w);
    r = std::min(r, w.radius);
    y += w.axle.y;
  }
  y /= static_cast<double>(sorted.size());
  std::sort(sorted.begin(), sorted.end(), [](auto a, auto b) { return a->axle.x < b->axle.x; });
  // A little higher than the axles, so the extra wheels ride clear on the flat and take the
  // car's belly over crests and bumps; never so close to a tyre, or to each other, that they
  // rub.
  constexpr double kClearance = 3.0;
  const double lifted = y - 0.35 * r;
  const double biggest = 0.55 * r;
  struct Span {
    double left, right;
    double Width() const { return right - left; }
  };
  std::vector<Span> spans;  // the road between two neighbouring tyres
  for (size_t i = 1; i < sorted.size(); ++i)
    spans.push_back(
        {sorted[i - 1]->axle.x + sorted[i - 1]->radius, sorted[i]->axle.x - sorted[i]->radius});
  std::sort(spans.begin(), spans.end(), [](auto a, auto b) { return a.Width() > b.Width(); });
  const Span& wide = spans[0];
  // A car whose drawing leaves them no room on the flank hangs them lower, under its sill.
  const double height = extraWheelsGiven ? partAt[6].y : lifted;
  const double pair = std::min(biggest, wide.Width() / 4.0 - kClearance);
  if (spans.size() == 1 && pair >= 0.4 * r) {
    out.radius = pair;
    double front = wide.left + 0.75 * wide.Width();
    // The given front wheel, kept between the middle of the gap and its front tyre.
    if (extraWheelsGiven)
      front = std::max(wide.left + 0.5 * wide.Width() + pair + kClearance,
                       std::min(partAt[6].x, wide.right - pair - kClearance));
    out.axles = {{front, height}, {wide.left + wide.right - front, height}};
  } else if (spans.size() == 1) {
    out.radius = std::min(biggest, wide.Width() / 2.0 - kClearance);
    double middle = 0.5 * (wide.left + wide.right);
    if (extraWheelsGiven)
      middle = std::max(wide.left + out.radius + kClearance,
                        std::min(partAt[6].x, wide.right - out.radius - kClearance));
    out.axles = {{middle, height}};
  } else {
    const Span& next = spans[1];
    out.radius =
        std::min({biggest, wide.Width() / 2.0 - kClearance, next.Width() / 2.0 - kClearance});
    out.axles = {{0.5 * (wide.left + wide.right), height},
                 {0.5 * (next.left + next.right), height}};
  }
  if (out.radius < 0.2 * r) out.axles.clear();
  return out;
}

bool ReadCarData(int id, CarData& out, std::string& error) {
  const std::string file = fmt::format("cars/car{}.json", id);
  json doc;
  if (!engine::Assets::ReadJson(file, doc, error)) return false;
  out = CarData{};
  if (!ParseCarData(doc, file, out, error)) return false;
  if (out.id != id) {
    error = fmt::format("{}: id: {} is not the car of this file", file, out.id);
    return false;
  }
  return true;
}

}  // namespace scenes
