/*
 * Turns each animation request into a TweenSpec and hands it to the tween system of the target's
 * own runtime. The public functions build the spec with make_spec or punch_spec, adjust its shape
 * or axes where the defaults do not suit, and pass it to the start template, which sets the curve,
 * constructs the Tween and gives up ownership of it. The target's current value is not read here:
 * the tween does that when it begins, so the returned handle can still change the spec.
 */
#include "engine/tween/Tweens.h"

#include <memory>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"

namespace engine::tween {
namespace {

// The spec of a tween; its curve is the target's runtime's default until the handle names one.
TweenSpec make_spec(TweenChannel channel, Vec3 to, float duration_sec) {
  TweenSpec spec;
  spec.channel = channel;
  spec.to = to;
  spec.duration_sec = duration_sec;
  return spec;
}

// A tween runs on its target's runtime, whichever runtime is current.
Runtime& runtime_of(Object& target) {
  return target.runtime();
}
Runtime& runtime_of(Component& target) {
  return target.runtime();
}

// The static type of the target picks the Tween constructor. An Object goes to the one that
// refuses component channels; a component goes to the one that checks its type against the channel
// and narrows the axes to x.
template <typename Target>
TweenHandle start(Target& target, TweenSpec spec) {
  TweenSystem& tweens = runtime_of(target).tweens();
  // Copied once, so a later set_default_ease does not affect this tween. It also replaces any
  // curve already in the spec.
  spec.ease = tweens.default_ease();
  return tweens.start(std::make_unique<Tween>(target, std::move(spec)));
}

// The end value stays zero because Tween::begin ignores it for a punch; all the motion comes from
// shape_offset. A vibrato of 10 over 0.5 s gives 5 cycles.
TweenSpec punch_spec(TweenChannel channel, Vec3 punch, float duration_sec, int vibrato,
                     float elasticity) {
  TweenSpec spec = make_spec(channel, {}, duration_sec);
  spec.shape = TweenShape::Punch;
  spec.punch = punch;
  spec.vibrato = vibrato;
  spec.elasticity = elasticity;
  return spec;
}

}  // namespace

TweenHandle move(Object& target, Vec3 to, float duration_sec) {
  return start(target, make_spec(TweenChannel::Position, to, duration_sec));
}

TweenHandle move_x(Object& target, float x, float duration_sec) {
  TweenSpec spec = make_spec(TweenChannel::Position, {x, 0.0f, 0.0f}, duration_sec);
  // The zeros given for y and z never reach the object: write() takes those axes from its current
  // position each frame. A move_x and a move_y can therefore run on one object together.
  spec.axes = {true, false, false};
  return start(target, std::move(spec));
}

TweenHandle move_y(Object& target, float y, float duration_sec) {
  TweenSpec spec = make_spec(TweenChannel::Position, {0.0f, y, 0.0f}, duration_sec);
  spec.axes = {false, true, false};
  return start(target, std::move(spec));
}

// Counts below 1 play as one arc. With power 1 and 2 jumps, progress 0.25 is halfway through the
// first arc, where the height is 1.
TweenHandle jump(Object& target, Vec3 to, float power, int jumps, float duration_sec) {
  TweenSpec spec = make_spec(TweenChannel::Position, to, duration_sec);
  spec.shape = TweenShape::Jump;
  spec.jump_power = power;
  spec.jumps = jumps;
  return start(target, std::move(spec));
}

TweenHandle rotate(Object& target, Vec3 euler_deg, float duration_sec) {
  return start(target, make_spec(TweenChannel::Rotation, euler_deg, duration_sec));
}

TweenHandle scale(Object& target, Vec3 to, float duration_sec) {
  return start(target, make_spec(TweenChannel::LocalScale, to, duration_sec));
}

TweenHandle punch_scale(Object& target, Vec3 punch, float duration_sec, int vibrato,
                        float elasticity) {
  return start(target,
               punch_spec(TweenChannel::LocalScale, punch, duration_sec, vibrato, elasticity));
}

TweenHandle punch_rotation(Object& target, Vec3 punch_deg, float duration_sec, int vibrato,
                           float elasticity) {
  return start(target, punch_spec(TweenChannel::LocalRotation, punch_deg, duration_sec, vibrato,
                                  elasticity));
}

TweenHandle fade(SpriteRenderer& target, float alpha, float duration_sec) {
  // Only x is filled, which is the one component write() passes to the sprite.
  return start(target, make_spec(TweenChannel::SpriteAlpha, {alpha}, duration_sec));
}

TweenHandle volume(AudioSource& target, float level, float duration_sec) {
  return start(target, make_spec(TweenChannel::AudioVolume, {level}, duration_sec));
}

TweenHandle fill(Image& target, float amount, float duration_sec) {
  return start(target, make_spec(TweenChannel::ImageFill, {amount}, duration_sec));
}

}  // namespace engine::tween
