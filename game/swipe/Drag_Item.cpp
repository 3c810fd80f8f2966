/*
 * Settles each scoop let go inside the cup's box and ends the filling at the third. SwipeItem does
 * the swiping and dragging with the numbers from rules(). On a drop inside the box it calls
 * place(), adds one to GameManager.Value and hands the new count to placed().
 */
#include "game/swipe/Drag_Item.h"

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/common/SceneLookup.h"
#include "game/scoop/SCopFill.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

// The box reads min x, max x, min y, max y, not two corners.
constexpr swipe::ItemRules kRules{"click", 0.6f, {-1.49f, 1.2f, -1.8f, -0.93f}, 3};

// Where a scoop first lands, then the spots in the cup it moves to at once; world units.
constexpr engine::Vec3 kLanding{0.03f, 3.46f, 0.0f};
constexpr float kSpotMinX = -0.83f;
constexpr float kSpotMaxX = 0.96f;
constexpr float kSpotMinY = -1.5f;
constexpr float kSpotMaxY = -0.93f;
constexpr float kPlacedScale = 0.7f;
constexpr float kNextInX = 2.41f;

}  // namespace

const swipe::ItemRules& Drag_Item::rules() const {
  return kRules;
}

void Drag_Item::place(engine::Object& scoop) {
  scoop.set_position(kLanding);
  scoop.set_local_scale({kPlacedScale, kPlacedScale, 0});
  const engine::Vec3 spot{engine::random_range(kSpotMinX, kSpotMaxX),
                          engine::random_range(kSpotMinY, kSpotMaxY), 0.0f};
  engine::tween::move(scoop, spot, 0.0f);
  scoop.require<engine::SpriteRenderer>().mask_interaction =
      engine::MaskInteraction::VisibleOutsideMask;
  // The sparkle goes to the cup's own position, not to the scoop's random spot.
  tezlo_namespace::tezlo::hit(runtime().require("Layer 1"));
}

void Drag_Item::placed(int placed) {
  // An exact match, so the finish runs at 3 only: counts 1 and 2 return here, and so does 4.
  if (placed != kRules.done_at) return;
  engine::Runtime& rt = runtime();
  // The cup is full: Next, the hint goes, this picture rests, praise.
  down = false;
  engine::tween::move_x(rt.require("Next"), kNextInX, 1.0f).delay(0.5f);
  scene_component<SCopFill>(rt).Hand->require<engine::SpriteRenderer>().set_enabled(false);
  // SwipeItem still completes this release after placed() returns: it clears move and switches
  // srct back on.
  set_enabled(false);
  tezlo_namespace::tezlo::amazing();
  tezlo_namespace::tezlo::particles_1();
}

void Drag_Item::describe(engine::TypeBuilder<Drag_Item>& t) {
  describe_fields(t);
}

}  // namespace game
