/*
 * Fixes a scoop to the cone and closes the scene's scoop step when the count reaches one.
 * SwipeItem calls place() first, then raises GameManager.Value and calls placed() with it. The
 * scoop becomes a child of the cone, so it shares the cone's bounce.
 */
#include "game/swipe/Drag_Item1.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/common/SceneLookup.h"
#include "game/mermaid/MermaidFill.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

constexpr swipe::ItemRules kRules{"Click", 1.0f, {-1.31f, 2.75f, 0.13f, 1.38f}, 1};

// Where the scoop lands and where it sits on the cone (the cone's local space); world units.
constexpr engine::Vec3 kLanding{0.03f, 3.46f, 0.0f};
// Not comparable with the target box: that is in world units, so a y of 2.83 here does not lie
// above its 1.38.
constexpr engine::Vec3 kOnCone{-0.47f, 2.83f, 0.0f};
constexpr float kPlacedScale = 1.1766f;
constexpr int kPlacedOrder = 3;
constexpr float kNextInX = 2.53f;

}  // namespace

const swipe::ItemRules& Drag_Item1::rules() const {
  return kRules;
}

void Drag_Item1::place(engine::Object& scoop) {
  engine::Object& cone = runtime().require("cone0");
  scoop.set_position(kLanding);
  scoop.set_local_scale({kPlacedScale, kPlacedScale, 0});
  scoop.set_parent(&cone);
  // Needs the parent set above: local() reads kOnCone in the cone's space.
  engine::tween::move(scoop, kOnCone, 0.0f).local();
  auto& sprite = scoop.require<engine::SpriteRenderer>();
  sprite.sorting_order = kPlacedOrder;
  sprite.mask_interaction = engine::MaskInteraction::VisibleOutsideMask;
  engine::tween::punch_scale(cone, {0.3f, 0.3f, 0}, 1.0f, 1, 1.0f).ease(engine::Ease::InBack);
}

void Drag_Item1::placed(int placed) {
  // GameManager.Value must be 0 when the scene's first scoop drops. Starting from 1, that scoop
  // would arrive as 2 and the finish would not run.
  if (placed != kRules.done_at) return;
  engine::Runtime& rt = runtime();
  // The cone has its scoop: the panel goes, the hint goes, Next comes.
  down = false;
  rt.require("Canvas").destroy();
  scene_component<MermaidFill>(rt).Hand->require<engine::SpriteRenderer>().set_enabled(false);
  engine::tween::move_x(rt.require("Next"), kNextInX, 1.0f).delay(0.5f);
  tezlo_namespace::tezlo::particles_2();
}

void Drag_Item1::describe(engine::TypeBuilder<Drag_Item1>& t) {
  describe_fields(t);
}

}  // namespace game
