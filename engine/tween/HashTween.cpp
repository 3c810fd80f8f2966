/*
 * Translates the short move, rotate and scale requests into a TweenSpec and starts it on the
 * target's TweenSystem. The four public functions differ only in the Kind they pass to start. Two
 * strings carry the replacement rule: the group finds the running tween to replace, and the
 * signature tells whether the new request is identical to it.
 */
#include "engine/tween/HashTween.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenSystem.h"

namespace engine::hash_tween {
namespace {

constexpr float kDefaultTimeSec = 1.0f;

enum class Kind { Move, Rotate, RotateBy, Scale };

std::string_view kind_name(Kind kind) {
  switch (kind) {
    case Kind::Move:
      return "move";
    case Kind::Rotate:
      return "rotate";
    case Kind::RotateBy:
      return "rotate-by";
    case Kind::Scale:
      return "scale";
  }
  return "?";
}

// The group a kind replaces within; rotate and rotate_by both drive the rotation.
std::string_view group_of(Kind kind) {
  switch (kind) {
    case Kind::Move:
      return "hash move";
    case Kind::Rotate:
    case Kind::RotateBy:
      return "hash rotate";
    case Kind::Scale:
      return "hash scale";
  }
  return "?";
}

// Equal requests give equal signatures: floats print in their shortest exact form.
std::string signature(Kind kind, const Args& a) {
  // An axis not given prints as "-", so it differs from an axis set to 0.
  const auto number = [](std::optional<float> v) {
    return v ? fmt::format("{}", *v) : std::string("-");
  };
  return fmt::format("{} x={} y={} z={} time={} speed={} curve={} loop={} delay={}",
                     kind_name(kind), number(a.x), number(a.y), number(a.z), number(a.time),
                     number(a.speed), static_cast<int>(a.curve), static_cast<int>(a.loop), a.delay);
}

TweenChannel channel_of(Kind kind) {
  switch (kind) {
    case Kind::Move:
      return TweenChannel::Position;
    case Kind::Rotate:
    case Kind::RotateBy:
      return TweenChannel::Rotation;
    case Kind::Scale:
      return TweenChannel::LocalScale;
  }
  return TweenChannel::Position;
}

TweenHandle start(Object& target, Kind kind, const Args& args) {
  // On the target's runtime, whichever runtime is current.
  TweenSystem& tweens = target.runtime().tweens();
  std::string sig = signature(kind, args);
  const std::string_view group = group_of(kind);
  const TweenHandle running = tweens.find(target, group);
  // This must come before the kill, or a request repeated every frame would restart its tween each
  // time. The signature includes the kind, so rotate and rotate_by with equal arguments still
  // replace each other.
  if (const Tween* t = running.get(); t && t->spec().signature == sig) return running;
  running.kill();

  TweenSpec spec;
  spec.channel = channel_of(kind);
  // The mask separates a missing axis from a real 0; the 0 filled into `to` below is just a
  // placeholder.
  spec.axes = {args.x.has_value(), args.y.has_value(), args.z.has_value()};
  spec.to = {args.x.value_or(0.0f), args.y.value_or(0.0f), args.z.value_or(0.0f)};
  // Turns become degrees relative to the start: z = 0.25 gives 90.
  if (kind == Kind::RotateBy) {
    spec.to = spec.to * 360.0f;
    spec.relative = true;
  }
  // Speed wins when both are given, and duration_sec then holds a speed, not seconds. For
  // rotate_by it applies to the degrees: z = 1 at speed 90 takes 4 s. The ignored time is still
  // part of the signature, so changing it alone replaces the tween.
  if (args.speed) {
    spec.duration_sec = *args.speed;
    spec.speed_based = true;
  } else {
    spec.duration_sec = args.time.value_or(kDefaultTimeSec);
  }
  spec.ease = args.curve == Curve::Spring ? Ease::Spring : Ease::Linear;
  spec.delay_sec = args.delay;
  switch (args.loop) {
    case LoopType::None:
      break;
    case LoopType::Loop:
      // -1 repeats without end.
      spec.loops = -1;
      spec.loop_kind = LoopKind::Restart;
      break;
    case LoopType::PingPong:
      spec.loops = -1;
      spec.loop_kind = LoopKind::Yoyo;
      break;
  }
  spec.group = std::string(group);
  // Kept on the tween for the next request's comparison above.
  spec.signature = std::move(sig);
  return tweens.start(std::make_unique<Tween>(target, std::move(spec)));
}

}  // namespace

TweenHandle move(Object& target, const Args& args) {
  return start(target, Kind::Move, args);
}

TweenHandle rotate(Object& target, const Args& args) {
  return start(target, Kind::Rotate, args);
}

TweenHandle rotate_by(Object& target, const Args& args) {
  return start(target, Kind::RotateBy, args);
}

TweenHandle scale(Object& target, const Args& args) {
  return start(target, Kind::Scale, args);
}

}  // namespace engine::hash_tween
