// Placeholder interface; the input model fills this in.
#pragma once

namespace engine {

class Runtime;

class Input {
 public:
  explicit Input(Runtime& runtime) : runtime_(runtime) {}
  // Frame phase 1: UI pointer-down, then press / move / release on colliders.
  void process();

 private:
  Runtime& runtime_;
};

}  // namespace engine
