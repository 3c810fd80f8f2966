/*
 * Moves an object by its velocity, which carries over from step to step. Forces change it at once,
 * and the next integrate turns it into movement.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Error.h"
#include "engine/scene/Object.h"

namespace engine {

void RigidBody::add_force(Vec3 force) {
  if (is_kinematic) return;
  // Written as a negation so that a NaN mass fails too.
  if (!(mass > 0.0f))
    fail("rigid body on \"{}\" has mass {}: it must be above 0", object().name(), mass);
  // A force of 10 on mass 2 adds 0.1, whatever the frame's length.
  velocity = velocity + force * (kForceStepSec / mass);
}

void RigidBody::integrate(float dt_sec) {
  if (is_kinematic) return;
  // Semi-implicit Euler: the new velocity moves the body, which keeps a falling body stable.
  if (use_gravity) velocity = velocity + gravity * dt_sec;
  Object& o = object();
  o.set_position(o.position() + velocity * dt_sec);
}

void RigidBody::describe(TypeBuilder<RigidBody>& t) {
  t.field("mass", &RigidBody::mass);
  t.field("use_gravity", &RigidBody::use_gravity);
  t.field("gravity", &RigidBody::gravity);
  t.field("velocity", &RigidBody::velocity);
  t.field("is_kinematic", &RigidBody::is_kinematic);
}

}  // namespace engine
