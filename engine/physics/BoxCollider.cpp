#include "engine/physics/BoxCollider.h"

#include "engine/scene/Object.h"

namespace engine {

OrientedBox BoxCollider::world_box() const {
  const Object& o = object();
  const Vec3 scale = o.lossy_scale();
  const Quat rotation = o.world_rotation();
  // The box's edges are the object's x and y axes, stretched by its scale. A tilt out of the
  // plane (a flip about y, say) shows up as a shorter or mirrored edge, which is what is drawn.
  const Vec3 edge_x = rotation.rotate({size.x * scale.x * 0.5f, 0.0f, 0.0f});
  const Vec3 edge_y = rotation.rotate({0.0f, size.y * scale.y * 0.5f, 0.0f});
  const Vec3 centre = o.local_to_world({offset.x, offset.y, 0.0f});
  return {centre.xy(), edge_x.xy(), edge_y.xy()};
}

bool BoxCollider::takes_part() const {
  return is_live() && !object().being_destroyed();
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
  t.field("size", &BoxCollider::size);
  t.field("offset", &BoxCollider::offset);
  t.field("is_trigger", &BoxCollider::is_trigger);
}

}  // namespace engine
