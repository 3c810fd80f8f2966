/*
 * Owns a scene's object trees and builds, copies, detaches and searches them. An object belongs
 * either to roots_ or to its parent's children_; both hold unique_ptrs, so raw pointers to objects
 * survive when a list grows. Changes to the trees are reported as layout changes once the object
 * is linked or unlinked. Cloning is staged: copy the objects, remap references, call on_cloned,
 * link the copy, then create its components.
 */
#include "engine/scene/Scene.h"

#include <unordered_map>

#include "engine/runtime/Runtime.h"

namespace engine {

Scene::Scene(std::string name, int build_index) : name_(std::move(name)), build_index_(build_index) {}

// The objects go first, while the scene they point back to through scene_ still has all its
// members.
Scene::~Scene() { roots_.clear(); }

Object& Scene::create_object(std::string name, Object* parent) {
  auto obj = std::make_unique<Object>(std::move(name));
  Object& ref = *obj;
  obj->scene_ = this;
  if (parent) {
    obj->parent_ = parent;
    obj->set_scene_recursive(parent->scene_);
    parent->children_.push_back(std::move(obj));
  } else {
    roots_.push_back(std::move(obj));
  }
  ref.note_layout_change();
  return ref;
}

Object& Scene::adopt(std::unique_ptr<Object> root) {
  root->parent_ = nullptr;
  root->set_scene_recursive(this);
  roots_.push_back(std::move(root));
  roots_.back()->note_layout_change();
  return *roots_.back();
}

// Searches by address. An object that is not a root here gives null and leaves roots_ untouched.
std::unique_ptr<Object> Scene::detach_root(Object& root) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() == &root) {
      std::unique_ptr<Object> out = std::move(*it);
      roots_.erase(it);
      if (runtime_) runtime_->note_layout_change();
      return out;
    }
  }
  return nullptr;
}

namespace {

struct CloneMaps {
  std::unordered_map<const Object*, Object*> objects;
  std::unordered_map<const Component*, Component*> components;
};

// Copies one object and its live components, not its children: clone walks those. The copied
// fields keep the source's references until remap_fields runs.
std::unique_ptr<Object> copy_tree(const Object& src, CloneMaps& maps) {
  auto copy = std::make_unique<Object>(src.name());
  maps.objects[&src] = copy.get();
  copy->set_active(src.active_self());
  copy->set_local_position(src.local_position());
  copy->set_local_euler_angles(src.local_euler_angles());
  copy->set_local_scale(src.local_scale());
  for (const auto& c : src.components()) {
    if (c->removed()) continue;
    Component& cc = copy->attach(c->type().copy(*c));
    maps.components[c.get()] = &cc;
  }
  return copy;
}

// A target outside the copied subtree is in neither map, so the copy goes on pointing at the same
// target as the source. An unset reference stays unset.
void remap_ref(const FieldInfo& f, void* at, const CloneMaps& maps) {
  if (f.kind == FieldKind::Object) {
    auto* ref = static_cast<Ref<Object>*>(at);
    if (auto it = maps.objects.find(ref->get()); it != maps.objects.end()) ref->reset(it->second);
  } else if (f.kind == FieldKind::Component) {
    Component* target = f.get_component(at);
    if (auto it = maps.components.find(target); it != maps.components.end()) {
      f.set_component(at, it->second);
    }
  }
}

void remap_fields(Component& c, const CloneMaps& maps) {
  for (const FieldInfo& f : c.type().fields()) {
    if (f.kind != FieldKind::Object && f.kind != FieldKind::Component) continue;
    void* addr = f.address(c);
    if (f.is_list) {
      const std::size_t n = f.list_size(addr);
      for (std::size_t i = 0; i < n; ++i) remap_ref(f, f.list_element(addr, i), maps);
    } else {
      remap_ref(f, addr, maps);
    }
  }
}

}  // namespace

// The copy is linked in only after the walk is done, so cloning an object under itself does not
// copy the copy.
Object& Scene::clone(const Object& source, Object* parent) {
  CloneMaps maps;
  // Copy the tree breadth by breadth so that every object exists before references are remapped.
  std::unique_ptr<Object> root = copy_tree(source, maps);
  std::vector<std::pair<const Object*, Object*>> todo{{&source, root.get()}};
  while (!todo.empty()) {
    auto [src, dst] = todo.back();
    todo.pop_back();
    for (const auto& child : src->children()) {
      std::unique_ptr<Object> cc = copy_tree(*child, maps);
      cc->parent_ = dst;
      todo.emplace_back(child.get(), cc.get());
      dst->children_.push_back(std::move(cc));
    }
  }
  for (auto& [src, dst] : maps.objects) {
    for (const auto& c : dst->components()) remap_fields(*c, maps);
  }
  // Waits until all components are remapped, so on_cloned sees references into the copy. The map
  // gives no fixed order between components.
  for (auto& [src, dst] : maps.components) dst->on_cloned();

  // The copy keeps the source's world transform.
  const Vec3 world_pos = source.position();
  Object* root_ptr = root.get();
  root->scene_ = this;
  roots_.push_back(std::move(root));
  root_ptr->set_scene_recursive(this);
  if (runtime_) runtime_->note_layout_change();
  // The copied local position was relative to the source's parent. With plain offsets, local 1
  // under a parent at 5 is 6 in the world; as a root the copy would otherwise sit at 1.
  root_ptr->set_position(world_pos);
  if (parent) root_ptr->set_parent(parent, true);
  if (runtime_ && root_ptr->active()) runtime_->create_components(*root_ptr);
  return *root_ptr;
}

// An inactive object hides its whole subtree, active children included.
static Object* find_in(const Object& o, std::string_view name) {
  if (!o.active_self()) return nullptr;
  if (o.name() == name) return const_cast<Object*>(&o);
  for (const auto& c : o.children()) {
    if (Object* hit = find_in(*c, name)) return hit;
  }
  return nullptr;
}

Object* Scene::find(std::string_view name) const {
  for (const auto& r : roots_) {
    if (Object* hit = find_in(*r, name)) return hit;
  }
  return nullptr;
}

Object* Scene::find_path(std::string_view path) const {
  // "Bowl/Layer0" splits into "Bowl" and "Layer0". A matching root that lacks the rest does not
  // end the search: a later root of the same name is still tried.
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (r->name() != head) continue;
    if (slash == std::string_view::npos) return r.get();
    if (Object* hit = r->find_path(path.substr(slash + 1))) return hit;
  }
  return nullptr;
}

static void collect_in(Object& o, std::vector<Object*>& out) {
  out.push_back(&o);
  for (const auto& c : o.children()) collect_in(*c, out);
}

void Scene::collect(std::vector<Object*>& out) const {
  for (const auto& r : roots_) collect_in(*r, out);
}

}  // namespace engine
