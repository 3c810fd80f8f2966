// The plain and scoop batter scene's mixing tool, the hand mixer "Mixer" (see
// game/drag/MixingTools.h): held in -0.26 .. 1.31 x -1.40 .. -0.51, it leans to 34.89 degrees
// and shows MixerSp[0] while held, and goes back to 27.66 degrees and MixerSp[1] when let go.
// The first time it mixes, the six loose ingredients in the bowl (BowlCol's BowlItems 0 to 5)
// give way to the batter. Its first-time flag is Mixing1's CheckAni.
#pragma once

namespace game {

// Adds "Mixer" to the mixing tools; called by register_components().
void add_mixer_tool();

}  // namespace game
