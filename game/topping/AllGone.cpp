#include "game/topping/AllGone.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/common/SceneLookup.h"
#include "game/toolkit/tezlo.h"
#include "game/topping/ToppingAll.h"

namespace game {
namespace {

using tezlo_namespace::tezlo;

// Points across and down the grid that measures what is left.
constexpr int kGridColumns = 12;
constexpr int kGridRows = 24;
// The parts that sit on the ice cream.
constexpr const char* kParts[] = {"Eye", "Tale", "UnicronHorn", "Ear", "Hairs"};
// The slivers melting away, seconds.
constexpr float kMeltSec = 0.6f;

bool under(engine::Vec2 point, engine::Vec2 bite, float radius) {
  const engine::Vec2 d = point - bite;
  return d.x * d.x + d.y * d.y <= radius * radius;
}

// Every sprite of the ice cream that the bites shape: the theme's ice cream, the toppings and
// the parts.
std::vector<engine::SpriteRenderer*> ice_cream_sprites(engine::Runtime& rt) {
  std::vector<engine::SpriteRenderer*> out;
  const auto add_tree = [&](engine::Object& root, auto& self) -> void {
    if (!root.active()) return;
    if (auto* sprite = root.get<engine::SpriteRenderer>()) out.push_back(sprite);
    for (int i = 0; i < root.child_count(); ++i) self(root.child(i), self);
  };
  if (engine::Object* cones = rt.find("Ice Creams")) add_tree(*cones, add_tree);
  if (engine::Object* toppings = rt.find("ContainerA")) add_tree(*toppings, add_tree);
  for (const char* part : kParts) {
    if (engine::Object* o = rt.find(part)) add_tree(*o, add_tree);
  }
  return out;
}

}  // namespace

void AllGone::bitten(float x, float y) {
  if (all_gone_) return;
  bites_.push_back({x, y});
  // 1. What sat there goes with the ice cream under it.
  drop_what_sat_at(x, y);
  // 2. Nearly nothing left: all gone.
  if (share_eaten() >= gone_share) celebrate();
}

void AllGone::restore() {
  bites_.clear();
  if (!all_gone_) return;
  all_gone_ = false;
  for (engine::SpriteRenderer* sprite : ice_cream_sprites(runtime())) {
    if (sprite->alpha() < 1.0f) engine::tween::fade(*sprite, 1.0f, kMeltSec);
  }
}

void AllGone::drop_what_sat_at(float x, float y) {
  engine::Runtime& rt = runtime();
  std::vector<engine::Object*> sitting;
  if (engine::Object* toppings = rt.find("ContainerA")) {
    for (int i = 0; i < toppings->child_count(); ++i) sitting.push_back(&toppings->child(i));
  }
  for (const char* part : kParts) {
    if (engine::Object* o = rt.find(part)) sitting.push_back(o);
  }
  for (engine::Object* o : sitting) {
    auto* sprite = o->get<engine::SpriteRenderer>();
    if (!sprite || !sprite->enabled()) continue;
    if (under(o->position().xy(), {x, y}, bite_radius)) sprite->set_enabled(false);
  }
}

float AllGone::share_eaten() const {
  int eaten = 0;
  for (int row = 0; row < kGridRows; ++row) {
    for (int column = 0; column < kGridColumns; ++column) {
      const engine::Vec2 point{
          centre.x - size.x * 0.5f + size.x * (static_cast<float>(column) + 0.5f) / kGridColumns,
          centre.y - size.y * 0.5f + size.y * (static_cast<float>(row) + 0.5f) / kGridRows};
      for (const engine::Vec2& bite : bites_) {
        if (under(point, bite, bite_radius)) {
          ++eaten;
          break;
        }
      }
    }
  }
  return static_cast<float>(eaten) / static_cast<float>(kGridColumns * kGridRows);
}

void AllGone::celebrate() {
  all_gone_ = true;
  engine::Runtime& rt = runtime();
  // 1. Praise and sparkles.
  tezlo::amazing_u();
  tezlo::particles_2();
  // 2. The last slivers melt away: nothing is left hanging between the bites.
  for (engine::SpriteRenderer* sprite : ice_cream_sprites(rt)) {
    engine::tween::fade(*sprite, 0.0f, kMeltSec);
  }
  // 3. Another one? The eat-again button comes in, if it is not up already.
  engine::PressButton& again = *scene_component<ToppingAll>(rt).EatagainBtn;
  if (!again.enabled()) {
    engine::tween::scale(again.object(), {0.79056f, 0.79056f, 0.0f}, 1.0f)
        .ease(engine::Ease::InBack);
    again.set_enabled(true);
  }
}

void AllGone::describe(engine::TypeBuilder<AllGone>& t) {
  t.field("centre", &AllGone::centre);
  t.field("size", &AllGone::size);
  t.field("bite_radius", &AllGone::bite_radius);
  t.field("gone_share", &AllGone::gone_share);
}

}  // namespace game
