// Placeholder interface; the tween library fills this in.
#pragma once

namespace engine {

class Runtime;

class TweenSystem {
 public:
  explicit TweenSystem(Runtime& runtime) : runtime_(runtime) {}
  // Frame phase 5: advance every running tween by dt seconds, in the order they were started.
  void advance(float dt_sec);
  // Drops tweens whose target is gone (end of frame, scene loads).
  void drop_dead();

 private:
  Runtime& runtime_;
};

}  // namespace engine
