/*
 * Advances by scene index: with scene 4 active, Next loads scene 5, whatever the theme.
 */
#include "game/machine/HandleMachine.h"

#include "engine/runtime/Runtime.h"

namespace game {

void HandleMachine::Next() {
  runtime().load_scene(runtime().active_scene_index() + 1);
}

void HandleMachine::describe(engine::TypeBuilder<HandleMachine>& t) {
  t.op("Next", &HandleMachine::Next);
}

}  // namespace game
