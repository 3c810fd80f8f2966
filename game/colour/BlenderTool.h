// The colour scene's mixing tool, the stick blender "Blender" (see game/drag/MixingTools.h):
// held in -0.28 .. 1.73 x -1.07 .. -0.47, it stands up straight (0 degrees) and runs its moving
// child 0 while held, and leans back to -53.28 degrees showing its still child 1 when let go.
// Its hum fades in. The first time it blends, the progress bar comes on and the plain batter
// "Mix" and the colour drop "Drop" fade out over 1 s under the colour. Its first-time flag is
// ColorMixing's CheckAni.
#pragma once

namespace game {

// Adds "Blender" to the mixing tools; called by register_components().
void add_blender_tool();

}  // namespace game
