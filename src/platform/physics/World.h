#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Handle.h"
#include "platform/scene/Scene.h"

namespace engine {

class Body;
class Collider;
class Joint;

/// What a component hears when one of its colliders starts or stops touching another solid
/// collider. Filled from this side's point of view.
struct Contact {
  Collider* collider = nullptr;        ///< this side's collider
  Collider* otherCollider = nullptr;   ///< never null while the call runs
  Body* otherBody = nullptr;           ///< null when the other collider belongs to no body
  int pointCount = 0;                  ///< 0 when the contact ends
  std::array<glm::dvec2, 2> points{};  ///< world metres
  glm::vec2 normal{0.0f, 0.0f};        ///< unit, from the other collider toward this one
  /// This side's velocity minus the other's at the first point, m/s, just before the solver
  /// pushed them apart: how hard the hit was.
  glm::vec2 relativeVelocity{0.0f, 0.0f};
};

/// The nearest thing a ray met.
struct RayHit {
  Collider* collider = nullptr;
  glm::dvec2 point{0.0, 0.0};    ///< world metres
  glm::vec2 normal{0.0f, 0.0f};  ///< of the surface that was hit
  float fraction = 0.0f;         ///< of the way from `from` to `to`
  double distance = 0.0;         ///< metres from `from`
};

/// A named friction and bounce that several colliders share. After changing one that is in
/// use, call `World::MaterialChanged` so that live contacts pick it up.
struct PhysicsMaterial {
  std::string name;
  float friction = 0.4f;
  float bounciness = 0.0f;  ///< restitution, 0 for a dead stop, 1 for a perfect bounce
};

constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr int kLayerCount = 32;

/// The rigid-body world of one scene, made on first use with `scene.System<World>()`.
/// Positions the game sees are doubles in world metres; the simulation itself works in floats
/// near an origin that follows one object, so a car 100 km down the road behaves as at the
/// start. Contacts are gathered during a step and told to the components after it, once per
/// pair of colliders, on the collider's object and on its body's object.
class World : public SceneSystem {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  static constexpr double kOriginShiftDistance = 500.0;  ///< metres the target may stray

  World();
  ~World() override;

  void PhysicsStep(float dt) override;
  int Order() const override { return -100; }  ///< before systems that read the poses

  glm::vec2 Gravity() const { return gravity_; }
  /// Also wakes every body, which a change of gravity alone would not.
  void SetGravity(glm::vec2 gravity);

  /// The physics origin follows this object once it strays more than `kOriginShiftDistance`.
  void SetOriginTarget(Handle<Object> target) { originTarget_ = target; }
  glm::dvec2 Origin() const { return origin_; }
  /// Moves the origin now (rounded to whole metres); the game sees no change.
  void ShiftOrigin(glm::dvec2 newOrigin);
  int OriginShifts() const { return originShifts_; }

  /// Whether objects on layers `a` and `b` (0-31) touch. All pairs do by default.
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;
  /// Makes one pair of colliders pass through each other, or touch again.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool IsIgnored(const Collider& a, const Collider& b) const;

  /// Colliders whose shape overlaps the circle, each once, on layers in `layerMask`.
  std::vector<Collider*> OverlapCircle(glm::dvec2 point, float radius,
                                       uint32_t layerMask = kAllLayers,
                                       bool includeTriggers = true);
  /// The nearest solid collider on the segment, on layers in `layerMask`. A ray of no length
  /// hits nothing.
  std::optional<RayHit> RayCast(glm::dvec2 from, glm::dvec2 to, uint32_t layerMask = kAllLayers);

  /// Pushes a changed shared material into every collider that uses it.
  void MaterialChanged(const PhysicsMaterial& material);

  size_t BodyCount() const;
  size_t ContactPairCount() const;  ///< pairs of colliders touching now

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  void FollowTarget();

  std::unique_ptr<Impl> impl_;
  glm::vec2 gravity_{0.0f, -9.81f};
  glm::dvec2 origin_{0.0, 0.0};
  Handle<Object> originTarget_;
  int originShifts_ = 0;
  std::array<uint32_t, kLayerCount> layerMatrix_;
};

}  // namespace engine
