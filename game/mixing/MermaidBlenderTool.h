// The mermaid batter scene's mixing tool, the blender "Blender1" (see game/drag/MixingTools.h):
// held in 0.27 .. 1.99 x -1.07 .. 0.16, it shows its running look while held and its still look
// when let go. The first time it mixes, the progress bar comes and the four loose ingredients in
// the bowl (BowlCol1's BowlItems 0 to 3) give way to the batter. Its first-time flag is Mixing2's
// CheckAni.
#pragma once

namespace game {

// Adds "Blender1" to the mixing tools; called by register_components().
void add_mermaid_blender_tool();

}  // namespace game
