#include "game/colour/ColorCol.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/input/PressButton.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/colour/ColorMixing.h"
#include "game/common/SceneLookup.h"
#include "game/drag/Drag.h"
#include "game/mixing/BowlCol.h"
#include "game/mixing/IngredientSteps.h"
#include "game/mould/UnicornMoldFill.h"
#include "game/scoop/ScopeScenefill.h"
#include "game/state/GameManager.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

using engine::Ease;

// The colour bottle's pour, world units and degrees.
constexpr engine::Vec3 kBottleOverBowl{1.14f, 0.25f, 0.0f};
constexpr float kBottleTiltDeg = 110.32f;
constexpr float kBottleGoneX = 8.0f;
constexpr engine::Vec3 kBlenderInBowl{0.27f, 0.84f, 0.0f};
// How long the bottle pours, seconds.
constexpr double kPourSec = 3.0;

// One colour's stream out of the bottle: its particles and its pouring sound.
void start_stream(engine::Object& stream) {
  stream.require<engine::ParticleEmitter>().play();
  stream.require<engine::AudioSource>().play();
}
void stop_stream(engine::Object& stream) {
  stream.require<engine::ParticleEmitter>().stop();
  stream.require<engine::AudioSource>().pause();
}
// The unicorn mould's pour, world units and degrees.
constexpr engine::Vec3 kBottleOverMould{-0.82f, 2.96f, 0.0f};
constexpr float kBottleOverMouldTiltDeg = 80.0f;
constexpr engine::Vec3 kMouldForward{0.0f, -0.2f, 0.0f};
constexpr engine::Vec3 kMouldAside{1.79f, -1.24f, 0.0f};
constexpr float kMouldAsideScale = 0.7231788f;
constexpr float kFreezerInY = 1.62f;

// The big bowl's pour: the bottle over the bowl and the two ends of its sway (world x), its tilt,
// and how far its stream slides out along the bottle (local x), world units and degrees.
constexpr engine::Vec3 kBottleOverBigBowl{-1.28f, 1.58f, 0.0f};
constexpr float kSwayRightX = 0.16f;
constexpr float kSwayLeftX = -1.28f;
constexpr int kSways = 4;
constexpr float kBigBowlTiltDeg = -80.0f;
constexpr float kStreamOutX = 3.46f;
// The camera after the pour: down to the bowl, closer, then back up to take in the freezer.
constexpr float kCamDownY = -0.7f;
constexpr float kCamBackY = -0.42f;
constexpr float kZoomStep = 0.065f;
constexpr int kZoomInSteps = 5;
constexpr int kZoomOutSteps = 3;
constexpr float kZoomStepSec = 0.01f;
// Where the freezer lands beside the bowl.
constexpr engine::Vec3 kFreezerIn{0.24f, 1.88f, 0.0f};

void set_hint(engine::Runtime& rt, bool shown) {
  scene_component<ScopeScenefill>(rt).Hand->require<engine::SpriteRenderer>().set_enabled(shown);
}

}  // namespace

void ColorCol::on_trigger_enter(engine::Object& other) {
  start(Pour(engine::Ref<engine::Object>(&other)), "Pour");
}

engine::Sequence ColorCol::Pour(engine::Ref<engine::Object> other) {
  engine::Runtime& rt = runtime();
  engine::Object& bowl = object();
  const std::string name = other->name();

  if (name == "ColorBot") {
    engine::Object& bottle = *other;
    // 1. Out of the finger for good, over the bowl, tipping.
    tezlo_namespace::tezlo::hit(bottle);
    if (Drag* drag = bottle.get<Drag>()) bottle.remove(*drag);
    bottle.require<engine::BoxCollider>().set_enabled(false);
    engine::tween::jump(bottle, kBottleOverBowl, 1.0f, 1, 1.0f).ease(Ease::InOutBack);
    engine::tween::rotate(bottle, {0, 0, kBottleTiltDeg}, 1.0f).ease(Ease::InOutBack);
    co_await engine::wait(0.5f);
    // 2. The chosen colour pours; the drop spreads on the batter. A colour picked while it
    //    pours turns the stream with the bottle and the drop (the panel may still be up when
    //    the bottle was brought before a choice), so the child never sees two colours at once.
    //    The pour remembers the stream it started, so the sound it started is the one it stops.
    int colour = GameManager::Instance().ColorVal;
    engine::Ref<engine::Object> stream = &other->child(colour);
    start_stream(*stream);
    engine::tween::fade(scene_component<ColorMixing>(rt).Drop->require<engine::SpriteRenderer>(),
                        1.0f, 3.0f);
    const double poured_at_sec = rt.time_sec() + kPourSec;
    while (rt.time_sec() + 1e-6 < poured_at_sec) {
      co_await engine::next_frame();
      const int picked = GameManager::Instance().ColorVal;
      if (picked == colour) continue;
      stop_stream(*stream);
      colour = picked;
      stream = &other->child(colour);
      start_stream(*stream);
    }
    // 3. Done: a happy sound, the bottle flies off, the bowl bounces, the blender hops in.
    stream->require<engine::AudioSource>().pause();
    play_random_reaction(*Sounds);
    engine::tween::move_x(*other, kBottleGoneX, 1.0f).ease(Ease::InBack);
    engine::tween::punch_scale(bowl, {0.1f, 0.1f, 0}, 0.5f, 1, 0.5f).ease(Ease::InBack);
    engine::tween::jump(rt.require("Blender"), kBlenderInBowl, 1.0f, 1, 1.0f).ease(Ease::InOutBack);
  }

  if (name == "BowlLarge") {
    engine::Object& bottle = object();
    engine::Object& big_bowl = *other;
    // 1. The hint goes; the bottle is out of the finger for good, hops over the bowl and tips.
    set_hint(rt, false);
    if (Drag* drag = bottle.get<Drag>()) bottle.remove(*drag);
    bottle.require<engine::BoxCollider>().set_enabled(false);
    engine::tween::jump(bottle, kBottleOverBigBowl, 1.0f, 1, 1.0f).ease(Ease::InOutBack);
    engine::tween::rotate(bottle, {0, 0, kBigBowlTiltDeg}, 1.0f).ease(Ease::InOutBack);
    co_await engine::wait(0.5f);
    // 2. The stream runs out of the bottle with its drops and sound; the cream rises.
    engine::tween::move_x(bottle.child(1), kStreamOutX, 4.0f).local().ease(Ease::Linear);
    engine::ParticleEmitter& drops = *AllPart[GameManager::Instance().ColorVal];
    drops.play();
    drops.object().require<engine::AudioSource>().play();
    engine::tween::fade(rt.require("Downcream").require<engine::SpriteRenderer>(), 1.0f, 3.0f)
        .delay(1.0f);
    // 3. The bottle sways over the bowl while it pours; each sway starts halfway through the
    //    last one.
    for (int i = 0; i < kSways; ++i) {
      engine::tween::move_x(bottle, kSwayRightX, 1.0f).ease(Ease::Linear);
      co_await engine::wait(0.5f);
      engine::tween::move_x(bottle, kSwayLeftX, 1.0f).ease(Ease::Linear);
      co_await engine::wait(0.5f);
    }
    // 4. Well done: the bottle flies off, the bowl bounces, the camera glides down to it.
    tezlo_namespace::tezlo::amazing();
    tezlo_namespace::tezlo::particles_3();
    engine::tween::move_x(bottle, kBottleGoneX, 1.0f).ease(Ease::InBack);
    engine::tween::punch_scale(big_bowl, {0.1f, 0.1f, 0}, 0.5f, 1, 0.5f).ease(Ease::InBack);
    engine::tween::move_y(Cam->object(), kCamDownY, 1.0f).ease(Ease::Linear).delay(0.5f);
    // 5. Closing in.
    for (int i = 0; i < kZoomInSteps; ++i) {
      co_await engine::wait(kZoomStepSec);
      Cam->zoom += kZoomStep;
    }
    // 6. The freezer jumps in beside the bowl.
    engine::tween::jump(rt.require("Freezer"), kFreezerIn, 1.0f, 1, 1.0f)
        .ease(Ease::InOutBack)
        .delay(1.0f);
    co_await engine::wait(1.0f);
    // 7. The camera rises a little to take the freezer in, and 8. steps back out a bit.
    engine::tween::move_y(Cam->object(), kCamBackY, 1.0f).ease(Ease::Linear).delay(0.3f);
    for (int i = 0; i < kZoomOutSteps; ++i) {
      co_await engine::wait(kZoomStepSec);
      Cam->zoom -= kZoomStep;
    }
    // 9. The hint points at the bowl, and 10. the bowl takes a press.
    set_hint(rt, true);
    co_await engine::wait(0.5f);
    big_bowl.require<engine::PressButton>().set_enabled(true);
  }
  // The mould's ("mold") pour follows here with its scene.

  if (name == "mold") {
    // This object is the colour bottle "Color1"; the other is the unicorn mould.
    engine::Object& bottle = object();
    engine::Object& mould = *other;
    // 1. Out of the finger for good, over the mould, tipping.
    if (Drag* drag = bottle.get<Drag>()) bottle.remove(*drag);
    bottle.require<engine::BoxCollider>().set_enabled(false);
    engine::tween::jump(bottle, kBottleOverMould, 1.0f, 1, 1.0f).ease(Ease::InOutBack);
    engine::tween::rotate(bottle, {0, 0, kBottleOverMouldTiltDeg}, 1.0f).ease(Ease::InOutBack);
    co_await engine::wait(0.5f);
    // 2. The chosen colour streams out and fills the mould.
    engine::tween::move_x(bottle.child(1), -3.26f, 4.0f).local().ease(Ease::Linear);
    engine::ParticleEmitter& stream = *AllPart[GameManager::Instance().ColorVal];
    stream.play();
    stream.object().require<engine::AudioSource>().play();
    engine::tween::fade(rt.require("Downcream").require<engine::SpriteRenderer>(), 1.0f, 1.0f)
        .delay(2.0f);
    co_await engine::wait(3.0f);
    // 3. Praise; the bottle goes; the full mould comes forward, then steps aside for the freezer,
    //    which drops in from above.
    tezlo_namespace::tezlo::amazing();
    tezlo_namespace::tezlo::particles_3();
    engine::tween::move_x(bottle, kBottleGoneX, 1.0f).ease(Ease::InBack);
    engine::tween::scale(mould, {1, 1}, 1.0f).ease(Ease::InBack);
    engine::tween::move(mould, kMouldForward, 1.0f).ease(Ease::InBack);
    engine::tween::scale(mould, {kMouldAsideScale, kMouldAsideScale}, 1.0f)
        .ease(Ease::InBack)
        .delay(1.0f);
    engine::tween::move(mould, kMouldAside, 1.0f).ease(Ease::InBack).delay(1.0f);
    engine::tween::move_y(rt.require("freezer"), kFreezerInY, 1.0f)
        .ease(Ease::OutBounce)
        .delay(2.0f);
    co_await engine::wait(2.0f);
    // 4. The hand points at the mould, which now hops into the freezer when tapped.
    scene_component<UnicornMoldFill>(rt).Hand->require<engine::SpriteRenderer>().set_enabled(true);
    rt.require("mold").require<engine::PressButton>().set_enabled(true);
  }
}

void ColorCol::describe(engine::TypeBuilder<ColorCol>& t) {
  t.field("Cam", &ColorCol::Cam);
  t.field("AllPart", &ColorCol::AllPart);
  t.field("Sounds", &ColorCol::Sounds);
}

}  // namespace game
