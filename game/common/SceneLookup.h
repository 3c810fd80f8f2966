// Finding the scene's one component of a kind, the way the stage components reach each other
// (the bowl reads the controller, the egg handler reads the bowl, and so on):
//
//   scene_component<Mixing1>(runtime)
//
// A component of another stage is read with that stage's own type, never by its kind's name. A
// missing one throws an engine error naming the kind, so the error boundary logs one line and the
// game goes on.
#pragma once

#include "engine/core/Error.h"
#include "engine/runtime/Runtime.h"

namespace game {

template <typename T>
T& scene_component(const engine::Runtime& runtime) {
  T* found = runtime.find_component<T>();
  if (!found) engine::fail("no {} in the scene", T::static_type().name());
  return *found;
}

}  // namespace game
