/*
 * Keeps the scene tree, in which each object owns its children and components. World position,
 * rotation and scale are not cached but worked out through the parents on each call. SetActive and
 * SetParent lead to Activate or Deactivate, which call the component hooks and report to the
 * scene; Attach does the same for its one new component. Hooks may switch their own object off, so
 * activity is checked again along the way.
 */
#include "platform/scene/Object.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"

namespace engine {
namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

glm::dvec2 Rotate(glm::dvec2 v, double degrees) {
  const double r = degrees * kDegToRad;
  const double c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Object::Object(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(&scene) {
  scene_->Counted(+1);
}

Object::~Object() {
  // Children and components go with their object; the scene has already told them.
  components_.clear();
  children_.clear();
  scene_->Counted(-1);
}

Object& Object::AddChild(std::string childName) {
  auto child = std::make_unique<Object>(*scene_, std::move(childName));
  child->parent_ = this;
  Object& ref = *child;
  children_.push_back(std::move(child));
  return ref;
}

void Object::SetParent(Object* newParent, bool keepWorld) {
  if (!newParent) newParent = &scene_->Root();
  // An object without a parent, such as the root, cannot be moved.
  if (newParent == parent_ || !parent_) return;
  for (const Object* o = newParent; o; o = o->parent_)
    if (o == this) return;  // a parent cannot move under its own child
  // Read before the move, since all of these depend on the old chain of parents.
  const bool wasActive = ActiveInHierarchy();
  const glm::dvec2 worldPos = Position();
  const float worldRot = Rotation();
  const glm::vec3 worldScale = LossyScale();

  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const std::unique_ptr<Object>& p) { return p.get() == this; });
  // Ownership rests in self while the object is in neither list, so erasing the emptied slot
  // destroys nothing.
  std::unique_ptr<Object> self = std::move(*it);
  siblings.erase(it);
  parent_ = newParent;
  newParent->children_.push_back(std::move(self));

  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const glm::vec3 ps = newParent->LossyScale();
    // World scale 6 under a parent scale of 2 gives local 3. A parent scale near 0 cannot be
    // divided out, so 1 takes its place.
    auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 1.0f : v; };
    localScale = {worldScale.x / safe(ps.x), worldScale.y / safe(ps.y), worldScale.z / safe(ps.z)};
  }
  const bool nowActive = ActiveInHierarchy();
  // Hooks run once the tree is whole again, and only if the move changed whether the object is
  // active up to the root.
  if (wasActive && !nowActive) Deactivate();
  if (!wasActive && nowActive) Activate();
}

int Object::SiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Object::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  const int from = SiblingIndex();
  // The index is the final place, counted after removal: in A B C D, moving A to 2 gives B C A D.
  index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  auto self = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + index, std::move(self));
}

bool Object::ActiveInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (active == active_) return;
  const bool parentActive = !parent_ || parent_->ActiveInHierarchy();
  active_ = active;
  // Under an inactive parent only the flag changes; the hooks wait until the parent's Activate
  // reaches this object.
  if (!parentActive || destroying_) return;
  if (active)
    Activate();
  else
    Deactivate();
}

void Object::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  c.order_ = scene_->NextOrder();
  components_.push_back(std::move(component));
  // On an inactive object OnCreate is put off until Activate finds created_ still false.
  if (ActiveInHierarchy() && !destroying_) {
    c.created_ = true;
    c.OnCreate();
    // OnCreate may have destroyed or deactivated its own object.
    if (!ActiveInHierarchy() || destroying_) return;
    if (c.enabled_) c.OnEnable();
    scene_->Listed(c);
    scene_->QueueStart(c);
  }
}

void Object::Activate() {
  // Parents wake before their children, components in the order they were added.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (!ActiveInHierarchy()) return;  // a component switched its own object off
    // OnCreate and the queued start happen once in a component's life; later activations only
    // enable and list it again.
    if (!c.created_) {
      c.created_ = true;
      c.OnCreate();
      scene_->QueueStart(c);
    }
    if (c.enabled_) c.OnEnable();
    scene_->Listed(c);
  }
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->active_) children_[i]->Activate();
}

// Children go to sleep before their parent, the reverse of Activate.
void Object::Deactivate() {
  for (auto& child : children_)
    if (child->active_) child->Deactivate();
  for (auto& c : components_) {
    if (!c->listed_) continue;
    // Routines end here and do not resume on the next activation; named calls are left alone.
    c->StopRoutines();
    if (c->enabled_) c->OnDisable();
    scene_->Unlisted(*c);
  }
}

// Each part of the path picks the first direct child of that name, with no return to a later
// namesake if the rest fails. An empty path gives this object, a missing part null.
Object* Object::Find(std::string_view path) const {
  const Object* o = this;
  while (!path.empty() && o) {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const Object* next = nullptr;
    for (auto& c : o->children_)
      if (c->name == head) {
        next = c.get();
        break;
      }
    o = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Object*>(o);
}

// Looks through all direct children before going deeper, so a near match wins over one inside an
// earlier sibling.
Object* Object::FindDeep(std::string_view childName) const {
  for (auto& c : children_)
    if (c->name == childName) return c.get();
  for (auto& c : children_)
    if (Object* o = c->FindDeep(childName)) return o;
  return nullptr;
}

glm::dvec2 Object::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Object::SetPosition(glm::dvec2 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Object::Rotation() const {
  return parent_ ? parent_->Rotation() + localRotation : localRotation;
}

void Object::SetRotation(float worldDegrees) {
  localRotation = parent_ ? worldDegrees - parent_->Rotation() : worldDegrees;
}

glm::vec3 Object::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale : localScale;
}

// Scales, turns, moves, then hands the point to the parent. Local (1, 0) with scale 2, rotation 90
// and position (5, 0) becomes (2, 0), (0, 2), then (5, 2).
glm::dvec2 Object::TransformPoint(glm::dvec2 local) const {
  glm::dvec2 p{local.x * localScale.x, local.y * localScale.y};
  p = Rotate(p, localRotation) + localPosition;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in the opposite order, outermost parent first: (5, 2) goes back through
// (0, 2) and (2, 0) to (1, 0). An axis with zero scale comes back as 0.
glm::dvec2 Object::InverseTransformPoint(glm::dvec2 world) const {
  glm::dvec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition, -localRotation);
  // A zero scale (a flat z is common) must not turn the point into infinities.
  auto inv = [](float s) { return std::fabs(s) < 1e-12f ? 0.0 : 1.0 / s; };
  return {p.x * inv(localScale.x), p.y * inv(localScale.y)};
}

// Applies rotation alone, so the length is kept and neither scale nor position matters.
glm::vec2 Object::TransformDirection(glm::vec2 local) const {
  const glm::dvec2 d = Rotate(glm::dvec2(local), Rotation());
  return {static_cast<float>(d.x), static_cast<float>(d.y)};
}

}  // namespace engine
