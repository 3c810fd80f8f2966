/*
 * Each setter looks the tween up through the handle's reference and writes straight into its spec.
 * The handle itself never changes, so the methods are const, and the returned copy refers to the
 * same tween. A handle whose tween is gone still chains, with each call doing nothing.
 */
#include "engine/tween/TweenHandle.h"

#include <utility>

namespace engine {

TweenHandle TweenHandle::ease(Ease curve) const {
  if (Tween* t = tween_.get()) t->spec().ease = curve;
  return *this;
}

TweenHandle TweenHandle::delay(float seconds) const {
  if (Tween* t = tween_.get()) t->spec().delay_sec = seconds;
  return *this;
}

TweenHandle TweenHandle::loops(int count, LoopKind kind) const {
  if (Tween* t = tween_.get()) {
    t->spec().loops = count;
    t->spec().loop_kind = kind;
  }
  return *this;
}

TweenHandle TweenHandle::on_complete(std::function<void()> action) const {
  if (Tween* t = tween_.get()) t->spec().on_complete = std::move(action);
  return *this;
}

// Only Position and Rotation are switched here. Other channels, such as LocalScale, stay as they
// are, and a second call changes nothing.
TweenHandle TweenHandle::local() const {
  if (Tween* t = tween_.get()) {
    TweenChannel& channel = t->spec().channel;
    if (channel == TweenChannel::Position) channel = TweenChannel::LocalPosition;
    if (channel == TweenChannel::Rotation) channel = TweenChannel::LocalRotation;
  }
  return *this;
}

TweenHandle TweenHandle::relative() const {
  if (Tween* t = tween_.get()) t->spec().relative = true;
  return *this;
}

TweenHandle TweenHandle::speed_based() const {
  if (Tween* t = tween_.get()) t->spec().speed_based = true;
  return *this;
}

TweenHandle TweenHandle::tag(std::string group, std::string signature) const {
  if (Tween* t = tween_.get()) {
    t->spec().group = std::move(group);
    t->spec().signature = std::move(signature);
  }
  return *this;
}

// A tween whose target was destroyed stays in the system's list until the next drop, so being
// found is not enough to count as playing.
bool TweenHandle::is_playing() const {
  const Tween* t = tween_.get();
  return t && !t->ended() && !t->target_gone();
}

void TweenHandle::kill() const {
  if (Tween* t = tween_.get()) t->kill();
}

}  // namespace engine
