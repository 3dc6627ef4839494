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
  for (long k = k0; k <= k1; ++k) {
    const double x = k * kSpacing;
    points.push_back({x - x0, terrain_->Height(x)});
  }
  // The true neighbours on each side, so the seam is no seam to a wheel; the first piece of
  // the road has nothing before it.
  std::optional<glm::dvec2> before, after;
  if (k0 > startK) before = glm::dvec2{-kSpacing, terrain_->Height(x0 - kSpacing)};
  after = glm::dvec2{x1 - x0 + kSpacing, terrain_->Height(x1 + kSpacing)};
  auto& chain = piece.Add<engine::ChainCollider>();
  chain.SetMaterial(material_);
  chain.SetPoints(std::move(points), before, after);

  Dress(piece, index, x0, x1);
  pieces_[index] = engine::Handle<engine::Object>(piece);
}

void Ground::Dress(engine::Object& piece, long index, double x0, double x1) const {
  const StageData& d = *data_;
  const double worldX = object().TransformPoint({x0, 0.0}).x;
  std::vector<glm::vec2> line;
  for (double x = x0; x <= x1 + 1e-9; x += kSpacing)
    line.push_back({static_cast<float>(x - x0), static_cast<float>(terrain_->Height(x))});

  engine::GroundStyle style;
  style.bottom = -kFillDepth;
  style.fillTop = ParseColor(d.fillTop, style.fillTop);
  style.fillBottom = ParseColor(d.fillBottom, style.fillBottom);
  style.rimDepth = static_cast<float>(d.rimDepth);
  style.rimRepeat = static_cast<float>(d.soilTile);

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
