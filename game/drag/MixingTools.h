// The mixing tools: what the drag component adds for the five objects it knows by name.
//
//   tool                 scene                    rectangle x        rectangle y     guard flag
//   "Mixer"              plain/scoop batter       -0.26 .. 1.31      -1.40 .. -0.51  Mixing1
//   "Mixer-1"            unicorn batter           -1.35 .. 1.12      -0.39 .. 1.81   UnicornMixing
//   "MixerColorUnicorn"  unicorn colour           -1.35 .. 1.12      -0.39 .. 1.81   UnicornColor
//   "Blender"            colour                   -0.28 .. 1.73      -1.07 .. -0.47  ColorMixing
//   "Blender1"           mermaid batter            0.27 .. 1.99      -1.07 .. 0.16   Mixing2
//
// Mixing effects, on every held frame, in order:
//   1. the mixers show the progress bar `Bar` and run its animator (the blenders do that only in
//      their first-time set-up);
//   2. the mixing sound (the audio source on `Part`'s object) plays if it is not playing; the
//      colour blender first fades its volume to 1 over 0.5 s;
//   3. the particles `Part` play if they are not playing;
//   4. the first time in the scene (the guard flag `CheckAni` of the scene's controller is
//      false): the tool's set-up, then mix3's animator on and its sprite fading in over 1 s, and
//      the flag set;
//   5. a new 1 s fade of mix3's sprite to alpha 1, mix3's animator and the bar's animator on.
// So the batter (or colour) and the bar advance only while the tool is held: the progress is the
// time held. Releasing pauses sound, particles and both animators. Rotations are 0.5 s tweens
// with the default ease, the shortest way round.
//
// Everything a tool needs is scene data and is not checked: a missing piece is an engine error
// (logged by the boundary) and the frame goes on.
#pragma once

#include <string_view>

namespace game {

class Drag;

struct MixingTool {
  std::string_view name;
  // Where the tool's position may go while held, world units.
  float x_min, x_max, y_min, y_max;
  // Mixers keep the bar on every frame; blenders switch it on once, in their set-up.
  bool bar_every_frame;
  // The colour blender's sound fades in before it plays.
  bool sound_fades_in;
  // The scene controller's first-time flag.
  bool& (*guard)(Drag& drag);
  // The first-time set-up (before mix3 is started).
  void (*set_up)(Drag& drag);
  void (*press)(Drag& drag);
  void (*release)(Drag& drag);
};

// The tool of that object name, or null for a plain draggable object.
const MixingTool* mixing_tool(std::string_view object_name);

// Steps 1 to 5 above, for a held tool.
void run_mixing_effects(const MixingTool& tool, Drag& drag);

}  // namespace game
