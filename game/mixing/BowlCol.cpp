#include "game/mixing/BowlCol.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/common/CameraCloseIn.h"
#include "game/common/SceneLookup.h"
#include "game/mixing/Mixing1.h"

namespace game {
namespace {

using engine::Ease;
using engine::Object;
using engine::Vec3;

// The pouring spot above the bowl, world units.
constexpr Vec3 kPourPoint{1.8f, 0.0f, 0.0f};
// The camera closing in on the bowl once everything is in.
constexpr CloseIn kCloseIn{.glide_to_y = -0.99f,
                           .glide_sec = 0.3f,
                           .glide_delay_sec = 0.2f,
                           .zoom_steps = 5,
                           .zoom_step = 0.065f,
                           .zoom_step_sec = 0.03f};

}  // namespace

void BowlCol::on_trigger_enter(engine::Object& other) {
  start(Ingredient(engine::Ref<Object>(&other)), "Ingredient");
}

engine::Sequence BowlCol::Ingredient(engine::Ref<engine::Object> item) {
  engine::Runtime& rt = runtime();
  Object& bowl = object();
  const std::string name = item->name();
  auto bowl_punch = [&bowl] {
    engine::tween::punch_scale(bowl, {0.1f, 0.1f, 0}, 0.5f, 1, 0.5f).ease(Ease::InBack);
  };

  if (name == "BakingPowder" || name == "Milk") {
    const int layer = name == "BakingPowder" ? 0 : 1;
    // 1. Taken and tipped over the bowl.
    take(*item, IdleAnimation::Off);
    pour_jump(*item, kPourPoint, 110.32f);
    co_await engine::wait(0.5f);
    // 2. Pouring; the layer grows.
    pour(*item);
    engine::tween::scale(*BowlItems[layer], {1, 1}, 3.0f).ease(Ease::Linear);
    co_await engine::wait(3.0f);
    // 3. A happy sound, the empty goes, the bowl bounces, the next ingredient wakes.
    play_random_reaction(*Sounds);
    send_off(*item);
    bowl_punch();
    unlock(*Allitems[layer + 1]);
  } else if (name == "Butter") {
    // 1. Taken and dropped in, growing as it comes closer.
    take(*item, IdleAnimation::Off);
    pour_jump(*item, {1.03f, -0.14f, 0}, 88.14f);
    engine::tween::scale(*item, {1.3f, 1.3f}, 2.0f).ease(Ease::Linear);
    co_await engine::wait(1.5f);
    // 2. Plop: the butter is in the bowl.
    play_random_reaction(*Sounds);
    play_sound_on(rt, "click_6");
    item->set_active(false);
    BowlItems[2]->set_active(true);
    // 3. The eggs, the sugar and the vanilla come to the shelf, one after another.
    for (int i = 3; i <= 5; ++i) {
      co_await engine::wait(0.5f);
      const engine::Vec2 to = PST[i];
      engine::tween::move(*Allitems[i], {to.x, to.y, 0}, 1.0f).ease(Ease::OutBack);
    }
  } else if (name == "egg0" || name == "egg1") {
    // 1. Taken (the crack animation waits) and held over the bowl.
    take(*item, IdleAnimation::Keep);
    const Vec3 over_bowl = name == "egg0" ? Vec3{-4.37f, -0.14f, 0} : Vec3{-3.21f, -0.14f, 0};
    engine::tween::move(*item, over_bowl, 1.0f).local().ease(Ease::InOutBack);
    engine::tween::scale(*item, {1, 1}, 0.5f).ease(Ease::Linear);
    co_await engine::wait(1.0f);
    // 2. Crack: the animation's last event is StopAni.StopEgg.
    play_sound_on(rt, "Egg drop");
    item->require<engine::Animator>().set_enabled(true);
  } else if (name == "Sugar") {
    // 1. Taken and tipped over the bowl.
    take(*item, IdleAnimation::Off);
    pour_jump(*item, kPourPoint, 100.0f);
    co_await engine::wait(0.5f);
    // 2. Pouring; the mask uncovers the sugar in the bowl.
    pour(*item);
    engine::tween::move_x(rt.require("Mask"), -1.81f, 3.0f).local().ease(Ease::Linear);
    co_await engine::wait(3.0f);
    // 3. A happy sound, the empty goes, the bowl bounces, the vanilla wakes.
    play_random_reaction(*Sounds);
    send_off(*item);
    bowl_punch();
    unlock(*Allitems[5]);
  } else if (name == "Vanila") {
    // 1. Taken and held up over the bowl.
    take(*item, IdleAnimation::Off);
    pour_jump(*item, kPourPoint, 1.13f);
    co_await engine::wait(0.5f);
    // 2. Drops fall; the vanilla layer grows.
    engine::tween::scale(*BowlItems[5], {1, 1}, 3.0f).ease(Ease::Linear);
    item->child(0).require<engine::SpriteRenderer>().set_enabled(false);
    Object& drops = item->child(1);
    drops.require<engine::AudioSource>().play();
    drops.require<engine::ParticleEmitter>().play();
    co_await engine::wait(3.0f);
    // 3. Everything is in: the recipe goes, the bowl moves to the middle and the mixer jumps
    //    in.
    Mixing1& controller = scene_component<Mixing1>(rt);
    controller.RecipeBoj->set_active(false);
    controller.RecipeBtn->set_active(false);
    play_random_reaction(*Sounds);
    item->child(1).require<engine::AudioSource>().stop();
    send_off(*item);
    bowl_punch();
    engine::tween::move_x(bowl, 0.0f, 1.0f).ease(Ease::OutBack);
    jump_in(*Allitems[6], {0.93f, 0.89f, 0});
    // 4. And closes in.
    start(close_in(Cam, kCloseIn), "CamPst");
  }
}

void BowlCol::describe(engine::TypeBuilder<BowlCol>& t) {
  t.field("Allitems", &BowlCol::Allitems);
  t.field("BowlItems", &BowlCol::BowlItems);
  t.field("PST", &BowlCol::PST);
  t.field("Cam", &BowlCol::Cam);
  t.field("Sounds", &BowlCol::Sounds);
}

}  // namespace game
