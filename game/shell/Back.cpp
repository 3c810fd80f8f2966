#include "game/shell/Back.h"

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"

namespace game {

void Back::on_create() {
  object().keep_across_loads();
}

void Back::on_step(float /*dt_sec*/) {
  engine::Runtime& rt = runtime();
  // 1. One press is one step back: it acts once, in the frame after it went down, however short
  // or long it is; a key still held when the next scene opens does nothing there.
  if (!rt.input().back_key_pressed_this_frame()) return;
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
