// A rigid body: moves its object by a velocity under gravity and forces. Bodies integrate in
// Physics::step (frame phase 2) before overlaps are looked at; they do not collide.
#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class RigidBody : public Component {
 public:
  ENGINE_COMPONENT(RigidBody)

  // The length of the step a force is spread over, in seconds.
  static constexpr float kForceStepSec = 0.02f;

  // Must be above 0 for add_force.
  float mass = 1.0f;
  bool use_gravity = true;
  // World units per second squared.
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  // World units per second.
  Vec3 velocity{};
  // A kinematic body is moved only by code: no gravity, no velocity, no forces.
  bool is_kinematic = false;

  // Applies a force (mass times world units per second squared) for one 0.02 s step:
  // velocity += force / mass * 0.02, at once. A kinematic body ignores it; a mass of 0 or less
  // is an engine error.
  void add_force(Vec3 force);
  // One integration step: gravity into velocity, velocity into the object's world position.
  void integrate(float dt_sec);

  static void describe(TypeBuilder<RigidBody>& t);
};

}  // namespace engine
