#include "game/mixing/UnicornCol.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/common/SceneLookup.h"
#include "game/mixing/IngredientSteps.h"
#include "game/mixing/UnicornMixing.h"

namespace game {
namespace {

using engine::Ease;
using engine::Object;
using engine::Vec3;

// How long a pour runs, seconds.
constexpr float kPourSec = 3.0f;

void fade_in(Object& layer) {
  engine::tween::fade(layer.require<engine::SpriteRenderer>(), 1.0f, kPourSec);
}

}  // namespace

void unicorn_bowl_punch(engine::Object& bowl) {
  engine::tween::punch_rotation(bowl, {20, 20, 0}, 0.5f, 1, 0.5f).ease(Ease::OutBack);
  engine::tween::punch_scale(bowl, {0.2f, 0.2f, 0}, 0.5f, 1, 0.5f).ease(Ease::OutBack);
}

void UnicornCol::on_trigger_enter(engine::Object& other) {
  start(Ingredient(engine::Ref<Object>(&other)), "Ingredient");
}

engine::Sequence UnicornCol::Ingredient(engine::Ref<engine::Object> item) {
  engine::Runtime& rt = runtime();
  Object& bowl = object();
  const std::string name = item->name();

  if (name == "Milk") {
    // 1. Taken and tipped over the bowl.
    take(*item, IdleAnimation::Remove);
    pour_jump(*item, {0.85f, 1.55f, 0}, 67.56f);
    co_await engine::wait(0.5f);
    // 2. Pouring; the milk shows in the bowl.
    pour(*item);
    fade_in(*BowlInItems[0]);
    co_await engine::wait(kPourSec);
    // 3. A happy sound, the empty goes, the bowl wobbles, the powder hops in.
    play_random_reaction(*Sounds);
    send_off(*item);
    unicorn_bowl_punch(bowl);
    jump_in(*Items[1], {2.4f, -1.25f, 0});
  } else if (name == "BakingPowder") {
    // 1. Taken and tipped over the bowl.
    take(*item, IdleAnimation::Remove);
    pour_jump(*item, {0.85f, 1.55f, 0}, 97.43f);
    co_await engine::wait(0.5f);
    // 2. Pouring: the powder vanishes into the milk.
    pour(*item);
    co_await engine::wait(kPourSec);
    // 3. A happy sound, the empty goes, the bowl wobbles, the butter hops in.
    play_random_reaction(*Sounds);
    send_off(*item);
    unicorn_bowl_punch(bowl);
    jump_in(*Items[2], {1.95f, -2.05f, 0});
  } else if (name == "Butter") {
    // 1. Taken and dropped in, growing as it comes closer.
    take(*item, IdleAnimation::Off);
    pour_jump(*item, {0.25f, 1.55f, 0}, 120.0f);
    engine::tween::scale(*item, {1.3f, 1.3f}, 2.0f).ease(Ease::Linear);
    co_await engine::wait(1.5f);
    // 2. Plop: the butter is in the bowl, and the eggs come.
    play_random_reaction(*Sounds);
    play_sound_on(rt, "click_6");
    item->set_active(false);
    BowlInItems[1]->set_active(true);
    jump_in(*Items[3], {-7.89f, 0.08f, 0});
    unicorn_bowl_punch(bowl);
  } else if (name == "egg0" || name == "egg1") {
    // 1. Taken (the crack animation waits) and held over the bowl.
    take(*item, IdleAnimation::Keep);
    const Vec3 over_bowl = name == "egg0" ? Vec3{6.01f, 0.81f, 0} : Vec3{7.8f, 0.81f, 0};
    engine::tween::move(*item, over_bowl, 1.0f).local().ease(Ease::InOutBack);
    co_await engine::wait(1.0f);
    // 2. Crack: the animation's last event is StopAni.StopEggUnicorn.
    play_sound_on(rt, "Egg drop");
    item->require<engine::Animator>().set_enabled(true);
  } else if (name == "Sugar") {
    // 1. Taken and tipped over the bowl.
    take(*item, IdleAnimation::Off);
    pour_jump(*item, {0.6f, 1.06f, 0}, 53.35f);
    co_await engine::wait(0.5f);
    // 2. Pouring; the sugar shows and the mask uncovers it.
    pour(*item);
    fade_in(*BowlInItems[4]);
    engine::tween::move_x(rt.require("Mask"), -1.81f, kPourSec).local().ease(Ease::Linear);
    co_await engine::wait(kPourSec);
    // 3. A happy sound, the empty goes, the vanilla hops in, the bowl wobbles.
    play_random_reaction(*Sounds);
    send_off(*item);
    jump_in(*Items[5], {2.4f, -1.6f, 0});
    unicorn_bowl_punch(bowl);
  } else if (name == "Vanila") {
    // 1. Taken and held up over the bowl.
    take(*item, IdleAnimation::Off);
    pour_jump(*item, {0.8f, 0.9f, 0}, 1.13f);
    co_await engine::wait(0.5f);
    // 2. Drops fall; the vanilla layer grows.
    engine::tween::scale(*BowlInItems[5], {1, 1}, kPourSec).ease(Ease::Linear);
    item->child(0).require<engine::SpriteRenderer>().set_enabled(false);
    Object& drops = item->child(1);
    drops.require<engine::AudioSource>().play();
    drops.require<engine::ParticleEmitter>().play();
    co_await engine::wait(kPourSec);
    // 3. Everything is in: the recipe goes and the mixer hops in.
    UnicornMixing& controller = scene_component<UnicornMixing>(rt);
    controller.RecipeBtn->set_active(false);
    controller.RecipeObj->set_active(false);
    play_random_reaction(*Sounds);
    drops.require<engine::AudioSource>().stop();
    unicorn_bowl_punch(bowl);
    send_off(*item);
    jump_in(*Items[6], {2.07f, -1.02f, 0});
  }
}

void UnicornCol::describe(engine::TypeBuilder<UnicornCol>& t) {
  t.field("BowlInItems", &UnicornCol::BowlInItems);
  t.field("Items", &UnicornCol::Items);
  t.field("Sounds", &UnicornCol::Sounds);
  t.field("A", &UnicornCol::A);
  t.field("B", &UnicornCol::B);
}

}  // namespace game
