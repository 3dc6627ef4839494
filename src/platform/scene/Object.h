#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace engine {

class Scene;

/// A node of the scene tree: a name, a tag, a layer, an active flag, a transform and its
/// components. World x is metres to the right, y is up, angles are degrees counter-clockwise.
/// Positions keep double precision so that a car far down the road stays exact.
class Object : public Tracked {
 public:
  Object(Scene& scene, std::string name);
  ~Object() override;

  std::string name;
  std::string tag;
  int layer = 0;

  // Transform, relative to the parent.
  glm::dvec2 localPosition{0.0, 0.0};
  float localRotation = 0.0f;  ///< degrees counter-clockwise
  glm::vec3 localScale{1.0f, 1.0f, 1.0f};

  Scene& scene() const { return *scene_; }
  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }

  /// Makes a child; it starts active.
  Object& AddChild(std::string childName);
  /// Moves this object under another, keeping its place in the world when asked.
  void SetParent(Object* newParent, bool keepWorld = true);
  /// Index among the parent's children, which is also the drawing order of UI.
  int SiblingIndex() const;
  void SetSiblingIndex(int index);

  bool activeSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroying() const { return destroying_; }

  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* Get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// This object first, then its descendants depth first.
  template <class T>
  T* GetInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = Get<T>()) return t;
    for (auto& c : children_)
      if (auto* t = c->GetInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto* t : GetAll<T>()) out.push_back(t);
    for (auto& c : children_) c->GetAllInChildren<T>(out, includeInactive);
  }
  /// This object first, then its ancestors.
  template <class T>
  T* GetInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* t = o->Get<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// A descendant by a path of child names, "HUD/Pedals/Gas".
  Object* Find(std::string_view path) const;
  /// The first descendant with that name, at any depth.
  Object* FindDeep(std::string_view childName) const;

  // World transform.
  glm::dvec2 Position() const;
  void SetPosition(glm::dvec2 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  glm::vec3 LossyScale() const;
  glm::dvec2 TransformPoint(glm::dvec2 local) const;
  glm::dvec2 InverseTransformPoint(glm::dvec2 world) const;
  glm::vec2 TransformDirection(glm::vec2 local) const;

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> component);
  void Activate();    // this subtree became active in the hierarchy
  void Deactivate();  // this subtree stopped being active in the hierarchy

  Scene* scene_;
  Object* parent_ = nullptr;
  bool active_ = true;
  bool destroying_ = false;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
