#include "game/shell/Back.h"

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"

namespace game {

void Back::on_create() {
  object().keep_across_loads();
}

void Back::on_step(float /*dt_sec*/) {
  engine::Runtime& rt = runtime();
  // 1. Held, not just pressed: a key held across a scene change acts again in the new scene.
  if (!rt.input().back_key_held()) return;
  const std::string& scene = rt.active_scene_name();
  // 2. The title has its own exit popup.
  if (scene == "0.Main") return;
  // 3. The theme selection goes back to the title.
  if (scene == "1.Selection") {
    rt.load_scene(0);
    return;
  }
  // 4. Everything else goes back to the theme selection.
  rt.load_scene(1);
}

void Back::describe(engine::TypeBuilder<Back>& /*t*/) {}

}  // namespace game
