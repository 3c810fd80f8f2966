// The soft-serve machine's handle: the child holds a finger down (anywhere on the screen, not
// only on the handle) and the machine runs; letting go stops it where it is. Each held frame
// raises the fill level A by 0.01 and the mask Mask follows it (local y = A), uncovering the ice
// cream in the cup. The rate is per frame, not per second: from 0 the cup is full on the 259th
// held frame (the mask's last level is the 258th, about 2.58).
//
//   held      handle down (Handlesp[0]), lamp lit (alpha 1), the chosen colour's flow
//             Allpart[ColorVal] on, the machine's hum on, the level rising
//   not held  handle up (Handlesp[1]), lamp dimmed (alpha 0.7), flow stopped, hum paused
//   full      this component goes (nothing more happens on presses), the flow and the hum stop,
//             praise and a burst, the next button slides in to x = 2.47; the lamp stays lit
//
// Everything named is scene data and is not checked; a colour without an emitter in Allpart is
// an engine error on every frame, logged by the boundary.
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/List.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Component.h"

namespace game {

class HandleDown : public engine::Component {
 public:
  ENGINE_COMPONENT(HandleDown)

  // The machine's lamp (a sprite).
  engine::Ref<engine::Object> Light;
  // The handle's own look: 0 pulled down, 1 up.
  engine::List<engine::SpriteRef> Handlesp;
  // The sprite mask whose local y is the fill level.
  engine::Ref<engine::Object> Mask;
  // The fill level, in Mask's local units; starts at its scene value.
  float A = 0.0f;
  // The flow from the nozzle, per colour.
  engine::List<engine::Ref<engine::ParticleEmitter>> Allpart;
  // Slides into view when the cup is full.
  engine::Ref<engine::Object> NextBtn;
  // The machine's running hum.
  engine::Ref<engine::AudioSource> MachineSound;

  // One frame of the machine (table above).
  void on_step(float dt_sec) override;

  static void describe(engine::TypeBuilder<HandleDown>& t);

 private:
  void idle();
  void run();
  void finish();
  // The flow of the chosen colour.
  engine::ParticleEmitter& flow();
};

}  // namespace game
