// Placeholder interface; the collider model fills this in.
#pragma once

namespace engine {

class Runtime;

class Physics {
 public:
  explicit Physics(Runtime& runtime) : runtime_(runtime) {}
  // Frame phase 2: rigid bodies, then trigger-enter for overlaps that began this frame.
  void step(float dt_sec);

 private:
  Runtime& runtime_;
};

}  // namespace engine
