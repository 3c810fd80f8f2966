// Scene objects: the nodes of the scene tree. The scene owns every object (a parent owns its
// children); everything else refers to objects through Ref<Object>.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Error.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;
class Runtime;

class Object : public Tracked {
 public:
  explicit Object(std::string name);
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  // Own flag, as set.
  bool active_self() const { return active_; }
  // Active in the hierarchy: this object and all its parents are active.
  bool active() const;
  // Activating runs the creation step of components that have not had it yet.
  void set_active(bool active);

  // Transform. Positions in world units, rotations as Euler angles in degrees, scales as factors.
  Vec3 position() const;
  void set_position(Vec3 world);
  Vec3 local_position() const { return local_position_; }
  void set_local_position(Vec3 local) { local_position_ = local; }
  Vec3 euler_angles() const;
  void set_euler_angles(Vec3 world_deg);
  Vec3 local_euler_angles() const { return local_euler_; }
  void set_local_euler_angles(Vec3 local_deg) { local_euler_ = local_deg; }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 scale) { local_scale_ = scale; }
  // The world scale, ignoring skew from rotated parents.
  Vec3 lossy_scale() const;
  Quat world_rotation() const;
  // A point in this object's local space to world space, and back.
  Vec3 local_to_world(Vec3 local_point) const;
  Vec3 world_to_local(Vec3 world_point) const;

  // Hierarchy.
  Object* parent() const { return parent_; }
  int child_count() const { return static_cast<int>(children_.size()); }
  // The child at an index; an index past the end is an engine error.
  Object& child(int index) const;
  // The first direct child with this exact name, or null.
  Object* find_child(std::string_view name) const;
  // The descendant at a path of child names separated by '/', or null.
  Object* find_path(std::string_view path) const;
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  // Moves the object under a new parent (null: a root of its scene), keeping its world transform
  // unless keep_world is false.
  void set_parent(Object* new_parent, bool keep_world = true);
  // Sibling index under the parent (or among the scene's roots).
  int sibling_index() const;

  // Components.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <typename T>
  T* get() const;
  // The component of a kind, or an engine error naming the object and the kind.
  template <typename T>
  T& require() const;
  Component* get(const ComponentType& type) const;
  // Adds a component; its creation step runs at once when the object is active.
  template <typename T>
  T& add();
  Component& add(const ComponentType& type);
  // Takes a built component (the loader's and clone's way in); no creation step here.
  Component& attach(std::unique_ptr<Component> component);
  // The component stops receiving hooks now and disappears at the end of the frame.
  void remove(Component& component);

  // Destroys this object and its children at the end of the frame.
  void destroy();
  bool destroy_requested() const { return destroy_requested_; }
  // This object or one of its parents is to be destroyed at the end of the frame.
  bool being_destroyed() const {
    for (const Object* o = this; o; o = o->parent_) {
      if (o->destroy_requested_) return true;
    }
    return false;
  }
  // Moves this object (a root, or it is made one) to the objects kept across scene loads.
  void keep_across_loads();

  Scene& scene() const;
  Runtime& runtime() const;
  // "Parent/Child" path from the scene root, for messages.
  std::string path() const;

 private:
  friend class Scene;
  friend class Runtime;

  void set_scene_recursive(Scene* scene);
  // Tells the hosting runtime, if any, that the tree's shape changed.
  void note_layout_change() const;

  std::string name_;
  bool active_ = true;
  bool destroy_requested_ = false;
  Vec3 local_position_{};
  Vec3 local_euler_{};
  Vec3 local_scale_{1.0f, 1.0f, 1.0f};
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Object::get() const {
  static_assert(std::is_base_of_v<Component, T>, "get<T>() takes a component type");
  for (const auto& c : components_) {
    if (c->removed_) continue;
    if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
  }
  return nullptr;
}

template <typename T>
T& Object::require() const {
  T* c = get<T>();
  if (!c) fail("object \"{}\" has no {}", name_, T::static_type().name());
  return *c;
}

template <typename T>
T& Object::add() {
  return static_cast<T&>(add(T::static_type()));
}

}  // namespace engine
