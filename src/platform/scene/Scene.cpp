/*
 * Keeps a tree of objects and drives its components and systems through the frame. Components
 * enter through Listed and leave through Unlisted; Compact folds these changes into live_, which
 * ForLive walks in creation order. RunStarts calls OnStart on queued components, and the physics,
 * frame and late passes skip those not started yet. Destroy only queues, and EndFrame does the
 * removal, so a doomed object still stands until the frame ends. Templates keeps a separate,
 * process-wide table of builders.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <map>

#include "platform/services/Log.h"

namespace engine {

Scene::Scene(int buildIndex) : buildIndex_(buildIndex) {
  // Built in the body because Object receives this scene: in the initializer list the members
  // declared after root_, such as objectCount_, would not be set up yet.
  root_ = std::make_unique<Object>(*this, "");
}

Scene::~Scene() {
  // Components see OnDestroy while the whole tree still stands.
  pendingStarts_.clear();
  // Parents are visited before their children here, the reverse of DestroyNow, and the walk itself
  // frees nothing.
  std::vector<Object*> stack{root_.get()};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    for (auto& c : o->components_) {
      c->StopRoutines();
      c->OnDestroy();
      c->ExpireHandles();
    }
    o->ExpireHandles();
    for (auto& child : o->children_) stack.push_back(child.get());
  }
  live_.clear();
  joining_.clear();
  root_.reset();
  systems_.clear();
}

Object& Scene::Create(std::string name, Object* parent) {
  return (parent ? *parent : *root_).AddChild(std::move(name));
}

void Scene::Destroy(Object& object, float delay) {
  if (&object == root_.get()) return;
  if (delay > 0.0f) {
    delayed_.push_back({Handle<Object>(object), Time::time + delay});
    return;
  }
  if (object.destroying_) return;
  // The flag hides the object from tag searches and component passes at once, and turns a second
  // undelayed request into a no-op.
  object.destroying_ = true;
  doomed_.push_back(Handle<Object>(object));
}

void Scene::Destroy(Component& component) {
  doomedComponents_.push_back(Handle<Component>(component));
}

Object* Scene::FindWithTag(std::string_view tag) const {
  std::vector<const Object*> stack{root_.get()};
  while (!stack.empty()) {
    const Object* o = stack.back();
    stack.pop_back();
    if (o->tag == tag && o->ActiveInHierarchy() && !o->destroying_) return const_cast<Object*>(o);
    // Pushed in reverse so that the first child is popped first, which gives depth-first order. An
    // inactive child is not pushed, which cuts off its whole subtree.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      if ((*it)->active_) stack.push_back(it->get());
  }
  return nullptr;
}

std::vector<Object*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  std::vector<const Object*> stack{root_.get()};
  while (!stack.empty()) {
    const Object* o = stack.back();
    stack.pop_back();
    if (o->tag == tag && !o->destroying_) out.push_back(const_cast<Object*>(o));
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      if ((*it)->active_) stack.push_back(it->get());
  }
  return out;
}

void Scene::Listed(Component& c) {
  if (c.listed_) return;
  c.listed_ = true;
  joining_.push_back(&c);
}

void Scene::Unlisted(Component& c) {
  if (!c.listed_) return;
  c.listed_ = false;
  holes_ = true;
  // joining_ is cleaned at once because Compact merges it unfiltered. The entry in live_ stays
  // until the next Compact, as erasing it here would shift the indices of a running ForLive pass.
  auto it = std::find(joining_.begin(), joining_.end(), &c);
  if (it != joining_.end()) joining_.erase(it);
}

void Scene::Compact() {
  if (holes_) {
    std::erase_if(live_, [](Component* c) { return !c->listed_; });
    holes_ = false;
  }
  if (!joining_.empty()) {
    // Newcomers are nearly always newer than everything live: append and merge.
    std::sort(joining_.begin(), joining_.end(),
              [](Component* a, Component* b) { return a->order_ < b->order_; });
    // Both halves are sorted, so a merge is enough: live orders 1, 4, 7 and newcomers 5, 9 become
    // 1, 4, 7, 5, 9 with mid at 3, then 1, 4, 5, 7, 9.
    const size_t mid = live_.size();
    live_.insert(live_.end(), joining_.begin(), joining_.end());
    joining_.clear();
    std::inplace_merge(live_.begin(), live_.begin() + static_cast<long>(mid), live_.end(),
                       [](Component* a, Component* b) { return a->order_ < b->order_; });
  }
}

template <class F>
void Scene::ForLive(F&& f) {
  Compact();
  // Components listed during the pass wait for the next one; those unlisted are skipped.
  const size_t count = live_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = live_[i];
    if (c->listed_ && c->enabled_ && !c->object_->destroying_) f(*c);
  }
}

void Scene::SortSystems() {
  // Stable, so systems of equal Order keep the order they were added in: with 0 and 10 present, a
  // new 0 lands between them.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](auto& a, auto& b) { return a->Order() < b->Order(); });
}

void Scene::BeforeFrame() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeFrame();
}

void Scene::RunStarts() {
  // Starts may create components that start in the same pass, before the first frame.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].Get();
    if (!c || c->started_ || !c->listed_) continue;
    if (!c->enabled_) continue;  // a disabled component starts when first enabled and live
    c->started_ = true;
    c->OnStart();
  }
  // Unlisted or disabled components keep their place in the queue for a later pass; started and
  // dead ones leave it.
  std::erase_if(pendingStarts_, [](const Handle<Component>& h) {
    Component* c = h.Get();
    return !c || c->started_;
  });
}

void Scene::RunPhysicsStep(float dt) {
  ForLive([dt](Component& c) {
    if (c.started_) c.OnPhysicsStep(dt);
  });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(dt);
}

void Scene::AfterPhysics() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterPhysics();
}

void Scene::RunFrame() {
  ForLive([](Component& c) {
    if (c.started_) c.OnFrame();
  });
}

void Scene::RunRoutines() {
  // Routines and named calls belong to components whether or not they are enabled.
  Compact();
  const size_t count = live_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = live_[i];
    if (!c->listed_ || c->object_->destroying_) continue;
    if (!c->routines_.empty()) c->TickRoutines();
  }
  // Named calls go on while the object is inactive, so they are found through the tree.
  std::vector<Object*> stack{root_.get()};
  std::vector<Component*> withCalls;
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    for (auto& comp : o->components_)
      if (!comp->calls_.empty()) withCalls.push_back(comp.get());
    for (auto& child : o->children_) stack.push_back(child.get());
  }
  // The stack walk yields tree order, so sort to run the calls in creation order. The handles let
  // the loop skip a component that an earlier call removed.
  std::sort(withCalls.begin(), withCalls.end(),
            [](Component* a, Component* b) { return a->order_ < b->order_; });
  std::vector<Handle<Component>> handles(withCalls.begin(), withCalls.end());
  for (auto& h : handles)
    if (Component* c = h.Get(); c && !c->object_->destroying_) c->TickInvokes();
}

void Scene::RunLateFrame() {
  ForLive([](Component& c) {
    if (c.started_) c.OnLateFrame();
  });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateFrame();
}

void Scene::BroadcastFocus(bool focused) {
  // There is no started_ test, unlike in the other passes: focus also reaches components whose
  // OnStart has not run.
  ForLive([focused](Component& c) { c.OnFocus(focused); });
}

void Scene::DestroyNow(Object& object) {
  // Switch the subtree off first, so routines end and systems drop their bodies, then tell
  // every component, children before parents.
  if (object.ActiveInHierarchy() && object.parent_) {
    object.destroying_ = false;
    object.Deactivate();
  }
  std::vector<Object*> order;
  std::vector<Object*> stack{&object};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    for (auto& child : o->children_) stack.push_back(child.get());
  }
  // order holds parents before children, so it is read backwards: for A with children B and C, and
  // D under B, it is A, C, B, D and the calls go D, B, C, A.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Object* o = *it;
    o->destroying_ = true;
    for (auto& c : o->components_) {
      if (c->listed_) Unlisted(*c);
      c->StopRoutines();
      if (c->created_) c->OnDestroy();
      c->ExpireHandles();
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->ObjectDestroyed(*o);
    o->ExpireHandles();
  }
  // live_ holds raw pointers, so the unlisted components must leave it before the erase below
  // frees them.
  Compact();
  Object* parent = object.parent_;
  auto& siblings = parent->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const std::unique_ptr<Object>& p) { return p.get() == &object; });
  if (it != siblings.end()) siblings.erase(it);
}

void Scene::EndFrame() {
  for (auto& d : delayed_)
    if (Object* o = d.object.Get(); o && Time::time >= d.due - 1e-9) {
      Destroy(*o);
      d.object.Reset();
    }
  std::erase_if(delayed_, [](const DelayedDestroy& d) { return !d.object; });

  for (auto& h : doomedComponents_) {
    Component* c = h.Get();
    if (!c) continue;
    Object& o = c->object();
    if (c->listed_) {
      c->StopRoutines();
      if (c->enabled_) c->OnDisable();
      Unlisted(*c);
    }
    if (c->created_) c->OnDestroy();
    c->ExpireHandles();
    Compact();
    std::erase_if(o.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  doomedComponents_.clear();

  // OnDestroy may ask for more destruction; keep going until none is left.
  while (!doomed_.empty()) {
    // Moving the batch out keeps the loop valid while OnDestroy adds to doomed_. An object whose
    // ancestor went earlier in the batch has an expired handle and is skipped.
    auto batch = std::move(doomed_);
    doomed_.clear();
    for (auto& h : batch)
      if (Object* o = h.Get()) DestroyNow(*o);
  }
}

namespace {
// A local static is built on the first call, so Register also works from static initializers.
// std::less<> lets a string_view be looked up without making a string.
std::map<std::string, Templates::Builder, std::less<>>& Registry() {
  static std::map<std::string, Templates::Builder, std::less<>> registry;
  return registry;
}
}  // namespace

void Templates::Register(std::string path, Builder builder) {
  Registry()[std::move(path)] = std::move(builder);
}

bool Templates::Exists(std::string_view path) { return Registry().find(path) != Registry().end(); }

Object* Templates::Instantiate(std::string_view path, Object& parent) {
  auto it = Registry().find(path);
  if (it == Registry().end()) {
    log::Error("no template at {}", path);
    return nullptr;
  }
  return &it->second(parent);
}

}  // namespace engine
