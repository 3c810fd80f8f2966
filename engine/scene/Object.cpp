/*
 * Implements the scene tree's nodes: transforms, ownership and the life of components. Only local
 * transforms are stored; world values are worked out on each call by walking the parent_ chain, so
 * moving a parent needs no update of its children. Changes to the tree's shape are reported to the
 * runtime that hosts the scene, and removal and destruction are only flagged here and queued
 * there. An object whose scene has no runtime can still be built and moved, but no creation step
 * runs for it.
 */
#include "engine/scene/Object.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() {
  // Components go before children so none of them sees a half-destroyed subtree.
  components_.clear();
  children_.clear();
}

bool Object::active() const {
  for (const Object* o = this; o; o = o->parent_) {
    if (!o->active_) return false;
  }
  return true;
}

void Object::set_active(bool active) {
  if (active_ == active) return;
  active_ = active;
  // The own flag is not enough: under an inactive parent the creation step has to wait until that
  // parent is activated too.
  if (active && scene_ && scene_->runtime_ && this->active()) scene_->runtime_->create_components(*this);
}

Quat Object::world_rotation() const {
  Quat q = Quat::from_euler(local_euler_);
  // Each parent multiplies on the left, so the object's own rotation acts first and the root's
  // last.
  for (const Object* p = parent_; p; p = p->parent_) q = Quat::from_euler(p->local_euler_) * q;
  return q;
}

Vec3 Object::lossy_scale() const {
  Vec3 s = local_scale_;
  for (const Object* p = parent_; p; p = p->parent_) s = mul(s, p->local_scale_);
  return s;
}

Vec3 Object::local_to_world(Vec3 p) const {
  // Scale, then rotate, then translate at each level, going up to the root. Without rotation, x =
  // 1 on a root with scale 2 and position 3 gives 1 * 2 + 3 = 5.
  for (const Object* o = this; o; o = o->parent_) {
    p = Quat::from_euler(o->local_euler_).rotate(mul(p, o->local_scale_)) + o->local_position_;
  }
  return p;
}

// An axis scaled to zero has no inverse; 0 is returned so that no infinity or NaN gets into a
// transform.
static float safe_div(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

Vec3 Object::world_to_local(Vec3 p) const {
  // Undoes local_to_world in reverse: the recursion peels off the root's transform first and this
  // object's last. For x = 5 with scale 2 and position 3, (5 - 3) / 2 = 1.
  if (parent_) p = parent_->world_to_local(p);
  p = Quat::from_euler(local_euler_).inverse().rotate(p - local_position_);
  return {safe_div(p.x, local_scale_.x), safe_div(p.y, local_scale_.y),
          safe_div(p.z, local_scale_.z)};
}

// local_position_ is in the parent's space, so the parent converts it; this object's own rotation
// and scale play no part.
Vec3 Object::position() const { return parent_ ? parent_->local_to_world(local_position_) : local_position_; }

void Object::set_position(Vec3 world) {
  local_position_ = parent_ ? parent_->world_to_local(world) : world;
}

Vec3 Object::euler_angles() const {
  // A root keeps its angles as written, so tweens and data see the numbers they set.
  return parent_ ? world_rotation().to_euler() : local_euler_;
}

void Object::set_euler_angles(Vec3 world_deg) {
  if (!parent_) {
    local_euler_ = world_deg;
    return;
  }
  const Quat local = parent_->world_rotation().inverse() * Quat::from_euler(world_deg);
  local_euler_ = local.to_euler();
}

Object& Object::child(int index) const {
  if (index < 0 || index >= child_count()) {
    fail("object \"{}\" has no child {} (it has {})", name_, index, child_count());
  }
  return *children_[static_cast<std::size_t>(index)];
}

Object* Object::find_child(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

// "A/B" looks up A among the children, then B among A's. An empty path gives this object itself,
// and a trailing slash is ignored.
Object* Object::find_path(std::string_view path) const {
  const Object* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    at = at->find_child(part);
    if (!at) return nullptr;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Object*>(at);
}

int Object::sibling_index() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void Object::set_scene_recursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->set_scene_recursive(scene);
}

void Object::set_parent(Object* new_parent, bool keep_world) {
  if (new_parent == parent_) return;
  // The walk starts at new_parent itself, so an object is also refused as its own parent. A cycle
  // would make every walk up parent_ endless.
  for (const Object* p = new_parent; p; p = p->parent_) {
    if (p == this) fail("object \"{}\" cannot become a child of its own descendant", name_);
  }
  // Read while the old parent is still in place; once parent_ changes, these calls would answer
  // for the new one.
  const Vec3 world_pos = position();
  const Quat world_rot = world_rotation();
  const Vec3 world_scale = lossy_scale();

  // Take ownership out of the old place.
  std::unique_ptr<Object> self;
  auto& old_list = parent_ ? parent_->children_ : scene_->roots_;
  for (auto it = old_list.begin(); it != old_list.end(); ++it) {
    if (it->get() == this) {
      // Moved out before the erase, which would otherwise destroy the object along with its slot.
      self = std::move(*it);
      old_list.erase(it);
      break;
    }
  }
  if (!self) fail("object \"{}\" is not owned by its scene", name_);

  Scene* target_scene = new_parent ? new_parent->scene_ : scene_;
  parent_ = new_parent;
  if (new_parent) {
    new_parent->children_.push_back(std::move(self));
  } else {
    target_scene->roots_.push_back(std::move(self));
  }
  // The new parent may belong to another scene, so the whole subtree is pointed at it.
  set_scene_recursive(target_scene);
  note_layout_change();

  if (keep_world) {
    set_position(world_pos);
    if (parent_) {
      local_euler_ = (parent_->world_rotation().inverse() * world_rot).to_euler();
      // A world scale of 2 under a parent of scale 4 becomes a local 0.5.
      const Vec3 ps = parent_->lossy_scale();
      local_scale_ = {safe_div(world_scale.x, ps.x), safe_div(world_scale.y, ps.y),
                      safe_div(world_scale.z, ps.z)};
    } else {
      local_euler_ = world_rot.to_euler();
      local_scale_ = world_scale;
    }
  }
}

Component* Object::get(const ComponentType& type) const {
  for (const auto& c : components_) {
    if (!c->removed_ && type.is_instance(*c)) return c.get();
  }
  return nullptr;
}

Component& Object::attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  components_.push_back(std::move(component));
  note_layout_change();
  return *components_.back();
}

Component& Object::add(const ComponentType& type) {
  Component& c = attach(type.create());
  if (scene_ && scene_->runtime_ && active()) scene_->runtime_->create_component(c);
  return c;
}

void Object::remove(Component& component) {
  if (component.object_ != this || component.removed_) return;
  // The flag hides the component from get() at once, while the component itself stays in the list,
  // so a hook may remove its own component.
  component.removed_ = true;
  if (scene_ && scene_->runtime_) scene_->runtime_->queue_remove(component);
}

void Object::destroy() {
  if (destroy_requested_) return;
  destroy_requested_ = true;
  if (scene_ && scene_->runtime_) scene_->runtime_->queue_destroy(*this);
}

void Object::keep_across_loads() {
  if (!scene_ || !scene_->runtime_) return;
  Scene& kept = scene_->runtime_->persistent_scene();
  if (scene_ == &kept && !parent_) return;
  // Only a root can be detached from a scene. A child of an object already kept becomes a root of
  // the kept scene here, and the next check ends the call.
  if (parent_) set_parent(nullptr, true);
  if (scene_ == &kept) return;
  std::unique_ptr<Object> self = scene_->detach_root(*this);
  if (self) kept.adopt(std::move(self));
}

Scene& Object::scene() const {
  if (!scene_) fail("object \"{}\" is in no scene", name_);
  return *scene_;
}

void Object::note_layout_change() const {
  if (scene_ && scene_->runtime_) scene_->runtime_->note_layout_change();
}

Runtime& Object::runtime() const {
  if (!scene_ || !scene_->runtime_) return Runtime::current();
  return *scene_->runtime_;
}

std::string Object::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

}  // namespace engine
