#include "game/drag/Drag.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/Targets.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "game/drag/MixingTools.h"

namespace game {

int DragAction::subscribe(Handler handler) {
  const int id = next_id_++;
  handlers_.push_back({id, std::move(handler)});
  return id;
}

void DragAction::unsubscribe(int id) {
  std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

void DragAction::raise() const {
  // A copy, so a handler may subscribe or unsubscribe while the list is raised.
  const std::vector<Entry> handlers = handlers_;
  for (const Entry& e : handlers) e.handler();
}

engine::Vec3 Drag::finger_point() const {
  engine::Runtime& rt = runtime();
  engine::Vec3 point = engine::screen_to_world(rt, rt.input().pointer_position_px());
  point.z = screenPoint.z;
  return point;
}

void Drag::on_press() {
  // 1. Where the object sits from the finger, and 2. where it goes back to.
  const engine::Vec3 position = object().position();
  offset = position - finger_point();
  PST = position;
  // 3. The pointer stays visible.
  runtime().input().set_cursor_visible(true);
  // 4. A tool's press action. The tool is known by name; it is looked up once a press.
  tool_ = mixing_tool(object().name());
  if (tool_) tool_->press(*this);
  // 5. Listeners.
  if (!ActionDownEvent.empty()) ActionDownEvent.raise();
}

void Drag::on_move() {
  // 1. The grab point stays under the finger.
  engine::Vec3 target = finger_point() + offset;
  object().set_position(target);
  // 2. A tool stays in its rectangle and mixes while it is held.
  if (tool_) {
    target.x = std::clamp(target.x, tool_->x_min, tool_->x_max);
    target.y = std::clamp(target.y, tool_->y_min, tool_->y_max);
    object().set_position(target);
    run_mixing_effects(*tool_, *this);
  }
  // 3. Listeners.
  if (!ActionMoveEvent.empty()) ActionMoveEvent.raise();
}

void Drag::on_release() {
  // 1. The pointer stays visible.
  runtime().input().set_cursor_visible(true);
  // 2. Back where the press began, at once.
  object().set_position(PST);
  // 3. A tool's release action.
  if (tool_) tool_->release(*this);
  // 4. Listeners.
  if (!ActionUpEvent.empty()) ActionUpEvent.raise();
}

void Drag::describe(engine::TypeBuilder<Drag>& t) {
  t.field("screenPoint", &Drag::screenPoint);
  t.field("offset", &Drag::offset);
  t.field("PST", &Drag::PST);
  t.field("mix3", &Drag::mix3);
  t.field("Bar", &Drag::Bar);
  t.field("Part", &Drag::Part);
  t.field("MixerSp", &Drag::MixerSp);
}

}  // namespace game
