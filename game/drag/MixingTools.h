// Mixing tools: draggable objects that mix while they are held (a mixer, a blender). Drag looks a
// tool up by its object's name at every press; a plain draggable object has no tool.
//
// drag/ knows no stage: each stage that owns a tool describes it once, in its own folder, and
// adds it with add_mixing_tool() from game::register_components() (the plain batter's "Mixer" is
// game/mixing/MixerTool.cpp, the colour scene's "Blender" game/colour/BlenderTool.cpp). A tool
// reaches its scene's controller and bowl with the stage's own types.
//
// Mixing effects, on every held frame, in order:
//   1. tools with bar_every_frame show the progress bar `Bar` and run its animator (the others
//      do that in their first-time set-up, if at all);
//   2. the mixing sound (the audio source on `Part`'s object) plays if it is not playing; with
//      sound_fades_in its volume first fades to 1 over 0.5 s;
//   3. the particles `Part` play if they are not playing;
//   4. the first time in the scene (the tool's first_time flag, its scene controller's CheckAni,
//      is false): the tool's set-up, then mix3's animator on and its sprite fading in over 1 s,
//      and the flag set;
//   5. a new 1 s fade of mix3's sprite to alpha 1, mix3's animator and the bar's animator on.
// So the batter (or colour) and the bar advance only while the tool is held: the progress is the
// time held.
//
// Everything a tool needs is scene data and is not checked: a missing piece is an engine error
// (logged by the boundary) and the frame goes on.
#pragma once

#include <string>
#include <string_view>

namespace game {

class Drag;

struct MixingTool {
  // The name of the tool's object.
  std::string name;
  // Where the tool's position may go while held, world units (the object, not the finger).
  float x_min, x_max, y_min, y_max;
  // Step 1 above: the bar is switched on every held frame.
  bool bar_every_frame;
  // Step 2 above: the sound fades in before it plays.
  bool sound_fades_in;
  // The scene's first-time flag (step 4).
  bool& (*first_time)(Drag& drag);
  // The first-time set-up, before mix3 is started (step 4).
  void (*set_up)(Drag& drag);
  // The tool's own press and release, after Drag's own steps.
  void (*press)(Drag& drag);
  void (*release)(Drag& drag);
};

// Adds a tool, or replaces the one of the same name.
void add_mixing_tool(const MixingTool& tool);
// The tool of that object name, or null for a plain draggable object.
const MixingTool* mixing_tool(std::string_view object_name);

// Steps 1 to 5 above, for a held tool.
void run_mixing_effects(const MixingTool& tool, Drag& drag);

// Small steps that tools share, on the held object and Drag's fields.
namespace tool_steps {
// Turns the tool to z degrees over 0.5 s, the shortest way round.
void tilt(Drag& drag, float z_deg);
// Shows MixerSp[index] on the tool.
void show_look(Drag& drag, int index);
// The progress bar on, and its animator.
void show_bar(Drag& drag);
// What a release does to the mixing: sound paused, particles stopped, mix3 and the bar held.
void pause_mixing(Drag& drag);
// A blender shows its running child 0 while held and its still child 1 otherwise.
void blender_running(Drag& drag, bool running);
}  // namespace tool_steps

}  // namespace game
