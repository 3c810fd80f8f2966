/*
 * Short steps that a bowl applies to one ingredient: each switches components on or off, or starts
 * tweens and sounds without waiting for them, so the caller has to space the steps in time.
 * Nothing is remembered here; an item's progress lives in its own components.
 */
#include "game/mixing/IngredientSteps.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "game/drag/Drag.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

// Where the empties go, world x.
constexpr float kSendOffX = 8.0f;
// Every hop here: its height, world units, and its length, seconds.
constexpr float kJumpPower = 1.0f;
constexpr float kJumpSec = 1.0f;

}  // namespace

// The Drag may be absent, the collider may not. With Keep the function returns before looking for
// an Animator, so an item without one can be taken that way.
void take(engine::Object& item, IdleAnimation animation, Sparkle sparkle) {
  if (sparkle == Sparkle::Play) tezlo_namespace::tezlo::hit(item);
  if (Drag* drag = item.get<Drag>()) item.remove(*drag);
  item.require<engine::BoxCollider>().set_enabled(false);
  if (animation == IdleAnimation::Keep) return;
  engine::Animator& animator = item.require<engine::Animator>();
  animator.set_enabled(false);
  if (animation == IdleAnimation::Remove) item.remove(animator);
}

// Hop and turn share kJumpSec and the same ease, so the tilt is complete just as the item lands.
void pour_jump(engine::Object& item, engine::Vec3 to, float tilt_deg) {
  jump_in(item, to);
  engine::tween::rotate(item, {0, 0, tilt_deg}, kJumpSec).ease(engine::Ease::InOutBack);
}

void pour(engine::Object& item, int stream_child) {
  engine::Object& stream = item.child(stream_child);
  stream.require<engine::ParticleEmitter>().play();
  stream.require<engine::AudioSource>().play();
}

void send_off(engine::Object& item) {
  engine::tween::move_x(item, kSendOffX, 1.0f).ease(engine::Ease::InBack);
}

void jump_in(engine::Object& item, engine::Vec3 to) {
  engine::tween::jump(item, to, kJumpPower, 1, kJumpSec).ease(engine::Ease::InOutBack);
}

// Needs the Animator still on the item, so one taken with IdleAnimation::Remove cannot be unlocked
// again.
void unlock(engine::Object& item) {
  item.require<engine::BoxCollider>().set_enabled(true);
  item.require<engine::Animator>().set_enabled(true);
}

void play_sound_on(engine::Runtime& runtime, std::string_view name) {
  runtime.require(name).require<engine::AudioSource>().play();
}

void play_random_reaction(engine::Object& sounds) {
  sounds.child(engine::random_range(0, 6)).require<engine::AudioSource>().play();
}

}  // namespace game
