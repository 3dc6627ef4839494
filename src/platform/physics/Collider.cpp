/*
 * Turns collider settings into Box2D fixtures and keeps them in step with their object. Attach
 * picks the body, measures the object's transform relative to it and calls the subclass's
 * BuildShapes, which feeds a ShapeBuilder; the builder cleans the points, refuses degenerate
 * shapes and queues the rest, and Attach makes one fixture from each. Detach undoes this. Setters
 * that change geometry store their fields and call Rebuild, which is Detach followed by Attach,
 * while material and density are changed on the live fixtures. A non-null world_ marks a collider
 * as attached, and Detach clears it, so callers that need the world afterwards copy the pointer
 * first.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/WorldImpl.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

namespace engine {
namespace {

constexpr float kMinRadius = 1e-4f;            // metres; smaller circles are not worth simulating
constexpr float kMinArea = 1e-5f;              // square metres; flatter polygons break the solver
constexpr float kWeld = 0.5f * b2_linearSlop;  // corners this close are one corner

// Positive when b lies to the left of the line from o to a, negative to the right, zero when the
// three are in line.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counter-clockwise corners. The unit square (0,0), (1,0), (1,1), (0,1)
// adds 0 + 1 + 1 + 0 = 2, which gives an area of 1; the reverse order gives -1.
float SignedArea(const std::vector<b2Vec2>& p) {
  float twice = 0.0f;
  for (size_t i = 0; i < p.size(); ++i) {
    const b2Vec2 a = p[i], b = p[(i + 1) % p.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return 0.5f * twice;
}

/// Counter-clockwise hull without collinear corners.
std::vector<b2Vec2> Hull(std::vector<b2Vec2> p) {
  // Monotone chain: with the points sorted by x, then y, one pass forward builds the lower side
  // and one pass back the upper. The caller passes at least three points.
  std::sort(p.begin(), p.end(),
            [](b2Vec2 a, b2Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  std::vector<b2Vec2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0.0f) --k;
    h[k++] = p[i];
  }
  // Starting t at k + 1 keeps the upper pass from popping the finished lower side.
  for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i]) <= 0.0f) --k;
    h[k++] = p[i];
  }
  // The upper pass ends on the starting point again, so the last entry is dropped.
  h.resize(k > 0 ? k - 1 : 0);
  return h;
}

/// Drops points closer than the simulation can tell apart from the one kept before them.
std::vector<b2Vec2> Spaced(const std::vector<glm::dvec2>& pts, const ShapeBuilder& sb) {
  constexpr float kMin = static_cast<float>(ChainCollider::kMinSpacing);
  std::vector<b2Vec2> out;
  // Distances are measured after Map, so an object's scale counts, and from the last kept point,
  // not the last one seen. With points at x = 0, 0.004 and 0.008 the second is dropped, but the
  // third is 0.008 from the first and stays.
  for (auto& p : pts) {
    const b2Vec2 v = ToB2(sb.Map(p));
    if (out.empty() || b2DistanceSquared(out.back(), v) >= kMin * kMin) out.push_back(v);
  }
  return out;
}

}  // namespace

void ShapeBuilder::Circle(glm::vec2 center, float radius) {
  const float r = radius * radiusScale;
  // Written as a negated >= so that a NaN radius is refused as well.
  if (!(r >= kMinRadius)) {
    if (!silent) log::Warn("circle collider on '{}' is too small to simulate ({} m)", who, r);
    return;
  }
  auto s = std::make_unique<b2CircleShape>();
  s->m_p = ToB2(Map(glm::dvec2(center)));
  s->m_radius = r;
  shapes.push_back(std::move(s));
}

void ShapeBuilder::Polygon(const std::vector<glm::dvec2>& local, bool requireConvex) {
  if (local.empty()) return;  // waiting for its points
  if (local.size() < 3 || local.size() > static_cast<size_t>(b2_maxPolygonVertices)) {
    if (!silent)
      log::Warn("polygon collider on '{}' needs 3 to {} corners, has {}", who,
                b2_maxPolygonVertices, local.size());
    return;
  }
  // Each corner is compared with all those kept so far, not just the previous one, so a repeat
  // anywhere in the list is merged. Box2D merges corners at this same distance in Set; doing it
  // first makes the checks below count the corners that will really be used.
  std::vector<b2Vec2> welded;
  for (auto& p : local) {
    const b2Vec2 v = ToB2(Map(p));
    const bool apart = std::all_of(welded.begin(), welded.end(), [&](b2Vec2 q) {
      return b2DistanceSquared(v, q) > kWeld * kWeld;
    });
    if (apart) welded.push_back(v);
  }
  std::vector<b2Vec2> hull = welded.size() >= 3 ? Hull(welded) : std::vector<b2Vec2>{};
  // The hull runs counter-clockwise, so its area needs no absolute value.
  if (hull.size() < 3 || SignedArea(hull) < kMinArea) {
    if (!silent) log::Warn("polygon collider on '{}' is flat and touches nothing", who);
    return;
  }
  // A corner missing from the hull was either inside it or on a straight side, so a square with an
  // extra point halfway along one edge is refused too. The order of the points is not looked at:
  // the shape is made from the hull.
  if (requireConvex && hull.size() != welded.size()) {
    if (!silent) log::Warn("polygon collider on '{}' is not convex and touches nothing", who);
    return;
  }
  auto s = std::make_unique<b2PolygonShape>();
  s->Set(hull.data(), static_cast<int32>(hull.size()));
  shapes.push_back(std::move(s));
}

void ShapeBuilder::Edge(glm::dvec2 a, glm::dvec2 b) {
  constexpr float kMin = static_cast<float>(ChainCollider::kMinSpacing);
  const b2Vec2 pa = ToB2(Map(a)), pb = ToB2(Map(b));
  // Short segments are skipped without a log line; the rest of the polyline still stands.
  if (b2DistanceSquared(pa, pb) < kMin * kMin) return;
  auto s = std::make_unique<b2EdgeShape>();
  s->SetTwoSided(pa, pb);
  shapes.push_back(std::move(s));
}

void ShapeBuilder::Chain(const std::vector<glm::dvec2>& local, std::optional<glm::dvec2> before,
                         std::optional<glm::dvec2> after) {
  if (local.empty()) return;  // waiting for its points
  std::vector<b2Vec2> pts = Spaced(local, *this);
  if (pts.size() < 2) {
    if (!silent) log::Warn("chain collider on '{}' needs two points apart", who);
    return;
  }
  // The neighbours go through the same Map as the points, so they must be given in this object's
  // local coordinates.
  std::optional<b2Vec2> prev, next;
  if (before) prev = ToB2(Map(*before));
  if (after) next = ToB2(Map(*after));
  // A chain is solid on the right of its direction: ground runs right to left.
  if (pts.front().x < pts.back().x) {
    // Only the x of the two ends decides. A line from x = 0 to 10 with neighbours at -1 and 11
    // becomes 10 to 0 with 11 as prev and -1 as next. Ends with equal x keep the order given.
    std::reverse(pts.begin(), pts.end());
    std::swap(prev, next);
  }
  const size_t n = pts.size();
  // Without a neighbour the first segment is extended by its own length: points (4,0), (3,0) give
  // a ghost at (5,0). Ghost points are not solid; they only tell Box2D how the surface goes on,
  // which keeps a seam from catching.
  const b2Vec2 ghostPrev = prev ? *prev : 2.0f * pts[0] - pts[1];
  const b2Vec2 ghostNext = next ? *next : 2.0f * pts[n - 1] - pts[n - 2];
  auto s = std::make_unique<b2ChainShape>();
  s->CreateChain(pts.data(), static_cast<int32>(n), ghostPrev, ghostNext);
  shapes.push_back(std::move(s));
}

void ShapeBuilder::Loop(const std::vector<glm::dvec2>& local) {
  if (local.empty()) return;  // waiting for its points
  constexpr float kMin = static_cast<float>(ChainCollider::kMinSpacing);
  // CreateLoop joins the last point to the first by itself, so a list that repeats its first point
  // at the end must lose that repeat, or the closing segment would be too short.
  std::vector<b2Vec2> pts = Spaced(local, *this);
  while (pts.size() > 1 && b2DistanceSquared(pts.front(), pts.back()) < kMin * kMin) pts.pop_back();
  const float area = pts.size() >= 3 ? SignedArea(pts) : 0.0f;
  if (std::fabs(area) < kMinArea) {
    if (!silent) log::Warn("loop collider on '{}' encloses nothing", who);
    return;
  }
  // Counter-clockwise, so that the solid side faces out.
  if (area < 0.0f) std::reverse(pts.begin(), pts.end());
  auto s = std::make_unique<b2ChainShape>();
  s->CreateLoop(pts.data(), static_cast<int32>(pts.size()));
  shapes.push_back(std::move(s));
}

Collider::~Collider() {
  if (world_) {
    // Detach clears world_, so the reference is taken before it.
    World::Impl& impl = WorldAccess::Of(*world_);
    Detach(true);
    impl.Forget(*this);
  }
}

void Collider::OnEnable() { Attach(); }

void Collider::OnDisable() {
  World* w = world_;
  Detach(false);
  if (w) WorldAccess::Of(*w).Flush();
}

void Collider::OnDestroy() {
  // After OnDisable world_ is already null, so the scene is asked instead; it may have no World,
  // hence the check below.
  World* w = world_ ? world_ : scene().GetSystem<World>();
  Detach(true);
  if (w) WorldAccess::Of(*w).Forget(*this);
}

void Collider::Attach() {
  // Attaching twice would duplicate the fixtures, so a second call does nothing.
  if (world_) return;
  World& w = scene().System<World>();
  World::Impl& impl = WorldAccess::Of(w);
  world_ = &w;
  body_ = WorldAccess::NearestBody(*this);
  const Object& me = object();

  glm::dvec2 framePos;
  double frameRot;
  b2Body* target;
  // Shape coordinates are relative to a frame: the Body's object if there is one, otherwise this
  // object, which gets a static Box2D body of its own.
  if (body_) {
    framePos = body_->object().Position();
    frameRot = body_->object().Rotation();
    target = body_->b2_;
  } else {
    framePos = me.Position();
    frameRot = me.Rotation();
    b2BodyDef def;
    def.type = b2_staticBody;
    // The origin is subtracted in double precision before the narrowing to float, so places far
    // from zero keep their detail.
    def.position = ToB2(framePos - w.Origin());
    def.angle = static_cast<float>(frameRot) * kRadPerDeg;
    ownBody_ = impl.world.CreateBody(&def);
    ownPosition_ = framePos;
    impl.standalone.push_back(this);
    target = ownBody_;
  }

  ShapeBuilder sb;
  // Three transformed points capture the object's whole placement, with scale and mirroring, as an
  // offset and two axes. Turning them by -frameRot puts them in the body's frame: an object 3 m to
  // the right of a body turned 90 degrees gets the offset (0, -3).
  const glm::dvec2 o = me.TransformPoint({0.0, 0.0});
  sb.origin = RotateD(o - framePos, -frameRot);
  sb.ex = RotateD(me.TransformPoint({1.0, 0.0}) - o, -frameRot);
  sb.ey = RotateD(me.TransformPoint({0.0, 1.0}) - o, -frameRot);
  const glm::vec3 scale = me.LossyScale();
  // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (-2, 1) gives
  // 1 m. The absolute values keep a mirrored object's radius positive.
  sb.radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
  sb.who = me.name;
  BuildShapes(sb);

  for (auto& shape : sb.shapes) {
    b2FixtureDef def;
    def.shape = shape.get();
    def.friction = Friction();
    def.restitution = Bounciness();
    def.density = trigger_ ? 0.0f : density_;  // a trigger must not weigh down its body
    def.isSensor = trigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // CreateFixture copies the shape, so the builder's shapes can go when this function returns.
    fixtures_.push_back(target->CreateFixture(&def));
  }
  // Set even when the shape was refused, so that PlacementChanged can still notice a new scale and
  // a polygon that was squashed flat gets another chance.
  placed_ = true;
  placedOffset_ = sb.origin;
  placedRotation_ = static_cast<float>(me.Rotation() - frameRot);
  placedScale_ = {scale.x, scale.y};
  if (body_) {
    body_->colliders_.push_back(this);
    // Comes after the fixtures exist, since their densities give the mass.
    body_->ApplyMass();
  }
}

void Collider::Detach(bool quiet) {
  if (!world_) return;
  World::Impl& impl = WorldAccess::Of(*world_);
  // A counter rather than a flag, so that quiet sections may nest.
  if (quiet) ++impl.quiet;
  // A null here means the Box2D body is already gone and took its fixtures with it; only the
  // pointers are left to clear.
  b2Body* from = body_ ? body_->b2_ : ownBody_;
  if (from)
    for (b2Fixture* f : fixtures_) from->DestroyFixture(f);
  fixtures_.clear();
  if (body_) {
    std::erase(body_->colliders_, this);
    body_->ApplyMass();  // taking a shape away drops a mass that was set by hand
  }
  if (ownBody_) {
    impl.world.DestroyBody(ownBody_);
    ownBody_ = nullptr;
    std::erase(impl.standalone, this);
  }
  body_ = nullptr;
  world_ = nullptr;
  placed_ = false;
  if (quiet) --impl.quiet;
}

bool Collider::PlacementChanged() const {
  // A collider without a Body stays where it was enabled, so its object's later moves are ignored.
  if (!placed_ || !body_) return false;
  constexpr double kOffsetTolerance = 1e-6;  // metres
  constexpr float kAngleTolerance = 1e-3f;   // degrees
  constexpr float kScaleTolerance = 1e-6f;
  const glm::vec3 s = object().LossyScale();
  if (std::fabs(s.x - placedScale_.x) > kScaleTolerance ||
      std::fabs(s.y - placedScale_.y) > kScaleTolerance)
    return true;
  const Object& bo = body_->object();
  // On the body's own object the offset and angle cannot change, so only scale matters.
  if (&bo == &object()) return false;
  const double frameRot = bo.Rotation();
  // Must be computed the same way as sb.origin in Attach, or an unmoved collider would look moved.
  const glm::dvec2 off = RotateD(object().TransformPoint({0.0, 0.0}) - bo.Position(), -frameRot);
  const float rot = static_cast<float>(object().Rotation() - frameRot);
  return glm::length(off - placedOffset_) > kOffsetTolerance ||
         std::fabs(rot - placedRotation_) > kAngleTolerance;
}

void Collider::Rebuild() {
  // Outside the world the new fields simply wait for the next Attach.
  if (!world_) return;
  World* w = world_;
  Detach(false);
  Attach();
  WorldAccess::Of(*w).Flush();
}

void Collider::PushMaterial() {
  for (b2Fixture* f : fixtures_) {
    f->SetFriction(Friction());
    f->SetRestitution(Bounciness());
  }
  if (fixtures_.empty()) return;
  // Live contacts mixed the old values when they began.
  for (b2ContactEdge* e = fixtures_.front()->GetBody()->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    if (ColliderOf(c->GetFixtureA()) == this || ColliderOf(c->GetFixtureB()) == this) {
      c->ResetFriction();
      c->ResetRestitution();
    }
  }
}

void Collider::SetFriction(float friction) {
  friction_ = friction;
  // Dropping the shared material also returns bounciness to this collider's own value, not just
  // friction. SetBounciness does the same the other way round.
  material_.reset();
  PushMaterial();
}

void Collider::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  material_.reset();
  PushMaterial();
}

void Collider::SetMaterial(std::shared_ptr<const PhysicsMaterial> material) {
  material_ = std::move(material);
  PushMaterial();
}

void Collider::SetDensity(float density) {
  density_ = density;
  // Box2D does not recompute a body's mass when a fixture's density changes; ApplyMass below
  // brings it up to date.
  for (b2Fixture* f : fixtures_) f->SetDensity(trigger_ ? 0.0f : density_);
  if (body_) body_->ApplyMass();
}

void Collider::SetTrigger(bool trigger) {
  // An unchanged value returns early, because a rebuild would destroy the fixtures and their
  // contacts.
  if (trigger == trigger_) return;
  trigger_ = trigger;
  Rebuild();
}

void BoxCollider::Set(glm::vec2 size, glm::vec2 offset, float angle) {
  size_ = size;
  offset_ = offset;
  angle_ = angle;
  Rebuild();
}

void BoxCollider::BuildShapes(ShapeBuilder& out) const {
  // Corners are turned about the box's own centre and then shifted. Size (2, 1), offset (0, 0.5)
  // and angle 90 take the corner (-1, -0.5) to (0.5, -1) and then to (0.5, -0.5).
  const glm::dvec2 half = glm::dvec2(size_) * 0.5;
  std::vector<glm::dvec2> corners;
  for (glm::dvec2 c : {glm::dvec2(-half.x, -half.y), glm::dvec2(half.x, -half.y),
                       glm::dvec2(half.x, half.y), glm::dvec2(-half.x, half.y)})
    corners.push_back(glm::dvec2(offset_) + RotateD(c, angle_));
  out.Polygon(corners, false);
}

void CircleCollider::Set(float radius, glm::vec2 offset) {
  radius_ = radius;
  offset_ = offset;
  Rebuild();
}

void CircleCollider::BuildShapes(ShapeBuilder& out) const { out.Circle(offset_, radius_); }

void PolygonCollider::SetPoints(std::vector<glm::vec2> points) {
  points_ = std::move(points);
  Rebuild();
}

bool PolygonCollider::IsValid(const std::vector<glm::vec2>& points) {
  // Runs the same checks as a real build but without an object's transform, so a polygon valid
  // here can still be refused once scale flattens it. An empty list gives no shape and so returns
  // false.
  ShapeBuilder sb;
  sb.silent = true;
  sb.Polygon(std::vector<glm::dvec2>(points.begin(), points.end()), true);
  return !sb.shapes.empty();
}

void PolygonCollider::BuildShapes(ShapeBuilder& out) const {
  out.Polygon(std::vector<glm::dvec2>(points_.begin(), points_.end()), true);
}

void CompoundCollider::SetPieces(std::vector<std::vector<glm::vec2>> pieces) {
  pieces_ = std::move(pieces);
  Rebuild();
}

void CompoundCollider::BuildShapes(ShapeBuilder& out) const {
  // Pieces are checked one by one: a refused piece is left out and the others still collide.
  for (const auto& piece : pieces_)
    out.Polygon(std::vector<glm::dvec2>(piece.begin(), piece.end()), true);
}

void EdgeCollider::SetPoints(std::vector<glm::vec2> points) {
  points_ = std::move(points);
  Rebuild();
}

void EdgeCollider::BuildShapes(ShapeBuilder& out) const {
  // Starting at 1 pairs each point with the one before it: three points give two edges, while one
  // point or none gives nothing.
  for (size_t i = 1; i < points_.size(); ++i) out.Edge(points_[i - 1], points_[i]);
}

void ChainCollider::SetPoints(std::vector<glm::dvec2> points, std::optional<glm::dvec2> before,
                              std::optional<glm::dvec2> after) {
  points_ = std::move(points);
  loop_ = false;
  // Neighbours are replaced on each call, so leaving them out forgets the earlier ones.
  before_ = before;
  after_ = after;
  Rebuild();
}

void ChainCollider::SetLoop(std::vector<glm::dvec2> points) {
  points_ = std::move(points);
  loop_ = true;
  // A loop has no ends to continue, so neighbours from an earlier SetPoints are dropped.
  before_.reset();
  after_.reset();
  Rebuild();
}

void ChainCollider::BuildShapes(ShapeBuilder& out) const {
  if (loop_)
    out.Loop(points_);
  else
    out.Chain(points_, before_, after_);
}

}  // namespace engine
