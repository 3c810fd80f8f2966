// The one way to start a tween. Each function starts a tween on the current runtime and returns
// its handle for configuring it:
//
//   engine::tween::move(obj, {1, 2, 0}, 0.5f).ease(engine::Ease::OutBack).delay(0.2f);
//   engine::tween::move_x(obj, 3.0f, 1.0f).local();
//   engine::tween::jump(obj, {2, 0, 0}, /*power*/ 1.0f, /*jumps*/ 1, 1.0f);
//   engine::tween::fill(image, 1.0f, 4.0f).on_complete([&] { ... });
//   engine::tween::scale(obj, {2, 2, 1}, 1.0f).loops(3, engine::LoopKind::Yoyo);
//
// The start value is read when the tween starts moving (after its delay), not when it is made.
// Durations are in seconds. A point given as two numbers has z = 0, for scales too: {2, 2} is a
// scale of z 0. A tween whose object or component is destroyed ends silently, without completion.
#pragma once

#include "engine/math/Vec.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Object;
class SpriteRenderer;
class AudioSource;
class Image;

namespace tween {

// Moves to a world position (local() for the parent's space).
TweenHandle move(Object& target, Vec3 to, float duration_sec);
// Moves along x only; y and z keep whatever values they have meanwhile.
TweenHandle move_x(Object& target, float x, float duration_sec);
// Moves along y only; x and z keep whatever values they have meanwhile.
TweenHandle move_y(Object& target, float y, float duration_sec);
// Moves to a world position in `jumps` arcs, each `power` world units high at its middle. The
// eased progress drives both the travel and the arcs; it lands exactly on `to`.
TweenHandle jump(Object& target, Vec3 to, float power, int jumps, float duration_sec);
// Rotates to world Euler angles in degrees, the shortest way on each axis (350 to 10 turns +20).
TweenHandle rotate(Object& target, Vec3 euler_deg, float duration_sec);
// Scales to a local scale.
TweenHandle scale(Object& target, Vec3 to, float duration_sec);
// Pushes the local scale out by up to `punch` and swings it back, `vibrato` oscillations per
// second; elasticity 0..1 is how far each swing goes back past the start. Ends exactly at the
// start.
TweenHandle punch_scale(Object& target, Vec3 punch, float duration_sec, int vibrato = 10,
                        float elasticity = 1.0f);
// Like punch_scale, for the local Euler angles (degrees).
TweenHandle punch_rotation(Object& target, Vec3 punch_deg, float duration_sec, int vibrato = 10,
                           float elasticity = 1.0f);
// Fades a sprite's alpha (0..1).
TweenHandle fade(SpriteRenderer& target, float alpha, float duration_sec);
// Fades an audio source's volume (0..1).
TweenHandle volume(AudioSource& target, float level, float duration_sec);
// Fills a UI image (0..1).
TweenHandle fill(Image& target, float amount, float duration_sec);

}  // namespace tween
}  // namespace engine
