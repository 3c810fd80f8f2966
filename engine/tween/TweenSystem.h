// Runs the tweens: advances them in the order they were started, runs completion actions inside
// the error boundary and drops tweens that ended or whose target is gone.
//
// Tweens on the same value do not cancel each other: both run and both write, the later-started
// one last, so it wins the frame.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Object;
class Runtime;
class Tween;

class TweenSystem {
 public:
  explicit TweenSystem(Runtime& runtime);
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // Frame phase 5: advance every running tween by dt seconds, in the order they were started.
  // A tween started in this frame before the tween phase gets this frame's dt too, so a tween of
  // d seconds has finished by the time a wait of d seconds started with it resumes. Tweens started
  // during the phase (by a completion action) join from the next frame.
  void advance(float dt_sec);
  // Drops tweens whose target is gone (end of frame, scene loads).
  void drop_dead();

  // Takes a tween and runs it from this frame's tween phase on. The start functions in Tweens.h
  // are the usual way in.
  TweenHandle start(std::unique_ptr<Tween> tween);
  // The running tween of a group on an object (TweenHandle::tag), or an empty handle.
  TweenHandle find(const Object& target, std::string_view group) const;
  // Tweens that have not ended yet.
  std::size_t running() const;

  // The curve of tweens that name none. Out-quad unless set (the game's settings set it).
  Ease default_ease() const { return default_ease_; }
  void set_default_ease(Ease ease) { default_ease_ = ease; }

 private:
  Runtime& runtime_;
  std::vector<std::unique_ptr<Tween>> tweens_;
  Ease default_ease_ = Ease::OutQuad;
};

}  // namespace engine
