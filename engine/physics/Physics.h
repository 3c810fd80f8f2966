// The physics step: rigid bodies move, then overlaps with a trigger that began this frame are
// reported. Colliders never push each other.
//
// Trigger-enter: when two colliders that take part (enabled, object active, not being destroyed)
// on different objects begin to overlap and at least one of them is a trigger, every live
// component of both objects gets on_trigger_enter(other object) once, the first object's
// components first. Nothing more is said while they keep overlapping; after they separate, a new
// overlap is reported again. A collider that stops taking part (disabled, deactivated,
// destroyed) ends its overlaps, so it reports anew when it comes back still overlapping.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Ref.h"

namespace engine {

class Runtime;
class BoxCollider;
class Object;
class RigidBody;

class Physics {
 public:
  explicit Physics(Runtime& runtime) : runtime_(runtime) {}

  // Frame phase 2: rigid bodies, then trigger-enter for overlaps that began this frame.
  void step(float dt_sec);

  // The collider that a press at a world point lands on: the one drawn on top (the higher
  // SpriteRenderer sorting order on its object, 0 without one; then the later in scene order).
  // Null when the point is on no collider.
  BoxCollider* collider_at(Vec2 world_point) const;
  // The same among the colliders switched off on active objects whose sprite is shown: what a
  // press at the point would land on if it were not switched off (a thing on screen that is not
  // ready to be touched yet). Null when there is none.
  BoxCollider* switched_off_collider_at(Vec2 world_point) const;

 private:
  struct Pair {
    Ref<BoxCollider> a;
    Ref<BoxCollider> b;
  };

  void integrate_bodies(float dt_sec);
  void report_new_overlaps();
  void tell_components(Object& object, Object& other);
  // Brings colliders_ and bodies_ up to date when the runtime's layout count has moved; in
  // debug builds also checks them against a full scan, so every test checks the bookkeeping.
  void refresh_lists() const;
  // The colliders that take part now, in scene order.
  std::vector<BoxCollider*> colliders_taking_part() const;

  Runtime& runtime_;
  // Every collider and rigid body of the loaded scenes, in scene order, as of list_count_.
  // Raw pointers are safe between refreshes: nothing is freed before the end of the frame,
  // and the end-of-frame flush moves the layout count.
  mutable std::vector<BoxCollider*> colliders_;
  mutable std::vector<RigidBody*> bodies_;
  mutable std::uint64_t list_count_ = ~std::uint64_t{0};
  // Pairs that overlapped at the end of the last step, a before b in scene order.
  std::vector<Pair> overlapping_;
};

}  // namespace engine
