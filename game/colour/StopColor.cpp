// StopAni's handler for the colour scene of ColorMixing, kept with the stage it serves (the
// batter handlers are game/mixing/StopAni.cpp).
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/colour/ColorCol.h"
#include "game/common/SceneLookup.h"
#include "game/common/StageSteps.h"
#include "game/drag/Drag.h"
#include "game/mixing/IngredientSteps.h"
#include "game/mixing/StopAni.h"

namespace game {

void StopAni::StopColor() {
  engine::Runtime& rt = runtime();
  // 1. The progress bar has done its job.
  destroy_named(rt, "LoadingBar");
  // 2. On to the next scene.
  engine::tween::move_x(*NextBtn, 1.8f, 1.0f).ease(engine::Ease::OutBack);
  // 3. A happy sound.
  play_random_reaction(*scene_component<ColorCol>(rt).Sounds);
  // 4. The sparkle over the bowl goes.
  destroy_named(rt, "ParticleSystem11");
  // 5. The colour stops where it is.
  engine::Object& blender = rt.require("Blender");
  Drag& drag = blender.require<Drag>();
  drag.mix3->require<engine::Animator>().set_enabled(false);
  // 6. The bowl bounces.
  bowl_bounce(rt.require("Bowl"), 0.2f);
  // 7. The blender goes. It is still held, so no release will pause its hum: the particles and
  //    the sound stop here, as the scene may keep them outside the blender.
  if (engine::ParticleEmitter* part = drag.Part.get()) {
    part->stop();
    if (auto* hum = part->object().get<engine::AudioSource>()) hum->stop();
  }
  blender.destroy();
}

}  // namespace game
