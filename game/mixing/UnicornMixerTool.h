// The unicorn batter scene's mixing tool, the hand mixer "Mixer-1" (see game/drag/MixingTools.h):
// held in -1.35 .. 1.12 x -0.39 .. 1.81, it shows MixerSp[1] while held and MixerSp[0] when let
// go. The first time it mixes, the six loose ingredients in the bowl (UnicornCol's BowlInItems 0
// to 5) give way to the batter. Its first-time flag is UnicornMixing's CheckAni.
#pragma once

namespace game {

// Adds "Mixer-1" to the mixing tools; called by register_components().
void add_unicorn_mixer_tool();

}  // namespace game
