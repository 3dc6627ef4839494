#pragma once

// Private to the physics folder: the simulation library stays out of every public header.

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/World.h"

namespace engine {

constexpr double kPi = 3.14159265358979323846;
constexpr float kDegPerRad = static_cast<float>(180.0 / kPi);
constexpr float kRadPerDeg = static_cast<float>(kPi / 180.0);

inline b2Vec2 ToB2(glm::dvec2 v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }
inline b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
inline glm::vec2 ToGlm(b2Vec2 v) { return {v.x, v.y}; }
inline glm::dvec2 ToWorld(b2Vec2 v, glm::dvec2 origin) {
  return origin + glm::dvec2(static_cast<double>(v.x), static_cast<double>(v.y));
}
inline glm::dvec2 RotateD(glm::dvec2 v, double degrees) {
  const double r = degrees * kPi / 180.0;
  const double c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

inline Collider* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

/// Turns a collider's outline, given in its object's local coordinates, into shapes in the
/// frame of the body it joins, and refuses what the simulation cannot take.
struct ShapeBuilder {
  glm::dvec2 origin{0.0, 0.0};  // body-frame place of the object's local (0, 0)
  glm::dvec2 ex{1.0, 0.0};      // body-frame images of the local unit axes
  glm::dvec2 ey{0.0, 1.0};
  float radiusScale = 1.0f;
  std::string_view who;  // object name, for the log
  bool silent = false;
  std::vector<std::unique_ptr<b2Shape>> shapes;

  glm::dvec2 Map(glm::dvec2 local) const { return origin + local.x * ex + local.y * ey; }
  void Circle(glm::vec2 center, float radius);
  /// Rejects (with a log line) fewer than 3 distinct corners, more than 8, concave or flat.
  void Polygon(const std::vector<glm::dvec2>& local, bool requireConvex);
  void Edge(glm::dvec2 a, glm::dvec2 b);
  void Chain(const std::vector<glm::dvec2>& local, std::optional<glm::dvec2> before,
             std::optional<glm::dvec2> after);
  void Loop(const std::vector<glm::dvec2>& local);
};

struct PairKey {
  uintptr_t lo, hi;
  bool operator==(const PairKey&) const = default;
  bool operator<(const PairKey& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
};
struct PairKeyHash {
  size_t operator()(const PairKey& k) const {
    return std::hash<uintptr_t>()(k.lo) ^ (std::hash<uintptr_t>()(k.hi) * 0x9e3779b97f4a7c15ull);
  }
};
inline PairKey KeyOf(const Collider* a, const Collider* b) {
  const auto x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
  return x < y ? PairKey{x, y} : PairKey{y, x};
}

/// One pair of colliders that touch through one or more contacts (a chain touches per edge).
struct Pair {
  Handle<Collider> a, b;  // a has the lower address, as in the key
  int count = 0;          // live touching contacts
  bool reported = false;  // whether the begin was told
  bool trigger = false;
  int pointCount = 0;
  std::array<glm::dvec2, 2> points{};
  glm::vec2 normalAToB{0.0f, 0.0f};
  glm::vec2 velocityAMinusB{0.0f, 0.0f};
};

struct World::Impl : b2ContactListener, b2ContactFilter, b2DestructionListener {
  explicit Impl(World& w);

  World& owner;
  b2World world;
  std::vector<Body*> bodies;          // parents before children, so poses write top down
  std::vector<Collider*> standalone;  // colliders on still bodies of their own
  std::vector<Joint*> joints;
  std::unordered_map<PairKey, Pair, PairKeyHash> pairs;
  std::vector<PairKey> dirty;  // pairs whose contact count changed, in the order it did
  std::set<PairKey> ignored;
  float lastDt = 1.0f / 120.0f;
  int quiet = 0;  // while above 0, removals tell nobody (the scene is going away)

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;

  /// Tells the components about pairs that began or ended touching since the last time.
  void Flush();
  void Deliver(const Pair& pair, bool touching);
  void TryJoints();
  void AddBody(Body& body);
  void RemoveBody(Body& body);
  void Forget(Collider& collider);  // drops the pair book-keeping of a collider that goes
  void RefilterAll();
};

/// The path by which bodies, colliders and joints reach the world's insides.
struct WorldAccess {
  static World::Impl& Of(World& w) { return w.impl(); }
  static b2Body* B2(const Body& b) { return b.b2_; }
  static Body* NearestBody(const Collider& c);
};

}  // namespace engine
