#include "game/topping/EatRect.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/common/SceneLookup.h"
#include "game/state/GameManager.h"
#include "game/topping/AllGone.h"
#include "game/topping/ToppingAll.h"

namespace game {
namespace {

using engine::Ease;

// The part of the ice cream that takes toppings and bites, world units (edges excluded).
constexpr float kLeft = -2.0f;
constexpr float kRight = 2.0f;
constexpr float kBottom = -4.57f;
constexpr float kTop = 3.5f;

// A placed topping's pop and wobble: seconds, one swing, elasticity.
constexpr engine::Vec3 kPopScale{0.3f, 0.3f, 0.0f};
constexpr engine::Vec3 kWobbleDeg{0.0f, 0.0f, 20.0f};
constexpr float kPopSec = 0.5f;
constexpr int kPopVibrato = 1;
constexpr float kPopElasticity = 0.5f;

// The eat-again button's size when it comes in, and seconds.
constexpr engine::Vec3 kEatAgainScale{0.79056f, 0.79056f, 0.0f};
constexpr float kEatAgainSec = 1.0f;

// A copy of the active object `name`, unrotated at world (x, y, 0), under the active object
// `parent`, keeping that world place. The copy gets a name of its own (`copy_name`): were it
// named like its template, the next look-up by name could find an older copy first (the
// containers come before the templates in the scene) and every topping would wear the first
// one's picture.
engine::Object& copy_at(engine::Runtime& rt, const char* name, float x, float y, const char* parent,
                        const char* copy_name) {
  engine::Object& source = rt.require(name);
  engine::Object& container = rt.require(parent);
  engine::Object& copy = source.scene().clone(source);
  copy.set_name(copy_name);
  copy.set_position({x, y, 0.0f});
  copy.set_euler_angles({0.0f, 0.0f, 0.0f});
  copy.set_parent(&container, true);
  return copy;
}

}  // namespace

void EatRect::AddMask(float x, float y) {
  // 1. Only the ice cream itself.
  if (!(x > kLeft && x < kRight && y > kBottom && y < kTop)) return;
  const GameManager& game = GameManager::Instance();
  // 2. Placing.
  if (game.check) place_topping(x, y);
  // 3. Eating.
  if (game.EatCheck) take_bite(x, y);
}

void EatRect::place_topping(float x, float y) {
  engine::Runtime& rt = engine::Runtime::current();
  ToppingAll& topping = scene_component<ToppingAll>(rt);
  // 1. The newest topping on top.
  ++A;
  // 2. The hint has done its job.
  topping.Indi->set_active(false);
  // 3. The topping, where the finger is.
  engine::Object& piece = copy_at(rt, "candy0", x, y, "ContainerA", "Topping");
  // 4. Its sound.
  rt.require("click").require<engine::AudioSource>().play();
  // 5. It pops and 6. wobbles.
  engine::tween::punch_scale(piece, kPopScale, kPopSec, kPopVibrato, kPopElasticity)
      .ease(Ease::OutBounce);
  engine::tween::punch_rotation(piece, kWobbleDeg, kPopSec, kPopVibrato, kPopElasticity)
      .ease(Ease::OutBounce);
  // 7. Over the older ones.
  piece.require<engine::SpriteRenderer>().sorting_order = A;
}

void EatRect::take_bite(float x, float y) {
  engine::Runtime& rt = engine::Runtime::current();
  // 1. One more bite.
  ++B;
  // 2. The bite hides the ice cream there.
  copy_at(rt, "EatMask", x, y, "ContainerB", "Bite");
  // 3. Its sound; what sat there goes with it, and the last bite is an "all gone".
  rt.require("EatSound").require<engine::AudioSource>().play();
  if (AllGone* gone = rt.find_component<AllGone>()) gone->bitten(x, y);
  // 4. Every 16 bites the child may start again.
  if (B >= kBitesPerEatAgain) {
    B = 0;
    engine::PressButton& again = *scene_component<ToppingAll>(rt).EatagainBtn;
    // A button that is up, or on its way up, stays as it is. Growing it again would start from
    // wherever the last grow's in-back dip has it: a child biting faster than the grow takes
    // would push each start further below zero, until the button, drawn inside out and ever
    // larger, lay over the middle of the ice cream.
    if (again.enabled()) return;
    engine::tween::scale(again.object(), kEatAgainScale, kEatAgainSec).ease(Ease::InBack);
    again.set_enabled(true);
  }
}

}  // namespace game
