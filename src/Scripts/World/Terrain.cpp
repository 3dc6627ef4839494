#include "Scripts/World/Terrain.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr double kBankHeight = 7.0;   // metres of the bank behind the start that stops a roll back
constexpr double kBankLength = 28.0;  // metres over which the bank falls to the start line
constexpr double kFlatStart = 40.0;   // metres of level road past the start line
constexpr double kCrestLow = 0.55, kCrestHigh = 1.0;  // share of the amplitude a crest reaches
constexpr double kGapLow = 0.75, kGapHigh = 1.25;     // share of half a wavelength between knots
constexpr double kKickerPower = 2.5;                  // a kicker's run-up steepens toward its lip
constexpr double kArcSpeed = 11.0;  // m/s off a lip that the coin arc is drawn for: the starter's
constexpr double kGravity = 9.81;

HillBand BandAt(const std::vector<HillBand>& bands, double x) {
  if (x <= bands.front().at) return bands.front();
  for (size_t i = 1; i < bands.size(); ++i) {
    if (x < bands[i].at) {
      const HillBand& a = bands[i - 1];
      const HillBand& b = bands[i];
      const double t = (x - a.at) / (b.at - a.at);
      HillBand m;
      m.at = x;
      m.amplitude = a.amplitude + (b.amplitude - a.amplitude) * t;
      m.wavelength = a.wavelength + (b.wavelength - a.wavelength) * t;
      m.maxSlope = a.maxSlope + (b.maxSlope - a.maxSlope) * t;
      return m;
    }
  }
  return bands.back();
}

/// The biggest rise between two knots `dx` apart that a half cosine keeps under `maxSlope`.
double MaxRise(double dx, double maxSlope) {
  return 2.0 / std::numbers::pi * dx * std::tan(maxSlope * std::numbers::pi / 180.0);
}

/// Crests and dips in turn from x0 to x1, pinned to height 0 at x1 (and at x0 when the list
/// is empty), each step within the band's slope.
void AddHills(std::vector<Terrain::Knot>& knots, double x0, double x1,
              const std::vector<HillBand>& bands, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto lerp = [&](double lo, double hi) { return lo + (hi - lo) * unit(rng); };
  if (knots.empty()) knots.push_back({x0, 0.0});
  const size_t first = knots.size() - 1;
  double sign = 1.0;
  double x = knots.back().x;
  for (;;) {
    const HillBand b = BandAt(bands, x);
    const double dx = 0.5 * b.wavelength * lerp(kGapLow, kGapHigh);
    if (x + dx > x1 - 0.25 * b.wavelength) break;
    x += dx;
    const double prev = knots.back().h;
    const double lim = MaxRise(dx, b.maxSlope);
    const double want = sign * b.amplitude * lerp(kCrestLow, kCrestHigh);
    knots.push_back({x, std::clamp(want, prev - lim, prev + lim)});
    sign = -sign;
  }
  knots.push_back({x1, 0.0});
  // Walk back from the pinned end so that the last steps stay within the slope too.
  for (size_t i = knots.size() - 1; i > first + 1; --i) {
    const double dx = knots[i].x - knots[i - 1].x;
    const double lim = MaxRise(dx, BandAt(bands, knots[i - 1].x).maxSlope);
    const double h = std::clamp(knots[i - 1].h, knots[i].h - lim, knots[i].h + lim);
    if (h == knots[i - 1].h) break;
    knots[i - 1].h = h;
  }
}

/// A kicker's rise above the hills at `u` metres from its start: a run-up that leaves the
/// level and steepens to the lip, then a landing that rolls over the top and eases down and
/// out again, so a car that comes down anywhere on it lands on a slope going its way.
double KickerRise(const SetPiece& p, double u) {
  if (u <= p.length) return p.height * std::pow(u / p.length, kKickerPower);
  const double s = std::min((u - p.length) / p.Landing(), 1.0);
  return p.height * 0.5 * (1.0 + std::cos(std::numbers::pi * s));
}

/// A drop's height over the hills at `u` metres from its start: the kicker's run-up, then a
/// fall from the lip down to the foot under the hills, and a long climb back up to them.
double DropRise(const SetPiece& p, double u) {
  if (u <= p.length) return p.height * std::pow(u / p.length, kKickerPower);
  const double fall = p.Fall();
  if (u <= p.length + fall) {
    // Steepest right under the lip, so the road falls away from a car that leaves it, and
    // easing out at the foot, where a car that flew long comes down on a gentle slope.
    const double s = (u - p.length) / fall;
    return p.height - (p.height + p.depth) * std::sin(0.5 * std::numbers::pi * s);
  }
  const double s = std::min((u - p.length - fall) / p.landing, 1.0);
  return -p.depth * 0.5 * (1.0 + std::cos(std::numbers::pi * s));
}

/// How far the road has sunk into a chasm at `u` metres past its near lip: the walls lean in
/// over a short way and the floor lies flat between them.
double ChasmSink(const SetPiece& p, double u) {
  const double wall = std::min(Terrain::kChasmWall, 0.25 * p.length);
  const double s = std::min({u / wall, (p.length - u) / wall, 1.0});
  return p.height * std::max(s, 0.0);
}

/// How much of a lava pool's level bottom the road takes at `u` metres into it: smooth banks
/// lead down from the hills at either end.
double PoolShare(const SetPiece& p, double u) {
  const double bank = std::min(Terrain::kLavaBankPerDepth * p.height, 0.4 * p.length);
  const double s = std::min({u / bank, (p.length - u) / bank, 1.0});
  return 0.5 * (1.0 - std::cos(std::numbers::pi * std::max(s, 0.0)));
}

constexpr double kLavaFill = 0.7;  // share of a pool's depth that the lava fills
constexpr double kDeckSag = 0.03;  // metres a bridge's deck sags for each metre of span
constexpr double kMaxSag = 0.6;
constexpr double kRoofRoom = 0.7;  // metres a coin line keeps under a roof

}  // namespace

Terrain::Terrain(const StageData& data)
    : roadStart_(data.roadStart),
      startLength_(data.startLength),
      period_(2.0 * data.repeatLength),
      pieces_(data.pieces),
      repeatPieces_(data.repeatPieces) {
  std::mt19937_64 rng(data.seed);
  startKnots_.push_back({roadStart_, kBankHeight});
  startKnots_.push_back({roadStart_ + kBankLength, 0.0});
  startKnots_.push_back({kFlatStart, 0.0});
  AddHills(startKnots_, kFlatStart, startLength_, data.hills, rng);
  AddHills(repeatKnots_, 0.0, period_, {data.repeatHills}, rng);
}

double Terrain::Fold(double x, bool& repeat) const {
  repeat = x >= startLength_;
  if (!repeat) return x;
  return std::fmod(x - startLength_, period_);
}

const SetPiece* Terrain::PieceIn(const std::vector<SetPiece>& pieces, double x) {
  auto it = std::upper_bound(pieces.begin(), pieces.end(), x,
                             [](double v, const SetPiece& p) { return v < p.at; });
  if (it == pieces.begin()) return nullptr;
  const SetPiece& p = *(it - 1);
  return x < p.at + p.Span() ? &p : nullptr;
}

const SetPiece* Terrain::PieceAt(double x, double* start) const {
  bool repeat;
  const double u = Fold(x, repeat);
  const SetPiece* p = PieceIn(repeat ? repeatPieces_ : pieces_, u);
  if (p && start) *start = x - (u - p->at);
  return p;
}

double Terrain::Clear(double x) const {
  double start;
  const SetPiece* p = PieceAt(x, &start);
  if (!p || !(p->Chasm() || p->kind == SetPiece::Kind::Lava)) return x;
  return start + p->Span() + 2.0;
}

double Terrain::Smooth(const std::vector<Knot>& knots, double x) {
  if (x <= knots.front().x) return knots.front().h;
  if (x >= knots.back().x) return knots.back().h;
  auto it = std::upper_bound(knots.begin(), knots.end(), x,
                             [](double v, const Knot& k) { return v < k.x; });
  const Knot& b = *it;
  const Knot& a = *(it - 1);
  const double t = (x - a.x) / (b.x - a.x);
  return a.h + (b.h - a.h) * 0.5 * (1.0 - std::cos(std::numbers::pi * t));
}

double Terrain::Profile(const std::vector<Knot>& knots, const std::vector<SetPiece>& pieces,
                        double x) {
  double h = Smooth(knots, x);
  if (const SetPiece* p = PieceIn(pieces, x)) {
    const double u = x - p->at;
    const double t = u / p->length;
    switch (p->kind) {
      case SetPiece::Kind::Hill:
        h += p->height * 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * t));
        break;
      case SetPiece::Kind::Dip:
        h -= p->height * 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * t));
        break;
      case SetPiece::Kind::Kicker: h += KickerRise(*p, u); break;
      case SetPiece::Kind::Drop: h += DropRise(*p, u); break;
      case SetPiece::Kind::Lava: {
        // The pool's bottom is level, its depth below the lower of its two rims.
        const double rim = std::min(Smooth(knots, p->at), Smooth(knots, p->at + p->length));
        const double w = PoolShare(*p, u);
        h = (1.0 - w) * h + w * (rim - p->height);
        break;
      }
      case SetPiece::Kind::Cliff:
      case SetPiece::Kind::Bridge: h -= ChasmSink(*p, u); break;
      case SetPiece::Kind::Roof: break;
    }
  }
  return h;
}

double Terrain::Hills(double x) const {
  bool repeat;
  const double u = Fold(x, repeat);
  return repeat ? Smooth(repeatKnots_, u) : Smooth(startKnots_, u);
}

double Terrain::LavaLevel(const SetPiece& p, double start) const {
  const double rim = std::min(Hills(start), Hills(start + p.length));
  return rim - (1.0 - kLavaFill) * p.height;
}

double Terrain::DeckHeight(const SetPiece& p, double start, double x) const {
  const double t = std::clamp((x - start) / p.length, 0.0, 1.0);
  const double a = Hills(start), b = Hills(start + p.length);
  const double sag = std::min(kDeckSag * p.length, kMaxSag);
  return a + (b - a) * t - sag * std::sin(std::numbers::pi * t);
}

double Terrain::Height(double x) const {
  bool repeat;
  const double u = Fold(x, repeat);
  return repeat ? Profile(repeatKnots_, repeatPieces_, u) : Profile(startKnots_, pieces_, u);
}

double Terrain::SlopeDegrees(double x) const {
  constexpr double kStep = 0.25;
  const double d = Height(x + kStep) - Height(x - kStep);
  return std::atan2(d, 2.0 * kStep) * 180.0 / std::numbers::pi;
}

double Terrain::GoodLine(double x, double lift) const {
  double start = 0.0;
  const SetPiece* p = PieceAt(x, &start);
  const double road = Height(x) + lift;
  if (!p) return road;
  const double u = x - start;
  switch (p->kind) {
    case SetPiece::Kind::Bridge: return DeckHeight(*p, start, x) + lift;
    case SetPiece::Kind::Cliff: {
      // Over the gap the coins make the low arc of a car that jumps it.
      const double t = u / p->length;
      const double a = Hills(start), b = Hills(start + p->length);
      const double arc = std::min(0.12 * p->length, 3.0) * std::sin(std::numbers::pi * t);
      return a + (b - a) * t + lift + arc;
    }
    case SetPiece::Kind::Roof: return std::min(road, Height(x) + p->height - kRoofRoom);
    case SetPiece::Kind::Kicker:
    case SetPiece::Kind::Drop: break;
    default: return road;
  }
  // Past the lip the car flies: the coins follow the arc of a car leaving the lip at the
  // starter's speed, until that arc meets the landing.
  if (u <= p->length) return road;
  const double lipX = start + p->length;
  const double lipHeight = Height(lipX) + lift;
  const double climb = std::tan(SlopeDegrees(lipX - 0.3) * std::numbers::pi / 180.0);
  const double dx = u - p->length;
  const double vx = kArcSpeed / std::sqrt(1.0 + climb * climb);
  const double arc = lipHeight + climb * dx - 0.5 * kGravity * dx * dx / (vx * vx);
  return std::max(road, arc);
}
