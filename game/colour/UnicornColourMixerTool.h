// The unicorn colour scene's mixing tool, the hand mixer "MixerColorUnicorn" (see
// game/drag/MixingTools.h): held in -1.35 .. 1.12 x -0.39 .. 1.81, it shows MixerSp[0] while held
// and MixerSp[1] when let go. The first time it mixes, the colour layer "Layer" and the drop
// "Drop" give way to the colour mixing. Its first-time flag is UnicornColor's CheckAni.
#pragma once

namespace game {

// Adds "MixerColorUnicorn" to the mixing tools; called by register_components().
void add_unicorn_colour_mixer_tool();

}  // namespace game
