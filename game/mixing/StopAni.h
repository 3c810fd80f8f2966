// Handlers that animation events call when an animation ends: the crack of an egg (StopEgg,
// StopEggUnicorn), the batter mixing (StopMixing, StopMixingunicorn) and the colour blending
// (StopColor, StopMixingunicorn1). Each tidies up the animated tools, rewards the player with a
// sound, particles and a bowl bounce and, at the end of the mixing, slides the next button in;
// the unicorn ends also centre the bowl and close the camera in (CamPST).
//
// The egg handlers sit on each egg (they read the egg's own name); StopMixing on the batter
// animation "Mix", StopMixingunicorn on "MixingAni"; StopColor and StopMixingunicorn1 on each
// colour's mixing animation. The objects they find by name ("LoadingBar", "ParticleSystem11" or
// "ParticleSystem111", the tool, "Mix" / "MixingAni", "Bowl" / "bowl", "Sugar", the eggs) and the
// scene's components are scene data; a missing one is an engine error.
#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

namespace game {

class StopAni : public engine::Component {
 public:
  ENGINE_COMPONENT(StopAni)

  // The scene's next button, slid into view when the mixing is done.
  engine::Ref<engine::Object> NextBtn;
  engine::Ref<engine::Camera> Cam;

  // An egg has cracked: its yolk shows in the bowl and the egg goes; after both eggs the next
  // ingredient wakes (plain and scoop) or the water bottle comes in (mermaid). Which scene it is
  // comes from GameManager.EggMermaid.
  void StopEgg();
  // The batter is mixed: bar, tool and sparkles go, the batter stops, the bowl bounces, the next
  // button arrives at x = 1.8.
  void StopMixing();
  // The mermaid batter is mixed (on its batter animation "Mix"): bar, sparkles and "Blender1"
  // go, the batter stops, the bowl bounces, the next button arrives at x = 1.86.
  void StopMixing1();
  // The colour is blended in (the colour scene of ColorMixing; on the colour's mixing animation;
  // written with that stage, in game/colour/StopColor.cpp):
  // bar and sparkles go, the next button arrives at x = 1.8, a happy sound from ColorCol's set,
  // the colour's animation stops where it is, the bowl bounces and the "Blender" goes, its
  // mixing particles and hum stopped first wherever the scene keeps them.
  void StopColor();

  // The unicorn batter scene's egg has cracked: its yolk shows, the egg goes and the bowl
  // wobbles; after both eggs, whichever came last, the "Sugar" hops in to (2.26, -1.82).
  void StopEggUnicorn();
  // The unicorn batter is mixed: bar, sparkles and "Mixer-1" go, "MixingAni" stops where it is,
  // the next button arrives at x = 2.089, the bowl bounces (0.3) and centres, the camera closes
  // in (CamPST).
  void StopMixingunicorn();
  // The unicorn colour is mixed in: the same end, with the praise voice, for the colour's
  // animation (UnicornColor.AllAni[ColorVal]) and "MixerColorUnicorn".
  void StopMixingunicorn1();
  // 0.5 s on, the camera glides down to y = -0.7 (1 s, after 0.5 s) and closes in by four steps
  // of 0.065 zoom, one a frame.
  engine::Sequence CamPST();

  static void describe(engine::TypeBuilder<StopAni>& t);

 private:
  // What both unicorn ends share after their own first steps.
  void unicorn_mixing_done(std::string_view mixer, engine::Object& mixing);
  void egg_done_plain();
  void egg_done_mermaid();
};

}  // namespace game
