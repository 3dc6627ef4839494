#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/World.h"
#include "platform/scene/Component.h"

class b2Body;
class b2Fixture;

namespace engine {

class Body;
struct ShapeBuilder;

/// A shape that touches other shapes. It joins the nearest body on its object or an ancestor;
/// with none, it stands still where it was enabled. It follows its object's scale (only x and
/// y count) and its place relative to the body. Setters take effect at once.
class Collider : public Component {
 public:
  ~Collider() override;

  float Friction() const { return material_ ? material_->friction : friction_; }
  void SetFriction(float friction);
  float Bounciness() const { return material_ ? material_->bounciness : bounciness_; }
  void SetBounciness(float bounciness);
  /// kg per square metre; gives the body its mass unless the body has one set.
  float Density() const { return density_; }
  void SetDensity(float density);
  /// A trigger reports overlaps, pushes nothing and weighs nothing.
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  /// A shared material wins over this collider's own friction and bounciness.
  const std::shared_ptr<const PhysicsMaterial>& Material() const { return material_; }
  void SetMaterial(std::shared_ptr<const PhysicsMaterial> material);

  /// The body this collider's shape is on, or null when it stands alone or is not in the world.
  Body* AttachedBody() const { return body_; }
  /// Whether the shape is in the world; a degenerate shape is not.
  bool InWorld() const { return !fixtures_.empty(); }

  /// Builds the shape again, after its object moved relative to its body or after the
  /// shape's own fields changed.
  void Rebuild();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// Adds this collider's shapes, in the object's local coordinates.
  virtual void BuildShapes(ShapeBuilder& out) const = 0;

 private:
  friend class World;
  friend class Body;
  friend struct WorldAccess;

  void Attach();
  void Detach(bool quiet);
  void PushMaterial();
  bool PlacementChanged() const;

  float friction_ = 0.4f;
  float bounciness_ = 0.0f;
  float density_ = 1.0f;
  bool trigger_ = false;
  std::shared_ptr<const PhysicsMaterial> material_;

  World* world_ = nullptr;
  Body* body_ = nullptr;
  b2Body* ownBody_ = nullptr;  // a still body of its own when no Body is above it
  glm::dvec2 ownPosition_{0.0, 0.0};
  std::vector<b2Fixture*> fixtures_;
  bool placed_ = false;
  // Where the shape was built, relative to the body: checked before every step.
  glm::dvec2 placedOffset_{0.0, 0.0};
  float placedRotation_ = 0.0f;
  glm::vec2 placedScale_{1.0f, 1.0f};
};

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(glm::vec2 size = {1.0f, 1.0f}, glm::vec2 offset = {0.0f, 0.0f},
                       float angle = 0.0f)
      : size_(size), offset_(offset), angle_(angle) {}
  glm::vec2 Size() const { return size_; }
  glm::vec2 Offset() const { return offset_; }
  float Angle() const { return angle_; }  ///< degrees, within the object
  void Set(glm::vec2 size, glm::vec2 offset = {0.0f, 0.0f}, float angle = 0.0f);

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  glm::vec2 size_, offset_;
  float angle_;
};

class CircleCollider : public Collider {
 public:
  explicit CircleCollider(float radius = 0.5f, glm::vec2 offset = {0.0f, 0.0f})
      : radius_(radius), offset_(offset) {}
  /// Scaled by the larger of the object's x and y scale.
  float Radius() const { return radius_; }
  glm::vec2 Offset() const { return offset_; }
  void Set(float radius, glm::vec2 offset = {0.0f, 0.0f});

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  float radius_;
  glm::vec2 offset_;
};

/// A convex polygon of 3 to 8 corners in any winding. A polygon that is not convex, or that
/// scale squashes flat, is refused with a log line and touches nothing.
class PolygonCollider : public Collider {
 public:
  explicit PolygonCollider(std::vector<glm::vec2> points = {}) : points_(std::move(points)) {}
  const std::vector<glm::vec2>& Points() const { return points_; }
  void SetPoints(std::vector<glm::vec2> points);
  static constexpr int kMaxPoints = 8;
  /// Whether these points make a polygon the world accepts.
  static bool IsValid(const std::vector<glm::vec2>& points);

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  std::vector<glm::vec2> points_;
};

/// Several convex polygons that act as one shape: one friction, one density, one collider to
/// name wherever a single shape is meant, such as a car hull drawn in pieces. A prop that lets
/// the hull pass then lets all of it pass.
class CompoundCollider : public Collider {
 public:
  explicit CompoundCollider(std::vector<std::vector<glm::vec2>> pieces = {})
      : pieces_(std::move(pieces)) {}
  const std::vector<std::vector<glm::vec2>>& Pieces() const { return pieces_; }
  void SetPieces(std::vector<std::vector<glm::vec2>> pieces);

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  std::vector<std::vector<glm::vec2>> pieces_;
};

/// A polyline solid from both sides, such as a thin plank or a fence.
class EdgeCollider : public Collider {
 public:
  explicit EdgeCollider(std::vector<glm::vec2> points = {}) : points_(std::move(points)) {}
  const std::vector<glm::vec2>& Points() const { return points_; }
  void SetPoints(std::vector<glm::vec2> points);

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  std::vector<glm::vec2> points_;
};

/// Ground: a smooth polyline solid from above (from outside, for a loop). The points may be
/// given in either direction. Pieces of ground that meet pass each other's neighbouring
/// points as `before` and `after`, so that wheels roll over the seam without a bump; without
/// them the line is continued straight. Points closer than the world can tell apart are
/// merged.
class ChainCollider : public Collider {
 public:
  ChainCollider() = default;
  explicit ChainCollider(std::vector<glm::dvec2> points, bool loop = false)
      : points_(std::move(points)), loop_(loop) {}
  const std::vector<glm::dvec2>& Points() const { return points_; }
  bool Loop() const { return loop_; }
  void SetPoints(std::vector<glm::dvec2> points, std::optional<glm::dvec2> before = {},
                 std::optional<glm::dvec2> after = {});
  void SetLoop(std::vector<glm::dvec2> points);
  static constexpr double kMinSpacing = 0.006;  ///< metres between kept points

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  std::vector<glm::dvec2> points_;
  bool loop_ = false;
  std::optional<glm::dvec2> before_, after_;
};

}  // namespace engine
