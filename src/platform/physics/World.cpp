/*
 * Advances the Box2D simulation and carries its results to the scene's components. A step first
 * recentres the origin, builds waiting joints, re-attaches moved colliders and prepares the
 * bodies; then it simulates, reads the bodies back and delivers contacts. Contact callbacks can
 * arrive while Box2D is locked, so they only update `pairs` and queue keys in `dirty`, which Flush
 * later turns into component calls. The simulation holds floats relative to `origin_`, so
 * positions are offset by it on the way in and out.
 */
#include "platform/physics/World.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/WorldImpl.h"
#include "platform/scene/Object.h"

namespace engine {
namespace {

int Depth(const Object& o) {
  int d = 0;
  for (const Object* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

bool OnLayers(const Collider& c, uint32_t mask) {
  const int layer = c.object().layer;
  // The range check comes first because shifting by a negative amount or by 32 and more is
  // undefined. Layer 3 tests the bit of value 8.
  return layer >= 0 && layer < kLayerCount && (mask & (1u << layer)) != 0;
}

}  // namespace

World::Impl::Impl(World& w) : owner(w), world(ToB2(w.gravity_)) {
  world.SetContactListener(this);
  world.SetContactFilter(this);
  world.SetDestructionListener(this);
}

void World::Impl::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider* ca = ColliderOf(fa);
  Collider* cb = ColliderOf(fb);
  if (!ca || !cb || ca == cb) return;
  const PairKey key = KeyOf(ca, cb);
  Pair& p = pairs[key];
  // Only the change from 0 to 1 queues the pair. A body rolling over two chain edges may count 1,
  // 2, 1, 0 and still gives one begin and one end.
  if (p.count++ > 0) return;
  // The first contact of the pair: it gives the place, the normal and how hard they met.
  const bool flipped = reinterpret_cast<uintptr_t>(ca) != key.lo;
  // Box2D's fixture order has nothing to do with the address order of the key. When they differ,
  // handles, normal and velocity are all swapped together, so that `a` stays the lower address.
  p.a = Handle<Collider>(flipped ? cb : ca);
  p.b = Handle<Collider>(flipped ? ca : cb);
  p.trigger = fa->IsSensor() || fb->IsSensor();
  // The entry may be left from a touch that ended but was not flushed yet, so old contact data is
  // cleared.
  p.pointCount = 0;
  p.normalAToB = {0.0f, 0.0f};
  p.velocityAMinusB = {0.0f, 0.0f};
  // Sensors produce no manifold, so a trigger pair keeps zero points.
  if (!p.trigger) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    p.pointCount = contact->GetManifold()->pointCount;
    const glm::vec2 n = ToGlm(wm.normal);  // from fixture A toward fixture B
    p.normalAToB = flipped ? -n : n;
    for (int i = 0; i < p.pointCount; ++i)
      p.points[static_cast<size_t>(i)] = ToWorld(wm.points[i], owner.origin_);
    if (p.pointCount > 0) {
      const b2Vec2 at = wm.points[0];
      const glm::vec2 va = ToGlm(fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
      const glm::vec2 vb = ToGlm(fb->GetBody()->GetLinearVelocityFromWorldPoint(at));
      p.velocityAMinusB = flipped ? vb - va : va - vb;
    }
  }
  dirty.push_back(key);
}

void World::Impl::EndContact(b2Contact* contact) {
  Collider* ca = ColliderOf(contact->GetFixtureA());
  Collider* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  const PairKey key = KeyOf(ca, cb);
  auto it = pairs.find(key);
  // Forget may have dropped the pair already; its late end is then ignored.
  if (it == pairs.end() || it->second.count == 0) return;
  if (--it->second.count == 0) dirty.push_back(key);
}

// Box2D asks this when it creates or refilters a contact, so a changed rule reaches existing
// contacts only through Refilter. Fixtures without a collider always collide.
bool World::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Collider* ca = ColliderOf(fa);
  const Collider* cb = ColliderOf(fb);
  if (!ca || !cb) return true;
  if (!owner.LayersCollide(ca->object().layer, cb->object().layer)) return false;
  return ignored.empty() || !ignored.contains(KeyOf(ca, cb));
}

// Called only for joints that Box2D destroys implicitly. The component stays in `joints` with a
// null `b2_`, which is how TryJoints recognises it.
void World::Impl::SayGoodbye(b2Joint* joint) {
  // A body went and took its joints along; the joint comes back when both bodies do.
  if (auto* j = reinterpret_cast<Joint*>(joint->GetUserData().pointer)) j->b2_ = nullptr;
}

void World::Impl::SayGoodbye(b2Fixture* fixture) {
  if (Collider* c = ColliderOf(fixture)) std::erase(c->fixtures_, fixture);
}

void World::Impl::Flush() {
  if (quiet > 0) return;
  // A handler may remove colliders, which adds more changes: keep going until none is left.
  while (!dirty.empty()) {
    // Taking the queue out lets handlers append to `dirty` without disturbing this loop.
    std::vector<PairKey> batch = std::move(dirty);
    dirty.clear();
    for (const PairKey& key : batch) {
      auto it = pairs.find(key);
      if (it == pairs.end()) continue;
      const bool touching = it->second.count > 0;
      // Compares the state now with the state last told. A pair that began and ended since the
      // last flush has count 0 and was never reported, so it is erased silently; one that parted
      // and met again causes no call.
      if (touching == it->second.reported) {
        if (!touching) pairs.erase(it);
        continue;
      }
      it->second.reported = touching;
      // The table is updated and the pair copied before any handler runs, because a handler can
      // change `pairs` and invalidate `it`.
      const Pair pair = it->second;
      if (!touching) pairs.erase(it);
      Deliver(pair, touching);
    }
  }
}

void World::Impl::Deliver(const Pair& pair, bool touching) {
  for (int side = 0; side < 2; ++side) {
    Collider* self = (side == 0 ? pair.a : pair.b).Get();
    Collider* other = (side == 0 ? pair.b : pair.a).Get();
    // A collider that is leaving the world tells nobody on its own side.
    if (!self || !other || !self->InWorld() || !self->IsLive()) continue;

    // Handles rather than pointers, since a handler may destroy components later in the list.
    std::vector<Handle<Component>> receivers;
    for (auto& c : self->object().components()) receivers.emplace_back(c.get());
    // A collider on a child object also informs the object that carries the body. When both are
    // the same object, its components are not added twice.
    if (Body* body = self->AttachedBody(); body && &body->object() != &self->object())
      for (auto& c : body->object().components()) receivers.emplace_back(c.get());

    Contact contact;
    contact.collider = self;
    contact.otherCollider = other;
    contact.otherBody = other->AttachedBody();
    if (touching) {
      contact.pointCount = pair.pointCount;
      contact.points = pair.points;
      // Contact wants the normal pointing from the other collider toward this one. If `a` lies on
      // top of `b`, normalAToB is (0, -1), so `a` hears (0, 1) and `b` hears (0, -1).
      contact.normal = side == 0 ? -pair.normalAToB : pair.normalAToB;
      contact.relativeVelocity = side == 0 ? pair.velocityAMinusB : -pair.velocityAMinusB;
    }
    for (auto& h : receivers) {
      Component* r = h.Get();
      // Checked again before each call, as the previous handler may have removed the receiver or
      // either collider.
      if (!r || !r->IsLive() || !pair.a || !pair.b) continue;
      if (pair.trigger) {
        if (touching)
          r->OnTriggerBegin(*other);
        else
          r->OnTriggerEnd(*other);
      } else if (touching) {
        r->OnContactBegin(contact);
      } else {
        r->OnContactEnd(contact);
      }
    }
  }
}

void World::Impl::TryJoints() {
  for (size_t i = 0; i < joints.size(); ++i)
    if (!joints[i]->b2_) joints[i]->TryCreate();
}

void World::Impl::AddBody(Body& body) {
  const int depth = Depth(body.object());
  // Inserts before the first deeper body: with depths 0, 1, 1, 2, a new body of depth 1 goes just
  // before the 2.
  auto at = std::find_if(bodies.begin(), bodies.end(),
                         [&](Body* b) { return Depth(b->object()) > depth; });
  bodies.insert(at, &body);
}

void World::Impl::RemoveBody(Body& body) { std::erase(bodies, &body); }

// Keys are addresses, so a new collider allocated at the same place would otherwise inherit old
// contacts and ignore rules. Keys still in `dirty` do no harm, because Flush skips those it cannot
// find.
void World::Impl::Forget(Collider& collider) {
  const auto me = reinterpret_cast<uintptr_t>(&collider);
  std::erase_if(pairs, [me](const auto& kv) { return kv.first.lo == me || kv.first.hi == me; });
  std::erase_if(ignored, [me](const PairKey& k) { return k.lo == me || k.hi == me; });
}

void World::Impl::RefilterAll() {
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

// Starts at the collider's own object and climbs, passing over bodies that are not in the world.
Body* WorldAccess::NearestBody(const Collider& c) {
  for (const Object* o = &c.object(); o; o = o->parent())
    for (Body* b : o->GetAll<Body>())
      if (b->b2_) return b;  // in the world exactly while enabled and active
  return nullptr;
}

World::World() {
  layerMatrix_.fill(kAllLayers);
  // Made in the constructor body because `impl_` is declared before `gravity_`, which Impl's
  // constructor reads.
  impl_ = std::make_unique<Impl>(*this);
}

World::~World() {
  // Bodies and colliders that outlive the world must not reach into it.
  for (Body* b : impl_->bodies) {
    b->b2_ = nullptr;
    b->world_ = nullptr;
    b->colliders_.clear();
  }
  for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      if (Collider* c = ColliderOf(f)) {
        c->fixtures_.clear();
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->ownBody_ = nullptr;
      }
  // Covers standalone colliders without any fixture, which the walk above cannot reach.
  for (Collider* c : impl_->standalone) {
    c->world_ = nullptr;
    c->ownBody_ = nullptr;
  }
  for (Joint* j : impl_->joints) {
    j->b2_ = nullptr;
    j->world_ = nullptr;
  }
  impl_->quiet = 1;
  impl_->world.SetContactListener(nullptr);
  impl_->world.SetDestructionListener(nullptr);
}

void World::SetGravity(glm::vec2 gravity) {
  gravity_ = gravity;
  impl_->world.SetGravity(ToB2(gravity));
  for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

void World::FollowTarget() {
  Object* target = originTarget_.Get();
  if (!target) return;
  const glm::dvec2 p = target->Position();
  // Each axis is tested alone: a target 499 m off on both axes, about 706 m away, does not trigger
  // a shift.
  if (std::fabs(p.x - origin_.x) > kOriginShiftDistance ||
      std::fabs(p.y - origin_.y) > kOriginShiftDistance)
    ShiftOrigin(p);
}

void World::ShiftOrigin(glm::dvec2 newOrigin) {
  // Whole metres shift exactly in floats, so bodies near the origin keep every bit.
  newOrigin = {std::round(newOrigin.x), std::round(newOrigin.y)};
  const glm::dvec2 delta = newOrigin - origin_;
  if (delta.x == 0.0 && delta.y == 0.0) return;
  // Box2D subtracts the delta from its positions. Moving the origin from 0 to 512 puts a body at
  // 510 to -2, which is the same world place.
  impl_->world.ShiftOrigin(ToB2(delta));
  // Must precede the loops below, which place things relative to the new origin.
  origin_ = newOrigin;
  ++originShifts_;
  // Still things far away lost precision in the shift: place them again from their doubles.
  for (Collider* c : impl_->standalone)
    if (c->ownBody_)
      c->ownBody_->SetTransform(ToB2(c->ownPosition_ - origin_), c->ownBody_->GetAngle());
  for (Body* b : impl_->bodies)
    if (b->b2_ && b->type_ != BodyType::Dynamic)
      b->b2_->SetTransform(ToB2(b->writtenPosition_ - origin_), b->b2_->GetAngle());
}

void World::PhysicsStep(float dt) {
  if (dt <= 0.0f) return;
  impl_->lastDt = dt;
  FollowTarget();
  impl_->TryJoints();
  // A copy in handles, so the loops survive bodies that are destroyed or leave the world on the
  // way, and still run parents first.
  std::vector<Handle<Body>> bodies(impl_->bodies.begin(), impl_->bodies.end());
  for (auto& h : bodies) {
    Body* b = h.Get();
    if (!b || !b->b2_) continue;
    for (size_t i = 0; i < b->colliders_.size(); ++i) {
      Collider* c = b->colliders_[i];
      if (c->PlacementChanged()) {
        c->Detach(false);
        c->Attach();
        // The `++i` wraps this to 0. The loop ends only when no collider reports a change, so
        // Attach has to record the new placement.
        i = static_cast<size_t>(-1);  // the list was rebuilt: look again from the start
      }
    }
    b->BeforeStep(dt);
  }
  impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
  for (auto& h : bodies)
    if (Body* b = h.Get(); b && b->b2_) b->AfterStep();
  // Comes after every AfterStep, so handlers see the poses of this step.
  impl_->Flush();
}

void World::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
  auto set = [&](int x, int y) {
    if (collide)
      layerMatrix_[static_cast<size_t>(x)] |= 1u << y;
    else
      layerMatrix_[static_cast<size_t>(x)] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // Contacts that already exist were filtered under the old matrix and must be asked about again.
  impl_->RefilterAll();
}

bool World::LayersCollide(int a, int b) const {
  // An out-of-range layer collides with everything, whereas OnLayers leaves it out of queries.
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return true;
  return (layerMatrix_[static_cast<size_t>(a)] & (1u << b)) != 0;
}

void World::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  const PairKey key = KeyOf(&a, &b);
  if (ignore)
    impl_->ignored.insert(key);
  else
    impl_->ignored.erase(key);
  for (b2Fixture* f : a.fixtures_) f->Refilter();
  for (b2Fixture* f : b.fixtures_) f->Refilter();
}

bool World::IsIgnored(const Collider& a, const Collider& b) const {
  return impl_->ignored.contains(KeyOf(&a, &b));
}

std::vector<Collider*> World::OverlapCircle(glm::dvec2 point, float radius, uint32_t layerMask,
                                            bool includeTriggers) {
  std::vector<Collider*> out;
  // Written as a negation so that NaN is refused too.
  if (!(radius > 0.0f)) return out;
  b2CircleShape circle;
  circle.m_p = ToB2(point - origin_);
  circle.m_radius = radius;
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  circle.ComputeAABB(&box, identity, 0);

  struct Query : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      return true;
    }
  } query;
  // Gathers candidates by bounding box only; the loop below runs the exact shape test.
  impl_->world.QueryAABB(&query, box);

  for (b2Fixture* f : query.found) {
    Collider* c = ColliderOf(f);
    if (!c || !OnLayers(*c, layerMask) || (f->IsSensor() && !includeTriggers)) continue;
    // A collider may own several fixtures but is listed once.
    if (std::find(out.begin(), out.end(), c) != out.end()) continue;
    const b2Shape* shape = f->GetShape();
    const b2Transform& xf = f->GetBody()->GetTransform();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      if (!b2TestOverlap(f->GetAABB(child), box)) continue;
      if (b2TestOverlap(&circle, 0, shape, child, identity, xf)) {
        out.push_back(c);
        break;
      }
    }
  }
  return out;
}

std::optional<RayHit> World::RayCast(glm::dvec2 from, glm::dvec2 to, uint32_t layerMask) {
  constexpr float kMinRay = 1e-6f;  // metres; the simulation refuses a ray of no length
  const b2Vec2 p1 = ToB2(from - origin_);
  const b2Vec2 p2 = ToB2(to - origin_);
  // Measured after the conversion to floats, since that is the length Box2D sees.
  if ((p2 - p1).LengthSquared() < kMinRay * kMinRay) return std::nullopt;

  struct Cast : b2RayCastCallback {
    uint32_t mask;
    std::optional<RayHit> hit;
    b2Vec2 point{0.0f, 0.0f};
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      Collider* c = ColliderOf(f);
      if (!c || f->IsSensor() || !OnLayers(*c, mask)) return -1.0f;  // pass through it
      // Point and distance are placeholders, filled in after the cast, where the origin and the
      // endpoints are at hand.
      hit = RayHit{c, {0.0, 0.0}, ToGlm(n), fraction, 0.0};
      point = p;
      // A hit at 0.8 clips the ray there, so a later hit at 0.3 replaces it while one at 0.9 is no
      // longer reported.
      return fraction;  // only nearer hits from here on
    }
  } cast;
  cast.mask = layerMask;
  impl_->world.RayCast(&cast, p1, p2);
  if (cast.hit) {
    cast.hit->point = ToWorld(cast.point, origin_);
    // A 20 m ray with fraction 0.25 gives 5 m.
    cast.hit->distance = glm::length(to - from) * static_cast<double>(cast.hit->fraction);
  }
  return cast.hit;
}

// Matches by address: pass the shared object itself, as an equal copy matches no collider.
void World::MaterialChanged(const PhysicsMaterial& material) {
  for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      if (Collider* c = ColliderOf(f); c && c->material_.get() == &material) c->PushMaterial();
}

// Counts Box2D bodies, including the still ones made for standalone colliders.
size_t World::BodyCount() const { return static_cast<size_t>(impl_->world.GetBodyCount()); }

size_t World::ContactPairCount() const {
  size_t n = 0;
  for (auto& [key, pair] : impl_->pairs)
    if (pair.count > 0) ++n;
  return n;
}

}  // namespace engine
