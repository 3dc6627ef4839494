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

const SetPiece* Terrain::PieceAt(const std::vector<SetPiece>& pieces, double x) {
  auto it = std::upper_bound(pieces.begin(), pieces.end(), x,
                             [](double v, const SetPiece& p) { return v < p.at; });
  if (it == pieces.begin()) return nullptr;
  const SetPiece& p = *(it - 1);
  return x < p.at + p.Span() ? &p : nullptr;
}

double Terrain::Profile(const std::vector<Knot>& knots, const std::vector<SetPiece>& pieces,
                        double x) {
  double h;
  if (x <= knots.front().x) {
    h = knots.front().h;
  } else if (x >= knots.back().x) {
    h = knots.back().h;
  } else {
    auto it = std::upper_bound(knots.begin(), knots.end(), x,
                               [](double v, const Knot& k) { return v < k.x; });
    const Knot& b = *it;
    const Knot& a = *(it - 1);
    const double t = (x - a.x) / (b.x - a.x);
    h = a.h + (b.h - a.h) * 0.5 * (1.0 - std::cos(std::numbers::pi * t));
  }
  if (const SetPiece* p = PieceAt(pieces, x)) {
    const double t = (x - p->at) / p->length;
    switch (p->kind) {
      case SetPiece::Kind::Hill:
        h += p->height * 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * t));
        break;
      case SetPiece::Kind::Dip:
        h -= p->height * 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * t));
        break;
      case SetPiece::Kind::Kicker: h += KickerRise(*p, x - p->at); break;
    }
  }
  return h;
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
  bool repeat;
  const double u = Fold(x, repeat);
  const SetPiece* p = PieceAt(repeat ? repeatPieces_ : pieces_, u);
  const double road = Height(x) + lift;
  if (!p || p->kind != SetPiece::Kind::Kicker) return road;
  // Past the lip the car flies: the coins follow the arc of a car leaving the lip at the
  // starter's speed, until that arc meets the landing.
  const double lip = p->at + p->length;
  if (u <= lip) return road;
  const double lipX = x - (u - lip);
  const double lipHeight = Height(lipX) + lift;
  const double climb = std::tan(SlopeDegrees(lipX - 0.3) * std::numbers::pi / 180.0);
  const double dx = u - lip;
  const double vx = kArcSpeed / std::sqrt(1.0 + climb * climb);
  const double arc = lipHeight + climb * dx - 0.5 * kGravity * dx * dx / (vx * vx);
  return std::max(road, arc);
}
