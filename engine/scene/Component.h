// Components: behaviour attached to a scene object. The engine calls the hooks below; each call
// runs inside the error boundary, so an engine error in one hook is logged and the game goes on.
//
// Lifecycle, in order:
//   on_create     once: after the whole scene is built and every field resolved (scene order);
//                 for an object that starts inactive, on its first activation; for a clone or a
//                 component added at run time, at once.
//   on_step       every frame while enabled and the object is active.
//   on_press / on_move / on_release
//                 a press that began on this object's collider; on_move every frame while held,
//                 whether or not the finger moves. Removing the component ends its press.
//   on_pointer_down  a UI element of this object took the pointer-down.
//   on_trigger_enter a collider overlap with `other` began this frame (once per overlap).
//   on_animate    engine built-ins only: advances after tweens (animators, particles).
#pragma once

#include <string_view>

#include "engine/reflect/Type.h"
#include "engine/scene/Ref.h"

namespace engine {

class Object;
class Runtime;
class Sequence;

class Component : public Tracked {
 public:
  Component() = default;
  Component(const Component& other) : Tracked(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  virtual const ComponentType& type() const = 0;

  // The object this component is on.
  Object& object() const { return *object_; }
  Runtime& runtime() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled) { enabled_ = enabled; }
  // Enabled, not removed, and its object active in the hierarchy: hooks run only then.
  bool is_live() const;
  // Removal was requested; the component disappears at the end of the frame.
  bool removed() const { return removed_; }

  // Starts a sequence owned by this component: it runs at once up to its first wait and ends
  // early when the component or its object is destroyed.
  void start(Sequence sequence, std::string_view name = {});

  virtual void on_create() {}
  virtual void on_step(float /*dt_sec*/) {}
  virtual void on_press() {}
  virtual void on_move() {}
  virtual void on_release() {}
  virtual void on_pointer_down() {}
  virtual void on_trigger_enter(Object& /*other*/) {}
  virtual void on_animate(float /*dt_sec*/) {}
  // Whether the component keeps its per-frame steps while the game is held (Runtime::hold_game):
  // only what covers the game, such as a full-screen advert, does.
  virtual bool runs_while_game_held() const { return false; }
  // After a clone: fields that pointed into the copied subtree now point into the copy. Built-ins
  // with private references of their own remap them here.
  virtual void on_cloned() {}

 private:
  friend class Object;
  friend class Scene;
  friend class Runtime;

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool removed_ = false;
};

}  // namespace engine
