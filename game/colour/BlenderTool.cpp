/*
 * Describes the blender to the shared mixing-tool code as bounds, flags and four callbacks, which
 * that code is handed as function pointers. Press and release act as a pair on the running state
 * and the tilt, while the progress of the mixing stays outside these functions.
 */
#include "game/colour/BlenderTool.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/colour/ColorMixing.h"
#include "game/common/SceneLookup.h"
#include "game/drag/Drag.h"
#include "game/drag/MixingTools.h"

namespace game {
namespace {

// Upright while held, leaning back at rest, degrees.
constexpr float kHeldDeg = 0.0f;
constexpr float kRestDeg = -53.28f;
// The batter and drop giving way to the colour, seconds.
constexpr float kFadeSec = 1.0f;

// Returned by reference, so the caller can change the flag in the scene's ColorMixing as well as
// read it.
bool& first_time(Drag& drag) {
  return scene_component<ColorMixing>(drag.runtime()).CheckAni;
}

void set_up(Drag& drag) {
  engine::Runtime& rt = drag.runtime();
  tool_steps::show_bar(drag);
  engine::tween::fade(rt.require("Mix").require<engine::SpriteRenderer>(), 0.0f, kFadeSec);
  engine::tween::fade(rt.require("Drop").require<engine::SpriteRenderer>(), 0.0f, kFadeSec);
}

void press(Drag& drag) {
  tool_steps::blender_running(drag, true);
  tool_steps::tilt(drag, kHeldDeg);
}

// Reverses both steps of press and also pauses the mixing, which press does not itself resume.
void release(Drag& drag) {
  tool_steps::pause_mixing(drag);
  tool_steps::blender_running(drag, false);
  tool_steps::tilt(drag, kRestDeg);
}

}  // namespace

void add_blender_tool() {
  // Designated initialisers must keep the struct's member order. The bounds span 2.01 by 0.60.
  add_mixing_tool({.name = "Blender",
                   .x_min = -0.28f,
                   .x_max = 1.73f,
                   .y_min = -1.07f,
                   .y_max = -0.47f,
                   .bar_every_frame = false,
                   .sound_fades_in = true,
                   .first_time = first_time,
                   .set_up = set_up,
                   .press = press,
                   .release = release});
}

}  // namespace game
