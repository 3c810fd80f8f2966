// A box collider: the shape that presses land on and that reports trigger overlaps. It follows
// its object's world position, rotation and scale. There is no collision response: colliders
// never push each other; overlaps with a trigger are reported (Physics) and nothing else.
#pragma once

#include "engine/math/Vec.h"
#include "engine/physics/OrientedBox.h"
#include "engine/scene/Component.h"

namespace engine {

class BoxCollider : public Component {
 public:
  ENGINE_COMPONENT(BoxCollider)

  // World units before the object's scale.
  Vec2 size{1.0f, 1.0f};
  // The box's centre in the object's local space (so it is scaled and rotated with the object).
  Vec2 offset{};
  // A trigger reports overlaps; whether a pair overlaps is the same either way.
  bool is_trigger = false;

  // The box in the world plane now.
  OrientedBox world_box() const;
  // Live (enabled, not removed, object active) and not on an object about to be destroyed:
  // only such colliders take presses and overlaps.
  bool takes_part() const;

  static void describe(TypeBuilder<BoxCollider>& t);
};

}  // namespace engine
