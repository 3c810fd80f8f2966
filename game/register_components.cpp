#include "game/register_components.h"

#include "engine/reflect/Type.h"
#include "game/demo/DemoShow.h"

namespace game {

void register_components() {
  auto& registry = engine::ComponentRegistry::global();
  // One line per component, in the order of the subsystems.
  registry.add<DemoShow>();
  registry.add<DemoCatcher>();
}

}  // namespace game
