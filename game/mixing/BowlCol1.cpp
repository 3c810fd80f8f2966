#include "game/mixing/BowlCol1.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/PressButton.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/common/SceneLookup.h"
#include "game/drag/Drag.h"
#include "game/mermaid/ConeMaking.h"
#include "game/mixing/IngredientSteps.h"
#include "game/mixing/Mixing2.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

using engine::Ease;
using engine::Object;
using engine::Vec3;

// Where the ingredients tip over the bowl, world units, and how far, degrees.
constexpr Vec3 kButterDrop{1.03f, 1.34f, 0.0f};
constexpr float kButterTiltDeg = 88.14f;
constexpr Vec3 kWaterPour{-1.81f, 1.37f, 0.0f};
constexpr float kWaterTiltDeg = -60.0f;
// Where the eggs crack, local to their parent.
constexpr Vec3 kEgg0Over{-0.08f, 1.01f, 0.0f};
constexpr Vec3 kEgg1Over{1.1f, 1.01f, 0.0f};
// The camera once the water is in: world y and five little steps closer.
constexpr float kCamDownY = -0.99f;
constexpr float kZoomStep = 0.065f;
constexpr int kZoomSteps = 5;
constexpr float kZoomStepSec = 0.05f;
// Where the blender hops to, world units.
constexpr Vec3 kBlenderAt{0.7f, 0.1f, 0.0f};

// The two pours into the cone machine: where the bowl tips (local to its parent, which is the
// scene root), how far, and how far "mask" has slid over the batter when each is done.
constexpr Vec3 kFirstPourAt{-0.37f, 1.7f, 0.0f};
constexpr float kFirstPourTiltDeg = -47.03f;
constexpr float kFirstPourMaskX = 1.01f;
constexpr Vec3 kSecondPourAt{-2.16f, 2.18f, 0.0f};
constexpr float kSecondPourTiltDeg = -101.64f;
constexpr float kSecondPourScale = 0.72686f;
constexpr float kSecondPourMaskX = 3.01f;
// Where the bowl waits between the pours (world), and where it goes when empty (world x).
constexpr Vec3 kBowlWaitsAt{1.44f, 2.43f, 0.0f};
constexpr float kBowlGoneX = -5.0f;
// The bowl's pouring stream is its child 2.
constexpr int kBowlStream = 2;
// Seconds: the tip over, the pour, the batter's fade-in delay.
constexpr float kTipSec = 1.0f;
constexpr float kPourSec = 3.0f;
constexpr float kBatterDelaySec = 0.5f;

void tip_bowl(Object& bowl, Vec3 at, float tilt_deg) {
  engine::tween::move(bowl, at, kTipSec).local().ease(Ease::InOutBack);
  engine::tween::rotate(bowl, {0, 0, tilt_deg}, kTipSec).ease(Ease::InOutBack);
}

void stop_stream(Object& bowl) {
  bowl.child(kBowlStream).require<engine::AudioSource>().stop();
}

// The batter filling one half of the machine: the sprite on child 0 of that half.
void fill_half(Object& machine, int half) {
  engine::tween::fade(machine.child(half).child(0).require<engine::SpriteRenderer>(), 1.0f,
                      kPourSec)
      .delay(kBatterDelaySec);
}

}  // namespace

void BowlCol1::on_trigger_enter(engine::Object& other) {
  const std::string& name = other.name();
  if (name == "Water" || name == "Butter" || name == "egg0" || name == "egg1") {
    start(Ingredient(engine::Ref<Object>(&other)), "Ingredient");
  } else if (name == "machineee") {
    start(MachinePour(engine::Ref<Object>(&other)), "MachinePour");
  }
}

engine::Sequence BowlCol1::Ingredient(engine::Ref<engine::Object> item) {
  engine::Runtime& rt = runtime();
  Object& bowl = object();
  const std::string name = item->name();
  auto bowl_punch = [&bowl] {
    engine::tween::punch_scale(bowl, {0.1f, 0.1f, 0}, 0.5f, 1, 0.5f).ease(Ease::InBack);
  };

  if (name == "Water") {
    // 1. Taken (no more idle bobbing) and tipped over the bowl, shrinking to its size.
    take(*item, IdleAnimation::Remove, Sparkle::None);
    pour_jump(*item, kWaterPour, kWaterTiltDeg);
    engine::tween::scale(*item, {1, 1}, 1.0f).ease(Ease::InBack);
    co_await engine::wait(0.5f);
    // 2. Pouring: the bottle's pouring look, the stream on its child 0, the water rising.
    item->require<engine::SpriteRenderer>().sprite = WaterSp;
    pour(*item, 0);
    engine::tween::scale(*BowlItems[3], {1, 1}, 3.0f).ease(Ease::Linear);
    co_await engine::wait(3.0f);
    // 3. Everything is in: the recipe goes, the bottle flies off, the bowl bounces and the
    //    camera starts down.
    Mixing2& controller = scene_component<Mixing2>(rt);
    controller.RecipeBtn->set_active(false);
    controller.RecipeObj->set_active(false);
    play_random_reaction(*Sounds);
    send_off(*item);
    bowl_punch();
    engine::tween::move_y(Cam->object(), kCamDownY, 1.0f).ease(Ease::Linear).delay(0.5f);
    // 4. And closes in, in five little steps.
    for (int i = 0; i < kZoomSteps; ++i) {
      co_await engine::wait(kZoomStepSec);
      Cam->zoom += kZoomStep;
    }
    // 5. The blender hops in.
    jump_in(rt.require("Blender1"), kBlenderAt);
  } else if (name == "Butter") {
    // 1. Taken and dropped in, growing as it comes closer.
    take(*item, IdleAnimation::Remove, Sparkle::None);
    pour_jump(*item, kButterDrop, kButterTiltDeg);
    engine::tween::scale(*item, {1.3f, 1.3f}, 2.0f).ease(Ease::Linear);
    co_await engine::wait(1.5f);
    // 2. Plop: the butter is in the bowl and the eggs wake.
    play_sound_on(rt, "click_6");
    item->set_active(false);
    BowlItems[0]->set_active(true);
    Allitems[1]->child(0).require<engine::BoxCollider>().set_enabled(true);
    Allitems[1]->child(1).require<engine::BoxCollider>().set_enabled(true);
    co_await engine::wait(0.5f);
    // 3. A happy sound.
    play_random_reaction(*Sounds);
  } else {
    // 1. Taken (the crack animation waits) and held over the bowl.
    take(*item, IdleAnimation::Keep, Sparkle::None);
    engine::tween::move(*item, name == "egg0" ? kEgg0Over : kEgg1Over, 1.0f)
        .local()
        .ease(Ease::InOutBack);
    engine::tween::scale(*item, {1, 1}, 0.5f).ease(Ease::Linear);
    co_await engine::wait(1.0f);
    // 2. Crack: the animation's last event is StopAni.StopEgg.
    play_sound_on(rt, "Eggdrop");
    item->require<engine::Animator>().set_enabled(true);
  }
}

engine::Sequence BowlCol1::MachinePour(engine::Ref<engine::Object> mouth) {
  engine::Runtime& rt = runtime();
  Object& bowl = object();
  // The machine whose mouth touched the bowl: its halves are children 0 and 1.
  Object& machine = *mouth->parent();
  // 1. One more touch, and a sparkle at the machine.
  ++A;
  tezlo_namespace::tezlo::hit(machine);
  if (A == 1) {
    // 2.1 Out of the hand and tipped over the first half.
    take(bowl, IdleAnimation::Keep, Sparkle::None);
    tip_bowl(bowl, kFirstPourAt, kFirstPourTiltDeg);
    co_await engine::wait(kTipSec);
    // 2.2 The batter runs out of the bowl into the half.
    pour(bowl, kBowlStream);
    engine::tween::move_x(rt.require("mask"), kFirstPourMaskX, kPourSec).local().ease(Ease::Linear);
    fill_half(machine, 1);
    co_await engine::wait(kPourSec);
    // 2.3 Back up, upright, to wait for the second pour.
    stop_stream(bowl);
    jump_in(bowl, kBowlWaitsAt);
    engine::tween::rotate(bowl, {0, 0, 0}, kTipSec).ease(Ease::InOutBack);
    co_await engine::wait(kTipSec);
    // 2.4 Draggable again (following and springing back, nothing more).
    bowl.add<Drag>();
    bowl.require<engine::BoxCollider>().set_enabled(true);
    play_random_reaction(*Sounds);
  } else if (A == 2) {
    // 3.1 Out of the hand, smaller, and tipped right over the other half.
    take(bowl, IdleAnimation::Keep, Sparkle::None);
    tip_bowl(bowl, kSecondPourAt, kSecondPourTiltDeg);
    engine::tween::scale(bowl, {kSecondPourScale, kSecondPourScale}, 0.5f).ease(Ease::InBack);
    co_await engine::wait(kTipSec);
    // 3.2 The rest of the batter runs out.
    fill_half(machine, 0);
    engine::tween::move_x(rt.require("mask"), kSecondPourMaskX, kPourSec)
        .local()
        .ease(Ease::Linear);
    pour(bowl, kBowlStream);
    co_await engine::wait(kPourSec);
    // 3.3 The empty bowl goes; the machine can be shut now, and the hand shows where.
    stop_stream(bowl);
    machine.require<engine::PressButton>().set_enabled(true);
    engine::tween::move_x(bowl, kBowlGoneX, 1.0f).ease(Ease::InBack);
    scene_component<ConeMaking>(rt).Hands[1]->require<engine::SpriteRenderer>().set_enabled(true);
    play_random_reaction(*Sounds);
    tezlo_namespace::tezlo::particles_3();
  }
  // 4. Any later touch: the sparkle only.
}

void BowlCol1::describe(engine::TypeBuilder<BowlCol1>& t) {
  t.field("Allitems", &BowlCol1::Allitems);
  t.field("BowlItems", &BowlCol1::BowlItems);
  t.field("Cam", &BowlCol1::Cam);
  t.field("WaterSp", &BowlCol1::WaterSp);
  t.field("A", &BowlCol1::A);
  t.field("Sounds", &BowlCol1::Sounds);
}

}  // namespace game
