// A hint hand that points at the next thing the child can touch: every frame it looks through
// its targets in order and stands (at `offset` from it) on the first one that can be used now,
// shown; when none can, or while the finger is down, it hides. A target can be used when it is
// active and in view, its collider is on and, if it has press buttons, one of them is on. So one
// hand follows a whole recipe: the spoon, then the butter once it wakes, the eggs, the water...
// A target gone from the scene is skipped.
#pragma once

#include "engine/core/List.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace game {

class HintHand : public engine::Component {
 public:
  ENGINE_COMPONENT(HintHand)

  // In the order the child meets them.
  engine::List<engine::Ref<engine::Object>> targets;
  // From the target's position to the hand's, world units.
  engine::Vec3 offset{};

  void on_step(float dt_sec) override;

  static void describe(engine::TypeBuilder<HintHand>& t);
};

}  // namespace game
