/*
 * Registers a tool record whose callbacks look up the scene's components through the Drag on each
 * call, so nothing is cached here between scenes.
 */
#include "game/mixing/MermaidBlenderTool.h"

#include "game/common/SceneLookup.h"
#include "game/drag/Drag.h"
#include "game/drag/MixingTools.h"
#include "game/mixing/BowlCol1.h"
#include "game/mixing/Mixing2.h"

namespace game {
namespace {

// The loose ingredients that leave the bowl when the batter starts.
constexpr int kLooseIngredients = 4;

// Returned by reference, so the caller can change the controller's own flag through it.
bool& first_time(Drag& drag) {
  return scene_component<Mixing2>(drag.runtime()).CheckAni;
}

// BowlItems must hold at least four entries. Items 1 and 2 are the yolks that
// StopAni::egg_done_mermaid made visible, so they are hidden along with the rest.
void set_up(Drag& drag) {
  tool_steps::show_bar(drag);
  engine::List<engine::Ref<engine::Object>>& items =
      scene_component<BowlCol1>(drag.runtime()).BowlItems;
  for (int i = 0; i < kLooseIngredients; ++i) items[i]->set_active(false);
}

void press(Drag& drag) { tool_steps::blender_running(drag, true); }

void release(Drag& drag) {
  tool_steps::pause_mixing(drag);
  tool_steps::blender_running(drag, false);
}

}  // namespace

void add_mermaid_blender_tool() {
  add_mixing_tool({.name = "Blender1",
                   .x_min = 0.27f,
                   .x_max = 1.99f,
                   .y_min = -1.07f,
                   .y_max = 0.16f,
                   .bar_every_frame = false,
                   .sound_fades_in = false,
                   .first_time = first_time,
                   .set_up = set_up,
                   .press = press,
                   .release = release});
}

}  // namespace game
