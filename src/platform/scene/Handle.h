#pragma once

#include <memory>

namespace engine {

/// Anything a weak handle can point at: scene objects and components. The token dies when the
/// target is really destroyed (at the end of the frame in which it was asked to go).
class Tracked {
 public:
  Tracked() = default;
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() = default;

  std::weak_ptr<const void> Token() const { return token_; }
  void ExpireHandles() { token_.reset(); }

 private:
  std::shared_ptr<const void> token_ = std::make_shared<int>(0);
};

/// A weak reference to a scene object or component. It reads as unset once the target is
/// destroyed, so no raw pointer to a scene object needs to be kept across frames.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : ptr_(target) {
    if (target) token_ = static_cast<const Tracked*>(target)->Token();
  }
  Handle(T& target) : Handle(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.Get()) {}

  T* Get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { *this = Handle(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace engine
