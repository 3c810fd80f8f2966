// A loaded scene: a name, a build index and its root objects in load order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Runtime;

class Scene {
 public:
  Scene(std::string name, int build_index);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int build_index() const { return build_index_; }

  // Creates a new root object. During play its components are created when they are added.
  Object& create_object(std::string name, Object* parent = nullptr);
  // Takes an object built elsewhere (the loader) as a new root.
  Object& adopt(std::unique_ptr<Object> root);
  // Copies an object with all its components and children, under the given parent (or as a
  // root). References inside the copied subtree point into the copy.
  Object& clone(const Object& source, Object* parent = nullptr);

  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  // The first active object with this exact name, depth first in load order; null if none.
  Object* find(std::string_view name) const;
  // The object at a '/' path from a root ("Bowl/Layer0"), active or not; null if none.
  Object* find_path(std::string_view path) const;
  // Every object, depth first in load order (active or not).
  void collect(std::vector<Object*>& out) const;

  Runtime* runtime() const { return runtime_; }

 private:
  friend class Object;
  friend class Runtime;

  std::unique_ptr<Object> detach_root(Object& root);

  std::string name_;
  int build_index_ = -1;
  Runtime* runtime_ = nullptr;
  std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace engine
