/*
 * Describes one mixing tool as a record of limits, switches and four callbacks, and hands it to
 * add_mixing_tool. The callbacks keep no state of their own: each works from the Drag it is given,
 * and the first two reach the scene's components through that Drag's runtime.
 */
#include "game/mixing/UnicornMixerTool.h"

#include "game/common/SceneLookup.h"
#include "game/drag/Drag.h"
#include "game/drag/MixingTools.h"
#include "game/mixing/UnicornCol.h"
#include "game/mixing/UnicornMixing.h"

namespace game {
namespace {

// The loose ingredients that leave the bowl when the batter starts.
constexpr int kLooseIngredients = 6;

// Returns a reference, so a caller's write lands in the scene component itself, not in a copy.
bool& first_time(Drag& drag) {
  return scene_component<UnicornMixing>(drag.runtime()).CheckAni;
}

void set_up(Drag& drag) {
  engine::List<engine::Ref<engine::Object>>& items =
      scene_component<UnicornCol>(drag.runtime()).BowlInItems;
  // Runs over indices 0 to 5 with no size check: BowlInItems must hold at least six set entries.
  for (int i = 0; i < kLooseIngredients; ++i) items[i]->set_active(false);
}

void press(Drag& drag) { tool_steps::show_look(drag, 1); }

void release(Drag& drag) {
  tool_steps::show_look(drag, 0);
  tool_steps::pause_mixing(drag);
}

}  // namespace

void add_unicorn_mixer_tool() {
  add_mixing_tool({.name = "Mixer-1",
                   .x_min = -1.35f,
                   .x_max = 1.12f,
                   .y_min = -0.39f,
                   .y_max = 1.81f,
                   .bar_every_frame = true,
                   .sound_fades_in = false,
                   .first_time = first_time,
                   .set_up = set_up,
                   .press = press,
                   .release = release});
}

}  // namespace game
