#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Error.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// A hair of slack so that 60 frames of 1/60 s finish a 1 s tween despite float rounding. Loops
// shorter than this count as zero: one per frame.
constexpr double kTimeSlackSec = 1e-6;

Vec3 pick(Vec3 current, Vec3 value, TweenAxes axes) {
  return {axes.x ? value.x : current.x, axes.y ? value.y : current.y, axes.z ? value.z : current.z};
}

bool is_rotation(TweenChannel channel) {
  return channel == TweenChannel::Rotation || channel == TweenChannel::LocalRotation;
}

bool is_component_channel(TweenChannel channel) {
  return channel == TweenChannel::SpriteAlpha || channel == TweenChannel::AudioVolume ||
         channel == TweenChannel::ImageFill;
}

// A component tween's target must be of the kind its channel writes, or the casts below lie.
bool fits(TweenChannel channel, const Component& c) {
  switch (channel) {
    case TweenChannel::SpriteAlpha:
      return dynamic_cast<const SpriteRenderer*>(&c) != nullptr;
    case TweenChannel::AudioVolume:
      return dynamic_cast<const AudioSource*>(&c) != nullptr;
    case TweenChannel::ImageFill:
      return dynamic_cast<const Image*>(&c) != nullptr;
    default:
      return false;
  }
}

}  // namespace

Tween::Tween(Object& target, TweenSpec spec) : object_(target), spec_(std::move(spec)) {
  if (is_component_channel(spec_.channel)) {
    fail("a tween of object \"{}\" cannot animate a component's value: pass the component",
         target.name());
  }
}

Tween::Tween(Component& target, TweenSpec spec)
    : object_(target.object()), component_(target), spec_(std::move(spec)) {
  if (!fits(spec_.channel, target)) {
    fail("a {} on \"{}\" cannot be tweened this way", target.type().name(), target.object().name());
  }
  // Alpha, volume and fill live in x.
  spec_.axes = {true, false, false};
}

bool Tween::target_gone() const {
  const Object* o = object_.get();
  if (!o) return true;
  // Destruction waits for the end of the frame; a tween stops as soon as it is asked for.
  for (const Object* p = o; p; p = p->parent()) {
    if (p->destroy_requested()) return true;
  }
  if (component_.is_set()) {
    const Component* c = component_.get();
    if (!c || c->removed()) return true;
  }
  return false;
}

std::function<void()> Tween::take_on_complete() {
  return std::exchange(spec_.on_complete, {});
}

bool Tween::advance(float dt_sec) {
  if (ended_) return false;
  if (target_gone()) {
    ended_ = true;
    return false;
  }
  double dt = static_cast<double>(dt_sec);
  if (!begun_) {
    delay_elapsed_sec_ += dt;
    const auto delay = static_cast<double>(spec_.delay_sec);
    if (delay_elapsed_sec_ + kTimeSlackSec < delay) return false;
    // The part of this frame after the delay already belongs to the tween.
    dt = std::max(0.0, delay_elapsed_sec_ - delay);
    begin();
  }

  const auto duration = static_cast<double>(duration_sec_);
  if (duration <= kTimeSlackSec) {
    apply(1.0f);
    if (last_loop()) {
      ended_ = true;
      return true;
    }
    next_loop();
    return false;
  }

  loop_elapsed_sec_ += dt;
  // A finished loop hands its overshoot to the next one, so nothing jerks at the boundary.
  while (!last_loop() && loop_elapsed_sec_ + kTimeSlackSec >= duration) {
    loop_elapsed_sec_ = std::max(0.0, loop_elapsed_sec_ - duration);
    next_loop();
  }
  if (loop_elapsed_sec_ + kTimeSlackSec >= duration) {
    apply(1.0f);
    ended_ = true;
    return true;
  }
  apply(static_cast<float>(loop_elapsed_sec_ / duration));
  return false;
}

void Tween::begin() {
  begun_ = true;
  const Vec3 start = read();
  Vec3 change{};
  Vec3 end = start;
  if (spec_.shape != TweenShape::Punch) {
    if (spec_.relative) {
      change = spec_.to;
      end = start + spec_.to;
    } else if (is_rotation(spec_.channel)) {
      change = {delta_angle(start.x, spec_.to.x), delta_angle(start.y, spec_.to.y),
                delta_angle(start.z, spec_.to.z)};
      // Land on the angles as asked for (10, not 370), which is the same turn.
      end = spec_.to;
    } else {
      change = spec_.to - start;
      end = spec_.to;
    }
  }
  // Axes the tween leaves alone neither change nor count towards a speed's distance.
  loop_start_ = start;
  loop_change_ = pick(Vec3{}, change, spec_.axes);
  loop_end_ = pick(start, end, spec_.axes);

  duration_sec_ = spec_.duration_sec;
  if (spec_.speed_based) {
    duration_sec_ = spec_.duration_sec > 0.0f ? loop_change_.length() / spec_.duration_sec : 0.0f;
  }
}

bool Tween::last_loop() const {
  if (spec_.loops < 0) return false;
  return loops_done_ + 1 >= std::max(1, spec_.loops);
}

void Tween::next_loop() {
  ++loops_done_;
  if (spec_.loop_kind == LoopKind::Incremental) {
    loop_start_ = loop_end_;
    loop_end_ = loop_end_ + loop_change_;
  }
}

void Tween::apply(float t) {
  const bool backwards = spec_.loop_kind == LoopKind::Yoyo && loops_done_ % 2 == 1;
  const float progress = apply_ease(spec_.ease, backwards ? 1.0f - t : t);
  // The end is written as it is, not as start + change, which may be a rounding away from it.
  const Vec3 on_line = progress == 1.0f ? loop_end_ : loop_start_ + loop_change_ * progress;
  write(on_line + shape_offset(progress));
}

Vec3 Tween::shape_offset(float progress) const {
  // Eased curves may overshoot; arcs and punches stay within their own span and end at zero.
  const float p = std::clamp(progress, 0.0f, 1.0f);
  switch (spec_.shape) {
    case TweenShape::Line:
      return {};
    case TweenShape::Jump: {
      // A parabola per jump, as high as the power at its middle and zero where it lands.
      const int jumps = std::max(1, spec_.jumps);
      const float along = p * static_cast<float>(jumps);
      const float landed = std::min(std::floor(along), static_cast<float>(jumps - 1));
      const float f = along - landed;
      return {0.0f, 4.0f * spec_.jump_power * f * (1.0f - f), 0.0f};
    }
    case TweenShape::Punch: {
      // At least one swing out, however short the tween or low the vibrato.
      const float cycles = std::max(0.5f, static_cast<float>(spec_.vibrato) * duration_sec_);
      float wave = std::sin(2.0f * kPi * cycles * p);
      if (wave < 0.0f) wave *= std::clamp(spec_.elasticity, 0.0f, 1.0f);
      // Fading out linearly makes it exactly zero at the end.
      return spec_.punch * (wave * (1.0f - p));
    }
  }
  return {};
}

Vec3 Tween::read() const {
  switch (spec_.channel) {
    case TweenChannel::Position:
      return object_->position();
    case TweenChannel::LocalPosition:
      return object_->local_position();
    case TweenChannel::Rotation:
      return object_->euler_angles();
    case TweenChannel::LocalRotation:
      return object_->local_euler_angles();
    case TweenChannel::LocalScale:
      return object_->local_scale();
    case TweenChannel::SpriteAlpha:
      return {static_cast<SpriteRenderer&>(*component_).alpha()};
    case TweenChannel::AudioVolume:
      return {static_cast<AudioSource&>(*component_).volume()};
    case TweenChannel::ImageFill:
      return {static_cast<Image&>(*component_).fill_amount()};
  }
  return {};
}

void Tween::write(Vec3 value) {
  Object& o = *object_;
  const TweenAxes axes = spec_.axes;
  switch (spec_.channel) {
    case TweenChannel::Position:
      o.set_position(pick(o.position(), value, axes));
      return;
    case TweenChannel::LocalPosition:
      o.set_local_position(pick(o.local_position(), value, axes));
      return;
    case TweenChannel::Rotation:
      o.set_euler_angles(pick(o.euler_angles(), value, axes));
      return;
    case TweenChannel::LocalRotation:
      o.set_local_euler_angles(pick(o.local_euler_angles(), value, axes));
      return;
    case TweenChannel::LocalScale:
      o.set_local_scale(pick(o.local_scale(), value, axes));
      return;
    case TweenChannel::SpriteAlpha:
      static_cast<SpriteRenderer&>(*component_).set_alpha(value.x);
      return;
    case TweenChannel::AudioVolume:
      static_cast<AudioSource&>(*component_).set_volume(value.x);
      return;
    case TweenChannel::ImageFill:
      static_cast<Image&>(*component_).set_fill_amount(value.x);
      return;
  }
}

}  // namespace engine
