/*
 * Registers a tool record of limits, flags and callbacks; press and release undo each other's lean
 * and look, while first_time and set_up reach into the scene's controller and bowl.
 */
#include "game/mixing/MixerTool.h"

#include "game/common/SceneLookup.h"
#include "game/drag/Drag.h"
#include "game/drag/MixingTools.h"
#include "game/mixing/BowlCol.h"
#include "game/mixing/Mixing1.h"

namespace game {
namespace {

// Its lean while held and at rest, degrees.
constexpr float kHeldDeg = 34.89f;
constexpr float kRestDeg = 27.66f;
// The loose ingredients that leave the bowl when the batter starts.
constexpr int kLooseIngredients = 6;

// A reference to the controller's field, not a copy, so a write by the caller lasts as long as the
// scene's Mixing1.
bool& first_time(Drag& drag) {
  return scene_component<Mixing1>(drag.runtime()).CheckAni;
}

// BowlItems needs six entries or more. The yolks shown by StopAni::egg_done_plain, items 3 and 4,
// fall inside the range and vanish too.
void set_up(Drag& drag) {
  engine::List<engine::Ref<engine::Object>>& items =
      scene_component<BowlCol>(drag.runtime()).BowlItems;
  for (int i = 0; i < kLooseIngredients; ++i) items[i]->set_active(false);
}

void press(Drag& drag) {
  tool_steps::tilt(drag, kHeldDeg);
  tool_steps::show_look(drag, 0);
}

// The lean drops by 7.23 degrees, from 34.89 back to 27.66.
void release(Drag& drag) {
  tool_steps::show_look(drag, 1);
  tool_steps::pause_mixing(drag);
  tool_steps::tilt(drag, kRestDeg);
}

}  // namespace

void add_mixer_tool() {
  add_mixing_tool({.name = "Mixer",
                   .x_min = -0.26f,
                   .x_max = 1.31f,
                   .y_min = -1.40f,
                   .y_max = -0.51f,
                   .bar_every_frame = true,
                   .sound_fades_in = false,
                   .first_time = first_time,
                   .set_up = set_up,
                   .press = press,
                   .release = release});
}

}  // namespace game
