#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

/// A value that changes along the road: steps of (distance, value), read between the steps
/// as a straight line and held flat before the first and after the last.
struct Curve {
  std::vector<std::pair<double, double>> steps;
  double At(double x) const;
  /// The value of the last step at or before x, for values that must stay as written.
  double StepAt(double x) const;
};

/// How the hills look at some distance: the difficulty curve of a stage is a list of these.
struct HillBand {
  double at = 0.0;           ///< metres along the road where this band is reached
  double amplitude = 1.0;    ///< metres a crest stands above (or a dip below) the mean line
  double wavelength = 60.0;  ///< metres from one crest to the next
  double maxSlope = 15.0;    ///< degrees the plain hills never exceed
};

/// A hand-placed shape added on top of the hills. Besides the shapes of plain road there are
/// the special pieces: a lava pool the road dips into (`height` is its depth), a cliff the
/// road breaks off at (`length` is the gap, `height` its depth), the same chasm spanned by a
/// plank bridge, and a low roof over plain road (`height` is the clearance under it). A drop
/// is the big jump: a kicker whose lip stands over a steep fall into a deep hollow, so that a
/// car leaving it flies for long enough to turn over, and a long gentle climb back out.
struct SetPiece {
  enum class Kind { Kicker, Hill, Dip, Lava, Cliff, Bridge, Roof, Drop };
  Kind kind = Kind::Hill;
  double at = 0.0;       ///< metres where it starts
  double length = 20.0;  ///< metres it spans (a kicker's run-up; its landing comes after)
  double height = 2.0;   ///< metres it rises (a dip: sinks; lava, cliff, bridge: depth; roof: room)
  /// Metres of a kicker's landing, from its lip back down to the hills; 0 picks eight times
  /// its height, a slope of about 11 degrees at its steepest that a car lands on softly. A
  /// drop's is the climb from the foot of its fall back up to the hills.
  double landing = 0.0;
  double depth = 0.0;                        ///< a drop's foot, metres under the hills
  static constexpr double kDropFace = 60.0;  ///< degrees of a drop's fall under its lip
  bool coins = true;                         ///< a coin line traces the way over it

  static constexpr double kLandingPerHeight = 8.0;
  double Landing() const {
    if (kind == Kind::Drop) return Fall() + landing;
    if (kind != Kind::Kicker) return 0.0;
    return landing > 0.0 ? landing : kLandingPerHeight * height;
  }
  /// Metres a drop takes from its lip down to its foot, at its face's steepness.
  double Fall() const;
  /// A chasm the road breaks off at: a cliff, or a bridge's span.
  bool Chasm() const { return kind == Kind::Cliff || kind == Kind::Bridge; }

  /// Metres from its start to where the road is plain hills again.
  double Span() const { return length + Landing(); }
};

/// A scripted prop set by hand on the road: its kind names its builder ("hay", "crate"), and
/// the rest of its entry is that builder's to read.
struct PropSpot {
  std::string kind;
  double at = 0.0;  ///< metres along the road
  nlohmann::json params;
};

/// One kind of roadside decoration.
struct DecorKind {
  std::string art;      ///< drawing within the stage's art folder
  double width = 1.0;   ///< metres
  double sink = 0.05;   ///< metres of its foot below the road line
  double weight = 1.0;  ///< how often it is picked against the others
};

/// Everything that makes one endless stage: read from assets/stages/, checked at load.
struct StageData {
  int id = 0;
  uint64_t seed = 1;
  std::string art;  ///< folder of the stage's drawings, "art/stage0"
  double artUnitsPerMetre = 72.0;
  double roadStart = -60.0;      ///< metres where the road begins, behind the start line
  double startLength = 9900.0;   ///< the start part; the repeat stages follow it
  double repeatLength = 3304.0;  ///< one repeat stage; two of them take turns
  double segmentLength = 150.0;

  std::vector<HillBand> hills;         ///< of the start part, by distance
  HillBand repeatHills;                ///< of both repeat stages
  std::vector<SetPiece> pieces;        ///< of the start part, world metres
  std::vector<SetPiece> repeatPieces;  ///< metres into the pair of repeat stages (0 to 2 x length)
  std::vector<PropSpot> props;         ///< of the start part, world metres
  std::vector<PropSpot> repeatProps;   ///< metres into the pair of repeat stages

  // Pickups.
  Curve coinEvery;  ///< metres between coin lines
  Curve coinValue;  ///< what one coin of a line is worth
  int coinsPerLine = 8;
  double coinSpacing = 1.6;  ///< metres between coins of a line
  double coinLift = 1.1;     ///< metres above the road
  double gemEvery = 700.0;
  double gemFirst = 450.0;
  double pickupFirst = 100.0;  ///< no pickup lies nearer the start than this
  double fuelFirst = 550.0;
  Curve fuelEvery;  ///< metres between cans in the start part
  std::vector<double>
      fuelLapEvery;  ///< metres between cans on the repeat stages: laps 2, 3, 4, later

  // Ground look.
  std::string fillTop = "#a0613a", fillBottom = "#5a3520";
  /// The plain colour of the sky above the stage's sky picture: day blue, night, space.
  std::string skyColour = "#79c4ee";
  /// The share of a road's usual grip that this stage's road gives a tyre: ice gives less.
  double grip = 1.0;
  double rimDepth = 1.0;    ///< metres of grass band
  double rimLift = 0.14;    ///< metres the grass tufts stand above the road line
  double soilTile = 7.11;   ///< metres one soil picture covers
  double decorEvery = 9.0;  ///< mean metres between roadside decorations
  std::vector<DecorKind> decor;

  /// Reads and checks one stage file, "stages/stage0.json"; false with `error` naming the
  /// file and the field.
  static bool Load(std::string_view relative, StageData& out, std::string& error);
  static bool Parse(const nlohmann::json& doc, std::string_view file, StageData& out,
                    std::string& error);
};
