#include "game/common/HintHand.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/PressButton.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"

namespace game {
namespace {

bool in_view(const engine::Runtime& runtime, engine::Vec3 p) {
  const engine::Camera* cam = engine::Camera::main(runtime);
  if (!cam) return true;
  const engine::Vec2 half = cam->view_size() * 0.5f;
  return std::abs(p.x - cam->centre().x) < half.x && std::abs(p.y - cam->centre().y) < half.y;
}

bool usable(const engine::Runtime& runtime, const engine::Object& target) {
  if (!target.active() || target.being_destroyed()) return false;
  const auto* collider = target.get<engine::BoxCollider>();
  if (!collider || !collider->enabled()) return false;
  bool has_button = false;
  bool button_on = false;
  for (const auto& component : target.components()) {
    if (const auto* button = dynamic_cast<const engine::PressButton*>(component.get())) {
      has_button = true;
      button_on = button_on || button->enabled();
    }
  }
  if (has_button && !button_on) return false;
  return in_view(runtime, target.position());
}

}  // namespace

void HintHand::on_step(float /*dt_sec*/) {
  engine::Runtime& rt = runtime();
  engine::SpriteRenderer& hand = object().require<engine::SpriteRenderer>();
  if (rt.input().button_held("Fire1")) {
    hand.set_enabled(false);
    return;
  }
  for (engine::Ref<engine::Object>& target : targets) {
    if (!target || !usable(rt, *target)) continue;
    object().set_position(target->position() + offset);
    hand.set_enabled(true);
    return;
  }
  hand.set_enabled(false);
}

void HintHand::describe(engine::TypeBuilder<HintHand>& t) {
  t.field("targets", &HintHand::targets);
  t.field("offset", &HintHand::offset);
}

}  // namespace game
