// The handle a start function returns: configures the tween it started, in a chain that reads as
// a sentence,
//   engine::tween::move(obj, {1, 2, 0}, 0.5f).ease(engine::Ease::OutBack).delay(0.2f);
// The tween is already running when the handle is made; configure it before the next tween phase
// (in the same statement, in practice). Once the tween has ended and gone, the handle does nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenHandle {
 public:
  // A handle to nothing.
  TweenHandle() = default;
  explicit TweenHandle(Tween& tween) : tween_(tween) {}

  // The easing curve; without one the tween uses the system's default (out-quad unless set).
  TweenHandle ease(Ease curve) const;
  // Waits this many seconds before reading the start value and moving.
  TweenHandle delay(float seconds) const;
  // Plays count times (-1: forever), each loop the given way.
  TweenHandle loops(int count, LoopKind kind = LoopKind::Restart) const;
  // Runs once when the tween finishes after all its loops, inside the error boundary. Never runs
  // for a tween whose target is destroyed first.
  TweenHandle on_complete(std::function<void()> action) const;
  // Moves, jumps and rotates in the parent's space instead of the world's.
  TweenHandle local() const;
  // The end value given is a change from the start value (no shortest way for rotations).
  TweenHandle relative() const;
  // The duration given is a speed in units (degrees) per second.
  TweenHandle speed_based() const;
  // Engine use: marks the tween as the one of a group on its object (see TweenSystem::find).
  TweenHandle tag(std::string group, std::string signature) const;

  // True while the tween runs (waiting out its delay included).
  bool is_playing() const;
  // Engine use: stops the tween where it is, without its completion action.
  void kill() const;
  // The tween, or null once it has ended and gone.
  Tween* get() const { return tween_.get(); }

 private:
  Ref<Tween> tween_;
};

}  // namespace engine
