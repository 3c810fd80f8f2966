/*
 * Describes the hand mixer as settings plus four plain functions handed to add_mixing_tool; the
 * functions keep no state and work through the Drag they are given.
 */
#include "game/colour/UnicornColourMixerTool.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/colour/UnicornColor.h"
#include "game/common/SceneLookup.h"
#include "game/drag/Drag.h"
#include "game/drag/MixingTools.h"

namespace game {
namespace {

// Returned by reference, so writing through it changes the flag in the scene's component itself.
bool& first_time(Drag& drag) {
  return scene_component<UnicornColor>(drag.runtime()).CheckAni;
}

// Only the two renderers go off; the objects themselves stay active.
void set_up(Drag& drag) {
  engine::Runtime& rt = drag.runtime();
  rt.require("Layer").require<engine::SpriteRenderer>().set_enabled(false);
  rt.require("Drop").require<engine::SpriteRenderer>().set_enabled(false);
}

void press(Drag& drag) { tool_steps::show_look(drag, 0); }

void release(Drag& drag) {
  tool_steps::show_look(drag, 1);
  tool_steps::pause_mixing(drag);
}

}  // namespace

// Designated initialisers must follow the order in which the struct declares its members.
void add_unicorn_colour_mixer_tool() {
  add_mixing_tool({.name = "MixerColorUnicorn",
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
