// Finding the scene's one component of a kind, the way the stage components reach each other
// (the bowl reads the controller, the egg handler reads the bowl, and so on).
//
//   scene_component<Mixing1>(runtime)            typed: for kinds this code can include
//   scene_field<bool>(runtime, "Mixing2", "CheckAni")
//                                                by name: for a kind that lives with another
//                                                stage and only shares a field with this code
// Both throw an engine error naming what is missing, so the error boundary logs one line and the
// game goes on.
#pragma once

#include <string_view>

#include "engine/core/Error.h"
#include "engine/reflect/Type.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"

namespace game {

template <typename T>
T& scene_component(const engine::Runtime& runtime) {
  T* found = runtime.find_component<T>();
  if (!found) engine::fail("no {} in the scene", T::static_type().name());
  return *found;
}

// The field `field` of the first component of kind `kind` in the loaded scenes, as a T (the
// field's declared kind must match T).
template <typename T>
T& scene_field(const engine::Runtime& runtime, std::string_view kind, std::string_view field) {
  const engine::ComponentType* type = engine::ComponentRegistry::global().find(kind);
  if (!type) engine::fail("no component kind \"{}\" is registered", kind);
  const engine::FieldInfo* info = type->field(field);
  if (!info || info->is_list != engine::detail::ListTraits<T>::is_list ||
      info->kind !=
          engine::detail::FieldTraits<typename engine::detail::ListTraits<T>::Element>::kind()) {
    engine::fail("{} has no field \"{}\" of the kind asked for", kind, field);
  }
  for (engine::Object* object : runtime.all_objects()) {
    if (engine::Component* component = object->get(*type)) {
      return *static_cast<T*>(info->address(*component));
    }
  }
  engine::fail("no {} in the scene", kind);
}

}  // namespace game
