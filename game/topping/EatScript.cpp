#include "game/topping/EatScript.h"

#include "engine/input/Input.h"
#include "engine/input/Targets.h"
#include "engine/runtime/Runtime.h"

namespace game {

void EatScript::on_press() {
  engine::Runtime& rt = runtime();
  // 1. The finger's point on the ice cream, 2. to the tap placer.
  const engine::Vec3 point = engine::screen_to_world(rt, rt.input().pointer_position_px());
  fsScript.AddMask(point.x, point.y);
  // 3. The pointer stays visible.
  rt.input().set_cursor_visible(true);
  // 4. Listeners.
  if (!ActionDownEvent.empty()) ActionDownEvent.raise();
}

void EatScript::describe(engine::TypeBuilder<EatScript>& t) {
  t.field("screenPoint", &EatScript::screenPoint);
}

}  // namespace game
