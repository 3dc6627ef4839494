#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"

namespace engine {

class Object;
class Scene;
class Collider;
struct Contact;

/// A behaviour attached to a scene object. The scene calls, in creation order:
/// `OnCreate` at once when the object is first active, `OnStart` before its first frame,
/// then each frame `OnFrame` and `OnLateFrame`, each physics step `OnPhysicsStep`, contacts
/// after the step, and `OnFocus` when the app gains or loses focus. Components of inactive
/// objects get none of these and cost nothing per frame.
class Component : public Tracked {
 public:
  virtual ~Component();

  Object& object() const { return *object_; }
  Scene& scene() const;

  /// A disabled component keeps its routines but gets no per-frame or per-step calls.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, created, and its object active up to the root.
  bool IsLive() const;

  virtual void OnCreate() {}
  virtual void OnStart() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnPhysicsStep(float /*dt*/) {}
  virtual void OnContactBegin(const Contact& /*contact*/) {}
  virtual void OnContactEnd(const Contact& /*contact*/) {}
  virtual void OnTriggerBegin(Collider& /*other*/) {}
  virtual void OnTriggerEnd(Collider& /*other*/) {}
  virtual void OnFocus(bool /*focused*/) {}
  virtual void OnDestroy() {}

  /// Runs the routine at once up to its first wait; the rest runs between frames while the
  /// object stays active. Deactivating the object or destroying the component ends it.
  void StartRoutine(Routine routine);
  void StopRoutines();
  size_t RoutineCount() const;

  /// Named calls on scaled time, like timers on a kitchen wall: they go on while the object
  /// is inactive and end with the component.
  void Invoke(std::string name, float delay, std::function<void()> call);
  void InvokeRepeating(std::string name, float first, float interval, std::function<void()> call);
  void CancelInvoke(const std::string& name);
  void CancelInvokes();
  bool IsInvoking(const std::string& name) const;

 private:
  friend class Object;
  friend class Scene;

  struct Call {
    std::string name;
    double due;
    float interval;  ///< 0 for a single call
    std::function<void()> call;
  };

  struct RoutineEntry {
    std::unique_ptr<Routine> routine;
    bool cancelled;
  };

  void TickRoutines();
  void TickInvokes();
  void Sweep();

  Object* object_ = nullptr;
  uint64_t order_ = 0;  ///< creation order, the order of every call
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool listed_ = false;  ///< in the scene's list of live components
  int ticking_ = 0;
  std::vector<RoutineEntry> routines_;
  std::vector<Call> calls_;
};

}  // namespace engine
