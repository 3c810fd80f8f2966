/*
 * Moves the bodies, then compares pairs of participating colliders with the pairs remembered from
 * the step before and reports the new ones. Point queries pick the topmost collider under a world
 * point. Stepping and collider_at work from cached lists that are rebuilt when the runtime's
 * layout count changes, while switched_off_collider_at walks the objects itself. Component hooks
 * may change the tree in mid-step, so liveness is tested again just before each one is called.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Every collider and body of the loaded scenes, in scene order: the one full scan.
void scan(const Runtime& runtime, std::vector<BoxCollider*>& colliders,
          std::vector<RigidBody*>& bodies) {
  colliders.clear();
  bodies.clear();
  for (Object* o : runtime.all_objects()) {
    for (const auto& c : o->components()) {
      if (auto* box = dynamic_cast<BoxCollider*>(c.get())) {
        colliders.push_back(box);
      } else if (auto* body = dynamic_cast<RigidBody*>(c.get())) {
        bodies.push_back(body);
      }
    }
  }
}

int sorting_order_of(const Object& o) {
  const SpriteRenderer* sprite = o.get<SpriteRenderer>();
  return sprite ? sprite->sorting_order : 0;
}

}  // namespace

void Physics::refresh_lists() const {
  // Any difference counts, not just a higher number. list_count_ starts with all bits set, so the
  // first call scans for any ordinary count.
  if (list_count_ != runtime_.layout_count()) {
    scan(runtime_, colliders_, bodies_);
    list_count_ = runtime_.layout_count();
    return;
  }
#ifndef NDEBUG
  // A change to the tree that forgot to move the layout count shows up here, in every test.
  std::vector<BoxCollider*> colliders;
  std::vector<RigidBody*> bodies;
  scan(runtime_, colliders, bodies);
  // Vectors compare element by element, so a changed order fails here as well as an addition or a
  // removal.
  if (colliders != colliders_ || bodies != bodies_) {
    fail("physics lists out of date: a change to the scene tree did not call note_layout_change");
  }
#endif
}

std::vector<BoxCollider*> Physics::colliders_taking_part() const {
  refresh_lists();
  std::vector<BoxCollider*> out;
  out.reserve(colliders_.size());
  for (BoxCollider* c : colliders_) {
    if (c->takes_part()) out.push_back(c);
  }
  return out;
}

void Physics::step(float dt_sec) {
  // Bodies move first so that overlaps are tested at this frame's positions; the other way round,
  // a contact would be reported a step late.
  integrate_bodies(dt_sec);
  report_new_overlaps();
}

void Physics::integrate_bodies(float dt_sec) {
  refresh_lists();
  // A body's step may change the tree (a completion, a destroy): walk a copy.
  const std::vector<RigidBody*> bodies = bodies_;
  for (RigidBody* body : bodies) {
    Object& o = body->object();
    // Tested at each body's turn, because an earlier body's step can have destroyed or disabled
    // this one.
    if (o.being_destroyed() || !o.active() || !body->is_live()) continue;
    runtime_.guard({&o, body, "physics"}, [&] { body->integrate(dt_sec); });
  }
}

void Physics::report_new_overlaps() {
  const std::vector<BoxCollider*> colliders = colliders_taking_part();
  // boxes[i] belongs to colliders[i]; each box is worked out once here rather than again for every
  // pair.
  std::vector<OrientedBox> boxes;
  boxes.reserve(colliders.size());
  for (BoxCollider* c : colliders) boxes.push_back(c->world_box());

  std::vector<Pair> now;
  std::vector<Pair> began;
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    // Starting above i meets each pair once, the earlier collider first: three colliders give
    // (0,1), (0,2) and (1,2).
    for (std::size_t j = i + 1; j < colliders.size(); ++j) {
      BoxCollider* a = colliders[i];
      BoxCollider* b = colliders[j];
      if (!a->is_trigger && !b->is_trigger) continue;
      if (&a->object() == &b->object()) continue;
      if (!boxes[i].overlaps(boxes[j])) continue;
      now.push_back({a, b});
      const bool known = std::any_of(overlapping_.begin(), overlapping_.end(), [&](const Pair& p) {
        return p.a.get() == a && p.b.get() == b;
      });
      if (!known) began.push_back({a, b});
    }
  }
  // Replacing the whole set forgets pairs that have separated, which is what lets them be reported
  // again later.
  overlapping_ = std::move(now);

  for (const Pair& p : began) {
    // An earlier report this frame may have destroyed or switched off either side.
    BoxCollider* a = p.a.get();
    BoxCollider* b = p.b.get();
    if (!a || !b || !a->takes_part() || !b->takes_part()) continue;
    Object& first = a->object();
    Object& second = b->object();
    tell_components(first, second);
    tell_components(second, first);
  }
}

void Physics::tell_components(Object& object, Object& other) {
  // Components added while this runs join with the next overlap.
  const std::size_t n = object.components().size();
  // Indexing afresh each turn keeps the loop valid when a hook adds a component and the container
  // grows.
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = object.components()[i].get();
    if (!c->is_live()) continue;
    runtime_.guard({&object, c, "trigger enter"}, [&] { c->on_trigger_enter(other); });
  }
}

BoxCollider* Physics::collider_at(Vec2 world_point) const {
  BoxCollider* best = nullptr;
  // Has no meaning until best is set: the first hit is taken whatever its order, so negative
  // orders work too. Hits of order -1, 3, 3 and 2 end on the second 3.
  int best_order = 0;
  for (BoxCollider* c : colliders_taking_part()) {
    if (!c->world_box().contains(world_point)) continue;
    const int order = sorting_order_of(c->object());
    // Later in scene order wins a tie: it is drawn over the earlier one.
    if (!best || order >= best_order) {
      best = c;
      best_order = order;
    }
  }
  return best;
}

BoxCollider* Physics::switched_off_collider_at(Vec2 world_point) const {
  BoxCollider* best = nullptr;
  int best_order = 0;
  for (Object* o : runtime_.all_objects()) {
    if (!o->active() || o->being_destroyed()) continue;
    const SpriteRenderer* sprite = o->get<SpriteRenderer>();
    // Unlike in collider_at, an object without a sprite is passed over instead of ranking at order
    // 0.
    if (!sprite || !sprite->is_live()) continue;
    for (const auto& c : o->components()) {
      auto* box = dynamic_cast<BoxCollider*>(c.get());
      if (!box || box->enabled() || !box->world_box().contains(world_point)) continue;
      if (!best || sprite->sorting_order >= best_order) {
        best = box;
        best_order = sprite->sorting_order;
      }
    }
  }
  return best;
}

}  // namespace engine
