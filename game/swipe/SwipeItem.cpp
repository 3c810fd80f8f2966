#include "game/swipe/SwipeItem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/state/GameManager.h"

namespace game::swipe {
namespace {

// The scale of a scoop made by any swipe but a down swipe.
constexpr float kSideScale = 0.6f;
// A scoop dropped outside: its size, the push along the item's back (force units) and how long
// it falls before it is gone (seconds).
constexpr float kDroppedScale = 0.5f;
constexpr float kDropPush = 10.0f;
constexpr float kDroppedSec = 1.5f;

}  // namespace

void SwipeItem::on_create() {
  move.reset();
  inst = true;
}

void SwipeItem::on_pointer_down() {
  engine::Runtime& rt = runtime();
  firstPressPos = rt.input().pointer_position_px();
  rt.require(rules().press_sound).require<engine::AudioSource>().play();
  objGen = true;
  objDrag = false;
  inst = false;
}

void SwipeItem::on_step(float /*dt_sec*/) {
  engine::Input& input = runtime().input();
  if (input.button_held("Fire1")) {
    SwipeDedection();
    Drags();
  } else if (input.button_released_this_frame("Fire1")) {
    EggsUp_Func();
    if (srct) srct->set_enabled(true);
    objGen = false;
    move.reset();
  }
}

void SwipeItem::SwipeDedection() {
  // 1. Only during a press that has made nothing yet, and not after a left swipe.
  if (!objGen || objDrag) return;
  // 2. Where the finger is now, and how far it has come (y up, as the rules read it).
  engine::Runtime& rt = runtime();
  secondPressPos = rt.input().pointer_position_px();
  currentSwip = {secondPressPos.x - firstPressPos.x, firstPressPos.y - secondPressPos.y};
  // 3. One copy a press.
  if (inst) return;
  // 4. The rules, in their order.
  const Matches matches = test_swipe(currentSwip, rt.screen_size_px(), {down, up, left, right});
  for (Direction d : {Direction::Down, Direction::Up, Direction::Left, Direction::Right}) {
    const bool matched =
        (d == Direction::Down && matches.down) || (d == Direction::Up && matches.up) ||
        (d == Direction::Left && matches.left) || (d == Direction::Right && matches.right);
    if (matched) engine::log_debug("SWIPE: {}", log_text(d));
  }
  if (matches.left) objDrag = true;
  if (!matches.any()) return;
  // 5. The scoop, at the first rule's size; the drag puts it under the finger this frame.
  const float scale = matches.first() == Direction::Down ? rules().down_scale : kSideScale;
  objGen = false;
  inst = true;
  engine::Object& copy = rt.active_scene()->clone(*preFabInst);
  copy.set_euler_angles({0, 0, 0});
  copy.set_local_scale({scale, scale, 1});
  move = &copy;
}

void SwipeItem::Drags() {
  if (!move) return;
  engine::Runtime& rt = runtime();
  const engine::Camera* camera = engine::Camera::main(rt);
  if (!camera) return;
  const engine::Vec3 at = camera->screen_to_world(rt.input().pointer_position_px());
  move->set_position({at.x, at.y, 0});
  if (srct) srct->set_enabled(false);
}

void SwipeItem::EggsUp_Func() {
  // Nothing to let go of: a press that made no scoop, or another item's.
  if (!inst || !move) return;
  engine::Object& scoop = *move;
  if (!rules().target.contains(scoop.position())) {
    MyElsePart(scoop);
    return;
  }
  inst = false;
  place(scoop);
  GameManager& game = GameManager::Instance();
  game.Value += 1;
  placed(game.Value);
  move.reset();
}

void SwipeItem::MyElsePart(engine::Object& scoop) {
  // Off it falls, pushed back from the picture, at half size; gone soon after.
  auto& body = scoop.add<engine::RigidBody>();
  const engine::Vec3 back = object().world_rotation().rotate({0, 0, -1});
  body.add_force({back.x * kDropPush, back.y * kDropPush, back.z * kDropPush});
  body.use_gravity = true;
  scoop.set_local_scale({kDroppedScale, kDroppedScale, 0});
  start(gone_later(&scoop), "gone_later");
}

engine::Sequence SwipeItem::gone_later(engine::Ref<engine::Object> scoop) {
  co_await engine::wait(kDroppedSec);
  if (scoop) scoop->destroy();
}

}  // namespace game::swipe
