#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace scenes {

/// One wheel of a car and the sprung joint that holds it.
struct WheelData {
  std::string name;      ///< its object's name, "RearWheel"
  glm::dvec2 axle{0.0};  ///< drawing units
  double radius = 38.0;  ///< drawing units, to the tread
  double art = 80.0;     ///< drawing units across its picture
  /// The wheel object's own scale. Tuning rescales wheels from it, and some cars hold a wheel
  /// at a fixed scale whatever the tyres' level: such a wheel is built at that scale, with its
  /// radius and picture sized so that it still shows as `radius` and `art` say.
  double scale = 1.0;
  std::string picture;  ///< file in the car's art folder
  double mass = 15.0;   ///< kg
  double friction = 3.75;
  double torque = 1000.0;  ///< N·m the joint's motor can give
  double springHz = 2.5, damping = 0.6;
  double travelDown = 20.0, travelUp = 22.0;  ///< drawing units along the spring
  bool rear = false;  ///< a rear wheel: its contacts count as the back wheel's
  bool dust = false;  ///< throws earth while it spins on the ground
};

/// A small body welded under the hull that the drive step pushes or drags: how tanks and
/// one-wheel-drive cars are moved. Entry 0 is pushed forward, entry 1 backward.
struct ForceData {
  glm::dvec2 at{0.0};  ///< drawing units
  double mass = 2.5;   ///< kg
};

/// A part of a bike's frame that carries one wheel's sprung joint in place of the hull: the
/// fork for the front wheel, the swing arm for the rear one. Welded to the hull.
struct MotoPartData {
  std::string name;
  glm::dvec2 at{0.0};  ///< drawing units: where the part's own body sits
  double mass = 4.0;   ///< kg, taken with the hull's own
};

/// A paint of the body: main colour, its shade and its shine.
using Paint = std::array<std::string, 3>;

/// Everything that makes one car: read from `cars/carN.json`. Positions and lengths are in
/// the body drawing's own units (100 to the metre, y down, as in the SVG), so they can be read
/// straight off the picture; masses, forces and speeds are in the physics' units.
struct CarData {
  int id = 0;
  std::string file;    ///< "cars/car0.json", for messages
  std::string artDir;  ///< "art/cars/car0"
  std::string body = "body.svg";
  glm::dvec2 drawing{360.0, 200.0};  ///< size of the body picture
  glm::dvec2 centre{180.0, 120.0};   ///< the chassis centre: the car's own origin

  /// Convex pieces of the hull, each of 3 to 8 points.
  std::vector<std::vector<glm::dvec2>> hull;
  double hullMass = 60.0;  ///< kg of the shell; the rest is the balance weight
  double hullFriction = 0.4;
  double angularDamping = 1.0;
  double balanceMass = 140.0;
  glm::dvec2 balanceBox{2.0, 1.0};  ///< metres, before the weight's scale
  double balanceScale = 0.15;
  double balanceOffsetY = 1.9;  ///< metres, before the scale and the tuning

  /// 0 the front wheel, 1 the rear one, then the further driven wheels in joint order.
  std::vector<WheelData> wheels;
  bool threeWheel = false, fourWheel = false, tank = false, monoCar = false;
  /// Force bodies: none, or the two that a tank or a one-wheel-drive car is moved by.
  std::vector<ForceData> force;
  /// None, or two: 0 carries the front wheel's joint, 1 the rear wheel's.
  std::vector<MotoPartData> motoPart;

  /// Where the driver's pieces sit, in drawing units.
  glm::dvec2 neck{197.0, 104.0}, head{200.0, 82.0}, hat{200.0, 72.5};
  glm::dvec2 hand{236.0, 104.0};
  bool hasHand = true;
  double driverScale = 1.0;
  glm::dvec2 exhaust{7.0, 149.0};  ///< smoke and nitro flames start here
  /// Where the headlight sits, in drawing units; unset (negative x) puts it at the front of
  /// the hull, a little below the top of its front end.
  glm::dvec2 headlight{-1.0, 0.0};

  std::string engineSound = "sound/engine_car.ogg";
  double engineVolume = 0.7;
  double maxSpeed = -1550.0;  ///< deg/s of the wheel motors, negative forward
  double overLap = 0.65;
  double maxFuel = 100.0;
  double consuption = 1.0;
  double idlePitch = 0.8;
  double nitro = 3.0;         ///< seconds of nitro in a full bottle
  double magnetRadius = 2.0;  ///< metres

  std::vector<Paint> paints;  ///< ten of them

  /// Where each fitted part stands on the car, drawing units: the foot of its picture for
  /// the magnet, turbo, spoiler, nitro, coin booster and rudder; for the extra wheels, the axle
  /// of their front wheel (the rear one mirrors it between the car's axles; on a car of three
  /// axles or more they keep the middle of the two widest gaps and take only its height). A car
  /// may give any of them in "parts"; the others sit where its hull and its wheels say.
  std::array<glm::dvec2, 7> partAt{};
  bool extraWheelsGiven = false;  ///< "parts" names where the extra wheels ride
  /// The extra wheels ride under the body and show below its sill; a car too low for that
  /// shows them over its flank ("parts": "extraWheelsInFront").
  bool extraWheelsInFront = false;
  double partScale = 1.0;  ///< the parts' size on this car, from its hull's length
  static constexpr const char* kPartNames[7] = {"magnet",      "turbo",  "spoiler",    "nitro",
                                                "coinBooster", "rudder", "extraWheels"};
  /// The parts' pictures and their width on a car of `partScale` 1, drawing units.
  static constexpr const char* kPartArt[6] = {"art/parts/magnet.svg",       "art/parts/turbo.svg",
                                              "art/parts/spoiler.svg",      "art/parts/nitro.svg",
                                              "art/parts/coin_booster.svg", "art/parts/rudder.svg"};
  static constexpr double kPartSize[6] = {46, 46, 72, 54, 40, 52};
  /// Parts drawn in front of the body (on its flank) rather than behind it.
  static constexpr bool kPartInFront[6] = {false, true, false, true, true, false};
  /// Fills `partAt` from the hull and the wheels where the file gave no point.
  void DefaultParts(const std::array<bool, 7>& given);
  /// Where the extra wheels ride, drawing units: between the car's axles and clear of them,
  /// two of them where there is room, else one; none on a car too short for any.
  struct ExtraWheels {
    std::vector<glm::dvec2> axles;
    double radius = 0.0;
  };
  ExtraWheels ExtraWheelLayout() const;

  /// A point of the drawing in the car's metres.
  glm::dvec2 Metres(glm::dvec2 drawn) const {
    return {(drawn.x - centre.x) / 100.0, (centre.y - drawn.y) / 100.0};
  }
  std::string Art(std::string_view name) const { return artDir + "/" + std::string(name); }
  /// The stylesheet that gives the body paint `i`.
  std::string PaintStyle(size_t i) const;
};

/// Reads and checks `cars/carN.json`; false with `error` naming the file and the field.
bool ReadCarData(int id, CarData& out, std::string& error);
/// The same from a parsed document (for tests and for files found elsewhere).
bool ParseCarData(const nlohmann::json& doc, std::string_view file, CarData& out,
                  std::string& error);

/// How many cars the game has.
inline constexpr int kCarCount = 32;

}  // namespace scenes
