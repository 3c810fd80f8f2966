// The soft-serve machine scene's controller. The machine itself is HandleDown's; this only leads
// on: Next (the scene's next button, slid in by HandleDown when the cup is full) loads the scene
// after the active one in the build order, the cone choice on the plain route. Nothing else: no
// fields, no set-up, no per-frame work.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class HandleMachine : public engine::Component {
 public:
  ENGINE_COMPONENT(HandleMachine)

  // Loads the scene after this one in the build order.
  void Next();

  static void describe(engine::TypeBuilder<HandleMachine>& t);
};

}  // namespace game
