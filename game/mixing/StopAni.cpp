#include "game/mixing/StopAni.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/colour/UnicornColor.h"
#include "game/common/SceneLookup.h"
#include "game/common/StageSteps.h"
#include "game/drag/Drag.h"
#include "game/mixing/BowlCol.h"
#include "game/mixing/BowlCol1.h"
#include "game/mixing/Mixing1.h"
#include "game/mixing/Mixing2.h"
#include "game/mixing/UnicornCol.h"
#include "game/state/GameManager.h"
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
  if (GameManager::Instance().EggMermaid) {
    egg_done_mermaid();
  } else {
    egg_done_plain();
  }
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

void StopAni::egg_done_mermaid() {
  engine::Runtime& rt = runtime();
  Mixing2& controller = scene_component<Mixing2>(rt);
  BowlCol1& bowl = scene_component<BowlCol1>(rt);
  // 1, 2. The yolk; 3. both in: the water bottle comes.
  if (egg_in(rt, object().name(), controller.A, controller.B, bowl.BowlItems, 1, bowl.Sounds)) {
    engine::tween::move_x(rt.require("Water"), -2.39f, 1.0f).ease(engine::Ease::InBack);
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

void StopAni::StopMixing1() {
  engine::Runtime& rt = runtime();
  // 1. The progress bar has done its job.
  destroy_named(rt, "LoadingBar");
  // 2. On to the next scene.
  engine::tween::move_x(*NextBtn, 1.86f, 1.0f).ease(engine::Ease::OutBack);
  // 3. A happy sound.
  play_random_reaction(*scene_component<BowlCol1>(rt).Sounds);
  // 4. The sparkle over the bowl and 5. the blender go; its whirr and splashes go with it.
  destroy_named(rt, "ParticleSystem111");
  destroy_named(rt, "Blender1");
  // 6. The batter stops where it is.
  rt.require("Mix").require<engine::Animator>().set_enabled(false);
  // 7. The bowl bounces.
  bowl_bounce(rt.require("Bowl"), 0.2f);
}

void StopAni::StopEggUnicorn() {
  engine::Runtime& rt = runtime();
  UnicornCol& bowl = scene_component<UnicornCol>(rt);
  const std::string& name = object().name();
  // 1, 2. This egg's yolk, a happy sound, the egg gone, the bowl wobbling.
  if (name == "egg0" || name == "egg1") {
    const bool first = name == "egg0";
    (first ? bowl.A : bowl.B) = true;
    bowl.BowlInItems[first ? 2 : 3]->set_active(true);
    play_random_reaction(*bowl.Sounds);
    destroy_named(rt, name);
    unicorn_bowl_punch(rt.require("bowl"));
  }
  // 3. Both in, whichever came last: the sugar hops in.
  if (bowl.A && bowl.B) {
    engine::tween::jump(rt.require("Sugar"), {2.26f, -1.82f, 0}, 1.0f, 1, 1.0f)
        .ease(engine::Ease::InOutBack);
  }
}

void StopAni::StopMixingunicorn() {
  engine::Runtime& rt = runtime();
  // 1. The progress bar has done its job; 2. on to the next scene.
  destroy_named(rt, "LoadingBar");
  engine::tween::move_x(*NextBtn, 2.089f, 1.0f).ease(engine::Ease::OutBack);
  // 3. A happy sound and 4. a burst of particles.
  play_random_reaction(*scene_component<UnicornCol>(rt).Sounds);
  tezlo_namespace::tezlo::particles_1();
  unicorn_mixing_done("Mixer-1", rt.require("MixingAni"));
}

void StopAni::StopMixingunicorn1() {
  engine::Runtime& rt = runtime();
  // 1. The progress bar has done its job; 2. on to the next scene.
  destroy_named(rt, "LoadingBar");
  engine::tween::move_x(*NextBtn, 2.089f, 1.0f).ease(engine::Ease::OutBack);
  // 3. Praise and 4. a burst of particles.
  tezlo_namespace::tezlo::amazing();
  tezlo_namespace::tezlo::particles_1();
  const int colour = GameManager::Instance().ColorVal;
  unicorn_mixing_done("MixerColorUnicorn", *scene_component<UnicornColor>(rt).AllAni[colour]);
}

void StopAni::unicorn_mixing_done(std::string_view mixer, engine::Object& mixing) {
  engine::Runtime& rt = runtime();
  // The sparkle over the bowl and the mixer go (its hum and particles with it).
  destroy_named(rt, "ParticleSystem111");
  destroy_named(rt, mixer);
  // The mixing stops where it is.
  mixing.require<engine::Animator>().set_enabled(false);
  // The bowl bounces and comes to the middle; the camera closes in.
  engine::Object& bowl = rt.require("bowl");
  bowl_bounce(bowl, 0.3f);
  engine::tween::move_x(bowl, 0.0f, 1.0f).ease(engine::Ease::InBack);
  start(CamPST(), "CamPST");
}

engine::Sequence StopAni::CamPST() {
  // 1. A moment for the bounce.
  co_await engine::wait(0.5f);
  // 2. The glide down, half a second later.
  engine::tween::move_y(Cam->object(), -0.7f, 1.0f).ease(engine::Ease::Linear).delay(0.5f);
  // 3. Closing in, in four little steps.
  for (int i = 0; i < 4; ++i) {
    co_await engine::wait(0.01f);
    Cam->zoom += 0.065f;
  }
}

void StopAni::describe(engine::TypeBuilder<StopAni>& t) {
  t.field("NextBtn", &StopAni::NextBtn);
  t.field("Cam", &StopAni::Cam);
  t.op("StopEgg", &StopAni::StopEgg);
  t.op("StopMixing", &StopAni::StopMixing);
  t.op("StopMixing1", &StopAni::StopMixing1);
  t.op("StopColor", &StopAni::StopColor);
  t.op("StopEggUnicorn", &StopAni::StopEggUnicorn);
  t.op("StopMixingunicorn", &StopAni::StopMixingunicorn);
  t.op("StopMixingunicorn1", &StopAni::StopMixingunicorn1);
  t.op("CamPST", &StopAni::CamPST);
}

}  // namespace game
