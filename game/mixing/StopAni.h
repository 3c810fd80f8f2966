// Handlers that animation events call when an animation ends: the crack of an egg (StopEgg), the
// batter mixing (StopMixing) and the colour blending (StopColor). Each tidies up the animated
// tools, rewards the player with a sound, particles and a bowl bounce and, at the end of the
// mixing, slides the next button in.
//
// StopEgg sits on each egg (it reads the egg's own name); StopMixing on the batter animation
// "Mix"; StopColor on each colour's mixing animation. The objects they find by name
// ("LoadingBar", "ParticleSystem11", "Mixer", "Blender", "Mix", "Bowl", the eggs) and the
// scene's components are scene data; a missing one is an engine error.
#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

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
  // The colour is blended in (the colour scene of ColorMixing; on the colour's mixing animation):
  // bar and sparkles go, the next button arrives at x = 1.8, a happy sound from ColorCol's set,
  // the colour's animation stops where it is, the bowl bounces and the "Blender" goes, its
  // mixing particles and hum stopped first wherever the scene keeps them.
  void StopColor();

  static void describe(engine::TypeBuilder<StopAni>& t);

 private:
  void egg_done_plain();
  void egg_done_mermaid();
};

}  // namespace game
