// Handles to scene objects and components. The scene owns everything; game code holds Refs,
// which know when their target has been destroyed instead of dangling.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Error.h"

namespace engine {

// Base of everything a Ref can point at. Its life token flips to false when it is destroyed.
class Tracked {
 public:
  Tracked() : alive_(std::make_shared<bool>(true)) {}
  // A copy is a new thing with a life of its own.
  Tracked(const Tracked&) : alive_(std::make_shared<bool>(true)) {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() { *alive_ = false; }

  const std::shared_ptr<bool>& life_token() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

// A checked handle. get() is null once the target is gone; * and -> raise an engine error then,
// which the error boundary turns into one log line.
template <typename T>
class [[nodiscard]] Ref {
 public:
  Ref() = default;
  Ref(T* target) { reset(target); }  // NOLINT: a Ref is made from a pointer wherever one is at hand
  Ref(T& target) { reset(&target); }  // NOLINT

  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {  // NOLINT
    reset(other.get());
  }

  void reset(T* target = nullptr) {
    ptr_ = target;
    alive_ = target ? static_cast<const Tracked*>(target)->life_token() : nullptr;
  }

  // The target, or null when it was never set or has been destroyed.
  T* get() const { return (ptr_ && *alive_) ? ptr_ : nullptr; }
  bool valid() const { return get() != nullptr; }
  explicit operator bool() const { return valid(); }
  // True when the Ref was given a target, alive or not.
  bool is_set() const { return ptr_ != nullptr; }

  T& operator*() const { return deref(); }
  T* operator->() const { return &deref(); }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T& deref() const {
    if (!ptr_) fail("reference is not set");
    if (!*alive_) fail("the referenced target has been destroyed");
    return *ptr_;
  }

  T* ptr_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
