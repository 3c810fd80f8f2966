#include "game/mixing/StopAni.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/common/SceneLookup.h"
#include "game/common/StageSteps.h"
#include "game/drag/Drag.h"
#include "game/mixing/BowlCol.h"
#include "game/mixing/Mixing1.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

using ObjectList = engine::List<engine::Ref<engine::Object>>;

void show_sprite(engine::Ref<engine::Object>& object) {
  object->require<engine::SpriteRenderer>().set_enabled(true);
}

// The first two steps of either egg set-up, for the egg named `name`: its flag (a for "egg0",
// b for "egg1"), its yolk (layers[first_yolk] or the one after), a happy sound, the egg gone.
// Another name does nothing. True once both eggs are in.
bool egg_in(engine::Runtime& rt, const std::string& name, bool& a, bool& b, ObjectList& layers,
            int first_yolk, engine::Ref<engine::Object>& sounds) {
  // 1. The first egg's yolk.
  if (name == "egg0") {
    a = true;
    show_sprite(layers[first_yolk]);
    play_random_reaction(*sounds);
    destroy_named(rt, "egg0");
  }
  // 2. The second egg's yolk.
  if (name == "egg1") {
    b = true;
    show_sprite(layers[first_yolk + 1]);
    play_random_reaction(*sounds);
    destroy_named(rt, "egg1");
  }
  return a && b;
}

}  // namespace

void StopAni::StopEgg() {
  // The mermaid batter scene's egg set-up comes with that scene; until then every egg is the
  // plain set-up's.
  egg_done_plain();
}

void StopAni::egg_done_plain() {
  engine::Runtime& rt = runtime();
  Mixing1& controller = scene_component<Mixing1>(rt);
  BowlCol& bowl = scene_component<BowlCol>(rt);
  // 1, 2. The yolk; 3. both in, whichever came last: the sugar wakes.
  if (egg_in(rt, object().name(), controller.A, controller.B, bowl.BowlItems, 3, bowl.Sounds)) {
    bowl.Allitems[4]->require<engine::BoxCollider>().set_enabled(true);
    bowl.Allitems[4]->require<engine::Animator>().set_enabled(true);
  }
}

void StopAni::StopMixing() {
  engine::Runtime& rt = runtime();
  // 1. The progress bar has done its job.
  destroy_named(rt, "LoadingBar");
  // 2. A happy sound and 3. a burst of particles.
  play_random_reaction(*scene_component<BowlCol>(rt).Sounds);
  tezlo_namespace::tezlo::particles_1();
  // 4. The mixer's own particles and sound stop (the ingredients carry drags too, without any).
  Drag& drag = rt.require("Mixer").require<Drag>();
  drag.Part->stop();
  drag.Part->object().require<engine::AudioSource>().stop();
  // 5. The sparkle over the bowl and 6. the mixer go.
  destroy_named(rt, "ParticleSystem11");
  destroy_named(rt, "Mixer");
  // 7. The batter stops where it is.
  rt.require("Mix").require<engine::Animator>().set_enabled(false);
  // 8. The bowl bounces.
  bowl_bounce(rt.require("Bowl"), 0.2f);
  // 9. On to the next scene.
  engine::tween::move_x(*NextBtn, 1.8f, 1.0f).ease(engine::Ease::OutBack);
}

void StopAni::describe(engine::TypeBuilder<StopAni>& t) {
  t.field("NextBtn", &StopAni::NextBtn);
  t.field("Cam", &StopAni::Cam);
  t.op("StopEgg", &StopAni::StopEgg);
  t.op("StopMixing", &StopAni::StopMixing);
  t.op("StopColor", &StopAni::StopColor);
}

}  // namespace game
