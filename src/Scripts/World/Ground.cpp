#include "Scripts/World/Ground.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "Scripts/World/Tags.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace {

constexpr double kDecorMaxSlope = 10.0;  // degrees: decor stands only where the road is calm
constexpr int kFootSamples = 6;          // looks at the road under a decoration's width
constexpr float kRimPixels = 512.0f;

engine::Color ParseColor(const std::string& hex, engine::Color fallback) {
  if (hex.size() != 7 || hex[0] != '#') return fallback;
  return engine::Color::Hex(static_cast<uint32_t>(std::stoul(hex.substr(1), nullptr, 16)));
}

/// Adds a quad whose picture coordinates are pulled in by `inset` from each edge of the tile,
/// so that filtering never reaches past the tile's edge and no line shows where tiles meet.
void Quad(engine::Mesh& m, const engine::Mesh::Corner (&q)[4], float inset) {
  const int base = static_cast<int>(m.corners.size());
  for (auto c : q) {
    c.uv = glm::vec2(inset) + c.uv * (1.0f - 2.0f * inset);
    m.corners.push_back(c);
  }
  for (int i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(base + i);
}

/// The soil picture tiled in the world's own grid below the road line, so that strata and
/// stones run on unbroken from one piece of road to the next. `worldX` is the world x of the
/// line's local 0; the deepest row fades out into the plain fill.
void BuildSoil(engine::Mesh& mesh, const std::vector<glm::vec2>& line, double worldX, float tile,
               int rows, float inset) {
  struct P {
    float x, y;
  };
  auto column = [&](float x) { return std::floor((worldX + x) / tile); };
  auto row = [&](float y) { return std::floor(y / tile); };
  std::vector<std::pair<P, P>> spans;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    std::vector<P> cuts{{line[i].x, line[i].y}};
    const P a{line[i].x, line[i].y}, b{line[i + 1].x, line[i + 1].y};
    auto at = [&](float t) { return P{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
    std::vector<float> ts;
    for (double c = column(a.x) + 1; c <= column(b.x); ++c)
      ts.push_back(static_cast<float>((c * tile - worldX - a.x) / (b.x - a.x)));
    for (double r = std::min(row(a.y), row(b.y)) + 1; r <= std::max(row(a.y), row(b.y)); ++r)
      if (b.y != a.y) ts.push_back(static_cast<float>((r * tile - a.y) / (b.y - a.y)));
    std::sort(ts.begin(), ts.end());
    for (float t : ts)
      if (t > 1e-4f && t < 1.0f - 1e-4f) cuts.push_back(at(t));
    cuts.push_back(b);
    for (size_t k = 0; k + 1 < cuts.size(); ++k) spans.push_back({cuts[k], cuts[k + 1]});
  }
  for (const auto& [p, q] : spans) {
    const float mx = 0.5f * (p.x + q.x), my = 0.5f * (p.y + q.y);
    const double col = column(mx);
    const float r = static_cast<float>(row(my));
    const auto u = [&](float x) {
      return std::clamp(static_cast<float>((worldX + x - col * tile) / tile), 0.0f, 1.0f);
    };
    const auto v = [&](float y) { return std::clamp((r + 1.0f) - y / tile, 0.0f, 1.0f); };
    const float floorY = r * tile;
    const engine::Color solid = engine::kWhite;
    Quad(mesh,
         {{{p.x, p.y}, {u(p.x), v(p.y)}, solid},
          {{q.x, q.y}, {u(q.x), v(q.y)}, solid},
          {{q.x, floorY}, {u(q.x), 1.0f}, solid},
          {{p.x, floorY}, {u(p.x), 1.0f}, solid}},
         inset);
    for (int k = 1; k < rows; ++k) {
      const float top = floorY - (k - 1) * tile, bottom = floorY - k * tile;
      engine::Color upper = solid, lower = solid;
      if (k == rows - 1) lower.a = 0.0f;
      Quad(mesh,
           {{{p.x, top}, {u(p.x), 0.0f}, upper},
            {{q.x, top}, {u(q.x), 0.0f}, upper},
            {{q.x, bottom}, {u(q.x), 1.0f}, lower},
            {{p.x, bottom}, {u(p.x), 1.0f}, lower}},
           inset);
    }
  }
}

constexpr double kTile = 4.0;            // metres of one picture of lava, chasm wall or roof
constexpr double kLavaGlowDepth = 0.6;   // metres of the bright band at the lava's top
constexpr double kCliffTriggerUp = 1.6;  // metres above a chasm's floor that end the run at least
constexpr double kCliffBelowLip = 3.0;   // metres under the lower lip where the fall is sure
constexpr double kPlankEvery = 0.36, kPlankWidth = 0.36, kPlankThick = 0.18;
constexpr double kPostHeight = 1.5, kPostWidth = 0.22;
constexpr double kRoofThick = 3.0;      // metres of rock over the roof's ceiling
constexpr double kRoofPropEvery = 7.0;  // metres between the timber props under a roof

/// The lava's shimmer: its bright band breathes and drifts a little.
class LavaShimmer : public engine::Component {
 public:
  void OnFrame() override {
    const double t = engine::Time::time + phase;
    if (auto* s = object().Get<engine::SpriteRenderer>()) {
      engine::Color c = engine::kWhite;
      c.a = static_cast<float>(0.7 + 0.3 * std::sin(2.3 * t));
      s->SetColor(c);
    }
    object().localPosition.x = baseX + 0.25 * std::sin(0.9 * t);
  }
  double phase = 0.0, baseX = 0.0;
};

/// A strip of colour along `line` (local points, left to right), `thick` metres across.
void Strip(engine::Mesh& m, const std::vector<glm::vec2>& line, float thick, engine::Color c) {
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const glm::vec2 a = line[i], b = line[i + 1];
    glm::vec2 n{a.y - b.y, b.x - a.x};
    const float len = glm::length(n);
    if (len < 1e-4f) continue;
    n *= 0.5f * thick / len;
    Quad(m, {{a + n, {0, 0}, c}, {b + n, {1, 0}, c}, {b - n, {1, 1}, c}, {a - n, {0, 1}, c}}, 0.0f);
  }
}

}  // namespace

Ground::Ground(std::shared_ptr<const StageData> data, std::shared_ptr<const Terrain> terrain,
               std::shared_ptr<const engine::PhysicsMaterial> material)
    : data_(std::move(data)), terrain_(std::move(terrain)), material_(std::move(material)) {}

void Ground::OnCreate() {
  // The road under the start line is there before the car is, whenever that comes.
  Stream(0.0);
}

void Ground::OnFrame() {
  if (!car && engine::Time::time >= nextSearch_) {
    nextSearch_ = engine::Time::time + kCarSearch;
    car = scene().FindWithTag(tags::kCar);
  }
  if (engine::Object* c = car.Get()) Stream(object().InverseTransformPoint(c->Position()).x);
}

void Ground::Stream(double x) {
  const long first =
      static_cast<long>(std::floor((std::max(x - kBehind, terrain_->RoadStart())) / kPieceLength));
  const long last = static_cast<long>(std::floor((x + kAhead) / kPieceLength));
  for (auto it = pieces_.begin(); it != pieces_.end();) {
    if (it->first < first || it->first > last) {
      if (engine::Object* o = it->second.Get()) scene().Destroy(*o);
      it = pieces_.erase(it);
    } else {
      ++it;
    }
  }
  for (long i = first; i <= last; ++i)
    if (!pieces_.contains(i)) Build(i);
}

void Ground::Build(long index) {
  const long perPiece = std::lround(kPieceLength / kSpacing);
  long k0 = index * perPiece;
  const long k1 = k0 + perPiece;
  const long startK = static_cast<long>(std::ceil(terrain_->RoadStart() / kSpacing));
  k0 = std::max(k0, startK);
  if (k1 - k0 < 2) return;
  const double x0 = k0 * kSpacing, x1 = k1 * kSpacing;

  engine::Object& piece = object().AddChild(fmt::format("Ground{}", index));
  piece.tag = std::string(tags::kGround);
  piece.layer = layers::kGround;
  piece.localPosition = {x0, 0.0};

  std::vector<glm::dvec2> points;
  for (double x : RoadXs(x0, x1)) points.push_back({x - x0, terrain_->Height(x)});
  // The true neighbours on each side, so the seam is no seam to a wheel; the first piece of
  // the road has nothing before it.
  std::optional<glm::dvec2> before, after;
  if (k0 > startK) {
    const std::vector<double> prev = RoadXs(x0 - kPieceLength, x0);
    const double bx = prev[prev.size() - 2];
    before = glm::dvec2{bx - x0, terrain_->Height(bx)};
  }
  const double ax = RoadXs(x1, x1 + kPieceLength)[1];
  after = glm::dvec2{ax - x0, terrain_->Height(ax)};
  auto& chain = piece.Add<engine::ChainCollider>();
  chain.SetMaterial(material_);
  chain.SetPoints(std::move(points), before, after);

  Dress(piece, index, x0, x1);
  BuildSpecials(piece, x0, x1);
  pieces_[index] = engine::Handle<engine::Object>(piece);
}

void Ground::Dress(engine::Object& piece, long index, double x0, double x1) const {
  const StageData& d = *data_;
  const double worldX = object().TransformPoint({x0, 0.0}).x;
  std::vector<glm::vec2> line;
  for (double x : RoadXs(x0, x1))
    line.push_back({static_cast<float>(x - x0), static_cast<float>(terrain_->Height(x))});

  engine::GroundStyle style;
  style.bottom = -kFillDepth;
  style.fillTop = ParseColor(d.fillTop, style.fillTop);
  style.fillBottom = ParseColor(d.fillBottom, style.fillBottom);
  style.rimDepth = static_cast<float>(d.rimDepth);
  style.rimRepeat = static_cast<float>(d.soilTile);
  // The road's edge is drawn in its own colours: sand, snow, asphalt or grass as the stage's
  // picture has them, not tinted.
  style.rimColor = engine::kWhite;

  engine::Mesh fill;
  engine::BuildGroundFill(fill, line, style);
  auto& fillDraw = piece.AddChild("Fill").Add<engine::MeshRenderer>(std::move(fill));
  fillDraw.orderInLayer = kFillOrder;

  const float tile = static_cast<float>(d.soilTile);
  const int tilePixels = static_cast<int>(std::lround(d.soilTile * d.artUnitsPerMetre));
  engine::Mesh soil;
  BuildSoil(soil, line, worldX, tile, kSoilRows, 1.0f / static_cast<float>(tilePixels));
  auto& soilDraw = piece.AddChild("Soil").Add<engine::MeshRenderer>(std::move(soil));
  soilDraw.SetTexture(d.art + "/ground.svg", {tilePixels, tilePixels});
  soilDraw.orderInLayer = kSoilOrder;

  // The grass tufts stand a little above the road line; the band hangs below them.
  std::vector<glm::vec2> lifted = line;
  for (auto& p : lifted) p.y += static_cast<float>(d.rimLift);
  // The band's picture starts over at each piece, so each piece holds a whole number of its
  // repeats: the scallops run on across the seam.
  double along = 0.0;
  for (size_t i = 0; i + 1 < lifted.size(); ++i) along += glm::length(lifted[i + 1] - lifted[i]);
  const double repeats = std::max(1.0, std::round(along / d.soilTile));
  style.rimRepeat = static_cast<float>(along / repeats);
  engine::Mesh rim;
  engine::BuildGroundRim(rim, lifted, style);
  // Pulled in from the picture's edges, as the soil is, so no line shows where repeats meet.
  const float rimInset = 1.0f / kRimPixels;
  for (auto& c : rim.corners) c.uv = glm::vec2(rimInset) + c.uv * (1.0f - 2.0f * rimInset);
  // No grass grows under lava: the band fades out where the road goes under it.
  for (auto& c : rim.corners) {
    double start = 0.0;
    const double x = x0 + c.position.x;
    const SetPiece* p = terrain_->PieceAt(x, &start);
    if (p && p->kind == SetPiece::Kind::Lava &&
        terrain_->Height(x) < terrain_->LavaLevel(*p, start) - 0.1)
      c.color.a = 0.0f;
  }
  auto& rimDraw = piece.AddChild("Rim").Add<engine::MeshRenderer>(std::move(rim));
  const int rimHeight = static_cast<int>(std::lround(kRimPixels * d.rimDepth / d.soilTile));
  rimDraw.SetTexture(d.art + "/grass_rim.svg", {static_cast<int>(kRimPixels), rimHeight});
  rimDraw.orderInLayer = kRimOrder;

  if (d.decor.empty()) return;
  // Decor comes from the piece's own seed, so a piece built again looks as it did.
  std::mt19937_64 rng(d.seed * 0x9e3779b97f4a7c15ull + static_cast<uint64_t>(index));
  std::exponential_distribution<double> gap(1.0 / d.decorEvery);
  double total = 0.0;
  for (const auto& k : d.decor) total += k.weight;
  std::uniform_real_distribution<double> pick(0.0, total);
  for (double x = x0 + gap(rng); x < x1; x += gap(rng)) {
    double w = pick(rng);
    const DecorKind* kind = &d.decor.back();
    for (const auto& k : d.decor) {
      if (w < k.weight) {
        kind = &k;
        break;
      }
      w -= k.weight;
    }
    const double half = 0.5 * kind->width;
    // Nothing grows at the bottom of a chasm or stands in a lava pool.
    if (terrain_->Clear(x - half) != x - half || terrain_->Clear(x + half) != x + half) continue;
    if (std::fabs(terrain_->SlopeDegrees(x - half)) > kDecorMaxSlope ||
        std::fabs(terrain_->SlopeDegrees(x + half)) > kDecorMaxSlope)
      continue;
    // The foot goes down to the lowest point of the road under the whole picture, so that no
    // part of it floats over a hollow; the ground in front hides what sinks.
    double foot = terrain_->Height(x);
    for (int k = 0; k <= kFootSamples; ++k)
      foot = std::min(foot, terrain_->Height(x - half + kind->width * k / kFootSamples));
    engine::Object& o = piece.AddChild("Decor");
    o.localPosition = {x - x0, foot - kind->sink};
    auto& sprite = o.Add<engine::SpriteRenderer>(d.art + "/" + kind->art,
                                                 glm::vec2{static_cast<float>(kind->width), 0.0f},
                                                 glm::vec2{0.5f, 0.0f});
    sprite.orderInLayer = kDecorOrder;
  }
}

std::vector<double> Ground::RoadXs(double x0, double x1) const {
  std::vector<double> xs;
  for (long k = std::lround(x0 / kSpacing); k * kSpacing <= x1 + 1e-9; ++k)
    xs.push_back(k * kSpacing);
  // A chasm's lips and the feet of its walls are corners of the road: they are kept sharp.
  std::vector<double> corners;
  for (double x = x0; x < x1;) {
    double start = 0.0;
    const SetPiece* p = terrain_->PieceAt(x, &start);
    if (!p) {
      x += 0.5;
      continue;
    }
    if (p->Chasm()) {
      const double wall = std::min(Terrain::kChasmWall, 0.25 * p->length);
      for (double c : {start, start + wall, start + p->length - wall, start + p->length})
        corners.push_back(c);
    }
    x = std::max(start + p->Span(), x + 0.5);
  }
  for (double c : corners) {
    if (c <= x0 || c >= x1) continue;
    auto it = std::lower_bound(xs.begin(), xs.end(), c);
    const bool near =
        (it != xs.end() && *it - c < 0.02) || (it != xs.begin() && c - *(it - 1) < 0.02);
    if (!near) xs.insert(it, c);
  }
  return xs;
}

void Ground::BuildSpecials(engine::Object& piece, double x0, double x1) const {
  for (double x = x0; x < x1;) {
    double start = 0.0;
    const SetPiece* p = terrain_->PieceAt(x, &start);
    if (!p) {
      x += 0.5;
      continue;
    }
    switch (p->kind) {
      case SetPiece::Kind::Lava: BuildLava(piece, *p, start, x0, x1); break;
      case SetPiece::Kind::Cliff: BuildChasm(piece, *p, start, x0, x1); break;
      case SetPiece::Kind::Bridge:
        BuildChasm(piece, *p, start, x0, x1);
        BuildBridge(piece, *p, start, x0, x1);
        break;
      case SetPiece::Kind::Roof: BuildRoof(piece, *p, start, x0, x1); break;
      default: break;
    }
    // Always onward, even where rounding puts a piece's end on x itself.
    x = std::max(start + p->Span(), x + 0.5);
  }
}

void Ground::BuildLava(engine::Object& piece, const SetPiece& p, double start, double x0,
                       double x1) const {
  const double level = terrain_->LavaLevel(p, start);
  // The stretch of this piece where the road lies under the lava's top.
  double a = 1e18, b = -1e18, bottom = level;
  for (double x = std::max(x0, start); x <= std::min(x1, start + p.length); x += 0.1) {
    const double h = terrain_->Height(x);
    if (h >= level) continue;
    a = std::min(a, x);
    b = std::max(b, x);
    bottom = std::min(bottom, h);
  }
  if (b <= a) return;
  engine::Object& lava = piece.AddChild("Lava");
  lava.tag = std::string(tags::kLava);
  lava.layer = layers::kGround;
  lava.localPosition = {0.5 * (a + b) - x0, 0.5 * (level + bottom - 0.5)};
  auto& trigger = lava.Add<engine::BoxCollider>(
      glm::vec2{static_cast<float>(b - a), static_cast<float>(level - bottom + 0.5)});
  trigger.SetTrigger(true);
  // The pictures lie in the world's grid, so the lava runs on unbroken between pieces; the
  // road's fill in front hides them wherever there is ground.
  const double depth = level - bottom + 0.6;
  for (double t = std::floor(a / kTile) * kTile; t < b; t += kTile) {
    if (t + kTile <= x0 || t >= x1) continue;
    engine::Object& body = piece.AddChild("LavaBody");
    body.localPosition = {t - x0, level};
    auto& s = body.Add<engine::SpriteRenderer>(
        std::string(kPieceArt) + "/lava.svg",
        glm::vec2{static_cast<float>(kTile + 0.02), static_cast<float>(depth)},
        glm::vec2{0.0f, 1.0f});
    s.orderInLayer = kBackOrder - 1;
    engine::Object& glow = piece.AddChild("LavaGlow");
    glow.localPosition = {t - x0, level + 0.08};
    auto& g = glow.Add<engine::SpriteRenderer>(
        std::string(kPieceArt) + "/lava_glow.svg",
        glm::vec2{static_cast<float>(kTile + 0.6), static_cast<float>(kLavaGlowDepth)},
        glm::vec2{0.0f, 1.0f});
    g.orderInLayer = kBackOrder;
    auto& shimmer = glow.Add<LavaShimmer>();
    shimmer.baseX = t - x0 - 0.3;
    shimmer.phase = t * 0.37;
  }
}

void Ground::BuildChasm(engine::Object& piece, const SetPiece& p, double start, double x0,
                        double x1) const {
  const double end = start + p.length;
  const double a = std::max(x0, start), b = std::min(x1, end);
  if (b <= a) return;
  const double lip = std::max(terrain_->Hills(start), terrain_->Hills(end));
  double floor = lip;
  for (double x = start; x <= end; x += 0.5) floor = std::min(floor, terrain_->Height(x));
  // Whatever drops a few metres below the lips has fallen in and will not climb out: the run
  // ends there, before the car tumbles on down to the floor.
  engine::Object& bottom = piece.AddChild("Cliff");
  bottom.tag = std::string(tags::kCliff);
  bottom.layer = layers::kGround;
  const double low = std::min(terrain_->Hills(start), terrain_->Hills(end));
  const double high =
      std::max(floor + kCliffTriggerUp, low - std::min(kCliffBelowLip, 0.4 * p.height));
  bottom.localPosition = {0.5 * (a + b) - x0, 0.5 * (floor - 0.5 + high)};
  auto& trigger = bottom.Add<engine::BoxCollider>(
      glm::vec2{static_cast<float>(b - a), static_cast<float>(high - floor + 0.5)});
  trigger.SetTrigger(true);

  const std::string art(kPieceArt);
  // The far wall of the chasm, in the world's grid behind the road.
  for (double t = std::floor(start / kTile) * kTile; t < end; t += kTile) {
    if (t + kTile <= x0 || t >= x1) continue;
    engine::Object& wall = piece.AddChild("ChasmWall");
    wall.localPosition = {t - x0, lip + 0.2};
    auto& s = wall.Add<engine::SpriteRenderer>(
        art + "/chasm.svg",
        glm::vec2{static_cast<float>(kTile + 0.02), static_cast<float>(lip - floor + 1.0)},
        glm::vec2{0.0f, 1.0f});
    s.orderInLayer = kBackOrder;
  }
  // Rock faces over both walls, and the dark at the bottom that hides the floor.
  for (const double side : {start, end}) {
    if (side < x0 || side >= x1) continue;
    const bool near = side == start;
    const double top = terrain_->Hills(side);
    engine::Object& face = piece.AddChild("CliffFace");
    face.localPosition = {side - x0, top + 0.05};
    if (!near) face.localScale.x = -1.0f;  // the far wall is the near one turned round
    auto& s = face.Add<engine::SpriteRenderer>(
        art + "/cliff_face.svg", glm::vec2{1.6f, static_cast<float>(top - floor + 0.6)},
        glm::vec2{0.35f, 1.0f});
    s.orderInLayer = kPieceOrder;
  }
  engine::Object& shade = piece.AddChild("ChasmShade");
  shade.localPosition = {a - x0, floor - 0.6};
  auto& d = shade.Add<engine::SpriteRenderer>(
      art + "/chasm_shade.svg",
      glm::vec2{static_cast<float>(b - a), static_cast<float>(0.55 * (lip - floor) + 0.6)},
      glm::vec2{0.0f, 0.0f});
  d.orderInLayer = kPieceOrder - 1;
}

void Ground::BuildBridge(engine::Object& piece, const SetPiece& p, double start, double x0,
                         double x1) const {
  const double end = start + p.length;
  // The deck reaches a little onto the road at either end, so a wheel rolls onto it.
  const double from = start - 1.0, to = end + 1.0;
  const double a = std::max(x0, from), b = std::min(x1, to);
  if (b <= a) return;
  auto deck = [&](double x) {
    return x <= start || x >= end ? terrain_->Height(x) : terrain_->DeckHeight(p, start, x);
  };
  engine::Object& bridge = piece.AddChild("Bridge");
  bridge.tag = std::string(tags::kBridge);
  bridge.layer = layers::kGround;
  std::vector<glm::dvec2> points;
  for (double x = a;; x += kSpacing) {
    const double at = std::min(x, b);
    points.push_back({at - x0, deck(at)});
    if (at >= b) break;
  }
  if (points.size() >= 2 && points.back().x - points[points.size() - 2].x < 0.01)
    points.erase(points.end() - 2);
  std::optional<glm::dvec2> before, after;
  if (a > from) before = glm::dvec2{a - kSpacing - x0, deck(a - kSpacing)};
  if (b < to) after = glm::dvec2{b + kSpacing - x0, deck(b + kSpacing)};
  auto& chain = bridge.Add<engine::ChainCollider>();
  chain.SetMaterial(material_);
  chain.SetPoints(std::move(points), before, after);

  const std::string art(kPieceArt);
  // Planks across the span, each turned to the deck's slope, in the world's grid.
  for (double x = std::ceil(start / kPlankEvery) * kPlankEvery; x < end; x += kPlankEvery) {
    if (x < x0 || x >= x1) continue;
    engine::Object& plank = piece.AddChild("Plank");
    plank.localPosition = {x - x0, deck(x) - 0.5 * kPlankThick};
    const double slope = (deck(x + 0.1) - deck(x - 0.1)) / 0.2;
    plank.localRotation = static_cast<float>(std::atan(slope) * 180.0 / 3.14159265358979);
    auto& s = plank.Add<engine::SpriteRenderer>(
        art + "/plank.svg",
        glm::vec2{static_cast<float>(kPlankWidth), static_cast<float>(kPlankThick)});
    s.orderInLayer = kPieceOrder + 1;
  }
  // Posts at both lips and the ropes slung between them.
  for (const double side : {start, end}) {
    if (side < x0 || side >= x1) continue;
    engine::Object& post = piece.AddChild("BridgePost");
    post.localPosition = {side - x0 + (side == start ? -0.25 : 0.25), terrain_->Height(side) - 0.3};
    auto& s = post.Add<engine::SpriteRenderer>(
        art + "/bridge_post.svg",
        glm::vec2{static_cast<float>(kPostWidth), static_cast<float>(kPostHeight + 0.3)},
        glm::vec2{0.5f, 0.0f});
    s.orderInLayer = kPieceOrder + 2;
  }
  const double ra = std::max(x0, start - 0.25), rb = std::min(x1, end + 0.25);
  if (rb > ra) {
    const double ya = terrain_->Height(start) + kPostHeight - 0.2;
    const double yb = terrain_->Height(end) + kPostHeight - 0.2;
    std::vector<glm::vec2> rope, hangers;
    for (double x = ra;; x += kSpacing) {
      const double at = std::min(x, rb);
      const double t = std::clamp((at - start) / p.length, 0.0, 1.0);
      const double y = ya + (yb - ya) * t - 0.6 * std::sin(3.14159265358979 * t);
      rope.push_back({static_cast<float>(at - x0), static_cast<float>(y)});
      if (at >= rb) break;
    }
    engine::Mesh mesh;
    Strip(mesh, rope, 0.06f, engine::Color::Hex(0x6b4a2b));
    // Hangers from the rope down to the deck.
    for (double x = std::ceil(start / 1.36) * 1.36; x < end; x += 1.36) {
      if (x < x0 || x >= x1) continue;
      const double t = (x - start) / p.length;
      const double y = ya + (yb - ya) * t - 0.6 * std::sin(3.14159265358979 * t);
      Strip(mesh,
            {{static_cast<float>(x - x0), static_cast<float>(deck(x))},
             {static_cast<float>(x - x0), static_cast<float>(y)}},
            0.04f, engine::Color::Hex(0x7a5634));
    }
    auto& draw = piece.AddChild("Ropes").Add<engine::MeshRenderer>(std::move(mesh));
    draw.orderInLayer = kPieceOrder + 3;
  }
}

void Ground::BuildRoof(engine::Object& piece, const SetPiece& p, double start, double x0,
                       double x1) const {
  const double end = start + p.length;
  const double a = std::max(x0, start), b = std::min(x1, end);
  if (b <= a) return;
  engine::Object& roof = piece.AddChild("Roof");
  roof.tag = std::string(tags::kGroundAbove);
  roof.layer = layers::kGround;
  // The ceiling, solid from below, with the roof's front and back faces where they fall in
  // this piece: a car jumping into the front of the roof meets it too.
  std::vector<glm::vec2> ceiling;
  for (double x = a;; x += kSpacing) {
    const double at = std::min(x, b);
    ceiling.push_back(
        {static_cast<float>(at - x0), static_cast<float>(terrain_->Height(at) + p.height)});
    if (at >= b) break;
  }
  if (ceiling.size() >= 2 && ceiling.back().x - ceiling[ceiling.size() - 2].x < 0.01f)
    ceiling.erase(ceiling.end() - 2);
  std::vector<glm::vec2> edge = ceiling;
  if (a == start) edge.insert(edge.begin(), ceiling.front() + glm::vec2{0.0f, kRoofThick});
  if (b == end) edge.push_back(ceiling.back() + glm::vec2{0.0f, kRoofThick});
  roof.Add<engine::EdgeCollider>(edge);

  // Rock over timber beams along the ceiling, a whole number of pictures in this piece.
  std::vector<glm::vec2> top = ceiling;
  for (auto& q : top) q.y += static_cast<float>(kRoofThick);
  double along = 0.0;
  for (size_t i = 0; i + 1 < top.size(); ++i) along += glm::length(top[i + 1] - top[i]);
  engine::GroundStyle style;
  style.rimDepth = static_cast<float>(kRoofThick);
  style.rimRepeat = static_cast<float>(along / std::max(1.0, std::round(along / kTile)));
  style.rimColor = engine::kWhite;
  engine::Mesh mass;
  engine::BuildGroundRim(mass, top, style);
  auto& draw = roof.AddChild("Rock").Add<engine::MeshRenderer>(std::move(mass));
  draw.SetTexture(std::string(kPieceArt) + "/roof.svg", {512, 384});
  draw.orderInLayer = kPieceOrder;
  // Timber props hold it up, behind the car.
  for (double x = std::ceil((start + 1.0) / kRoofPropEvery) * kRoofPropEvery; x < end - 0.5;
       x += kRoofPropEvery) {
    if (x < x0 || x >= x1) continue;
    engine::Object& prop = roof.AddChild("RoofProp");
    const double foot = terrain_->Height(x) - 0.3;
    prop.localPosition = {x - x0, foot};
    auto& s = prop.Add<engine::SpriteRenderer>(
        std::string(kPieceArt) + "/roof_prop.svg",
        glm::vec2{0.5f, static_cast<float>(terrain_->Height(x) + p.height - foot + 0.2)},
        glm::vec2{0.5f, 0.0f});
    s.orderInLayer = kDecorOrder + 1;
  }
}
