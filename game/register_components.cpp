#include "game/register_components.h"

#include "engine/reflect/Type.h"

namespace game {

void register_components() {
  [[maybe_unused]] auto& registry = engine::ComponentRegistry::global();
  // One line per component, in the order of the subsystems.
}

}  // namespace game
