#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/Object.h"

namespace engine {

/// Work that a module does for a whole scene at fixed points of the frame: the physics world
/// steps, clips advance, audio follows the listener, the UI takes touches and draws.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void BeforeFrame() {}              ///< input is in; before starts and physics
  virtual void PhysicsStep(float /*dt*/) {}  ///< after the components' `OnPhysicsStep`
  virtual void AfterPhysics() {}             ///< once a frame, after the last step
  virtual void LateFrame() {}                ///< after the components' `OnLateFrame`
  virtual void ObjectDestroyed(Object& /*o*/) {}
  virtual int Order() const { return 0; }  ///< systems run in rising order
};

/// One scene: a tree of objects under an unnamed root, and the lists that make the frame cheap.
class Scene {
 public:
  explicit Scene(int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int BuildIndex() const { return buildIndex_; }
  Object& Root() { return *root_; }

  /// A new active object under `parent`, or under the root.
  Object& Create(std::string name, Object* parent = nullptr);
  /// Destroys the object and its subtree at the end of this frame, or after `delay` scaled
  /// seconds. Handles to it read as unset from then on.
  void Destroy(Object& object, float delay = 0.0f);
  void Destroy(Component& component);

  Object* FindWithTag(std::string_view tag) const;
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;
  Object* Find(std::string_view path) const { return root_->Find(path); }
  template <class T>
  T* FindOfType(bool includeInactive = false) const {
    return root_->GetInChildren<T>(includeInactive);
  }

  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    systemIndex_[typeid(T)] = owned.get();
    systems_.push_back(std::move(owned));
    SortSystems();
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }
  /// The system of that type, made on first use.
  template <class T>
  T& System() {
    if (auto* s = GetSystem<T>()) return *s;
    return AddSystem<T>();
  }

  // The frame, driven by the loop in this order.
  void BeforeFrame();
  void RunStarts();
  void RunPhysicsStep(float dt);
  void AfterPhysics();
  void RunFrame();
  void RunRoutines();
  void RunLateFrame();
  void BroadcastFocus(bool focused);
  void EndFrame();  ///< destruction that was asked for

  /// Live components in creation order, for systems that visit them.
  const std::vector<Component*>& LiveComponents() const { return live_; }
  size_t ObjectCount() const { return objectCount_; }

  // Book-keeping called by Object and Component.
  void Listed(Component& c);
  void Unlisted(Component& c);
  void Counted(int delta) { objectCount_ += delta; }
  uint64_t NextOrder() { return ++order_; }
  void QueueStart(Component& c) { pendingStarts_.push_back(c); }

 private:
  struct DelayedDestroy {
    Handle<Object> object;
    double due;
  };
  template <class F>
  void ForLive(F&& f);
  void Compact();
  void SortSystems();
  void DestroyNow(Object& object);

  int buildIndex_;
  std::unique_ptr<Object> root_;
  uint64_t order_ = 0;
  size_t objectCount_ = 0;
  std::vector<Component*> live_;     // sorted by creation order
  std::vector<Component*> joining_;  // listed during a frame; merged before the next pass
  bool holes_ = false;               // live_ holds entries that were unlisted
  std::vector<Handle<Component>> pendingStarts_;
  std::vector<Handle<Object>> doomed_;
  std::vector<Handle<Component>> doomedComponents_;
  std::vector<DelayedDestroy> delayed_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::unordered_map<std::type_index, SceneSystem*> systemIndex_;
};

/// Templates are made by path: a registered builder makes a fresh copy under a parent each
/// time, so a copy never carries the used state of another.
class Templates {
 public:
  using Builder = std::function<Object&(Object& parent)>;
  static void Register(std::string path, Builder builder);
  static bool Exists(std::string_view path);
  /// Builds the template under `parent`; returns null for an unknown path (and logs it).
  static Object* Instantiate(std::string_view path, Object& parent);
};

}  // namespace engine
