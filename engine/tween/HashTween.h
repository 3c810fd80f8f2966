// A second, small way to start tweens, with named optional arguments, for the effects toolkit:
//
//   using namespace engine::hash_tween;
//   move(obj, {.x = 3, .y = 1, .time = 2});
//   rotate_by(obj, {.z = 1, .time = 0.5f, .loop = LoopType::Loop});   // one turn, forever
//   scale(obj, {.x = 1.2f, .y = 1.2f, .time = 0.3f, .curve = Curve::Spring});
//
// The rules, which the toolkit's effects are built on:
// - move takes world positions, rotate world Euler angles (degrees, the shortest way on each
//   axis), rotate_by turns about each axis (z = 1 is +360 degrees), scale local scales.
// - An axis not given keeps its current value: the tween does not write it at all.
// - time is in seconds (1 when not given); speed, in world units or degrees per second, replaces it
//   (the time is the distance at the start over the speed).
// - Without a loop type the tween plays once. Loop jumps back to the start values when it reaches
//   the target and plays again, forever; ping-pong goes back and forth forever.
// - One tween per kind and object: move, rotate (rotate and rotate_by are one kind) and scale.
//   Starting one replaces the running tween of its kind on that object, which stops where it is —
//   unless the arguments are identical to the running one's: then the new request is dropped and
//   the running tween goes on undisturbed, so asking again every frame is harmless.
#pragma once

#include <optional>

#include "engine/tween/TweenHandle.h"

namespace engine {

class Object;

namespace hash_tween {

enum class Curve { Linear, Spring };
enum class LoopType { None, Loop, PingPong };

// The named arguments; designated initialisers must keep this order.
struct Args {
  std::optional<float> x = std::nullopt;
  std::optional<float> y = std::nullopt;
  std::optional<float> z = std::nullopt;
  // Seconds.
  std::optional<float> time = std::nullopt;
  // World units (move, scale factors for scale) or degrees (rotate, rotate_by) per second.
  std::optional<float> speed = std::nullopt;
  Curve curve = Curve::Linear;
  LoopType loop = LoopType::None;
  // Seconds before the start values are read and the tween moves.
  float delay = 0.0f;
};

// Each returns the handle of the tween that runs now: the new one, or the running one when the
// request was identical to it.
TweenHandle move(Object& target, const Args& args);
TweenHandle rotate(Object& target, const Args& args);
TweenHandle rotate_by(Object& target, const Args& args);
TweenHandle scale(Object& target, const Args& args);

}  // namespace hash_tween
}  // namespace engine
