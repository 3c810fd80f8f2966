/*
 * Connects a component to its object: runtime access, the liveness test and sequence starts go
 * through object_, which Object::attach sets.
 */
#include "engine/scene/Component.h"

#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"

namespace engine {

Runtime& Component::runtime() const { return object_->runtime(); }

bool Component::is_live() const { return enabled_ && !removed_ && object_ && object_->active(); }

void Component::start(Sequence sequence, std::string_view name) {
  runtime().start_sequence(*object_, this, std::move(sequence), name);
}

}  // namespace engine
