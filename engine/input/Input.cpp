#include "engine/input/Input.h"

#include <utility>
#include <vector>

#include "engine/input/PressButton.h"
#include "engine/input/Targets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiHitTest.h"

namespace engine {
namespace {

constexpr std::string_view kPrimaryButton = "Fire1";

// The nearest live component of a kind on the object or above it, within its canvas.
template <typename T>
T* nearest_live(Object& object) {
  for (Object* o = &object; o; o = o->parent()) {
    if (T* found = o->get<T>(); found && found->is_live()) return found;
    if (o->get<Canvas>()) break;
  }
  return nullptr;
}

// Whether the object has a live component of that kind.
template <typename T>
bool any_live(const Object& object) {
  for (const auto& c : object.components()) {
    if (auto* found = dynamic_cast<T*>(c.get()); found && found->is_live()) return true;
  }
  return false;
}

}  // namespace

struct Input::State {
  // As the host last set it.
  Vec2 pointer_px{};
  bool down = false;
  // The finger went down since the last frame, even if it is up again already.
  bool went_down = false;
  bool back = false;
  // The back key went down since the last frame, even if it is up again already.
  bool back_went_down = false;
  bool cursor_visible = true;

  // As this frame sees it.
  bool frame_down = false;
  bool pressed_edge = false;
  bool released_edge = false;
  bool frame_back = false;
  bool back_pressed_edge = false;

  // A press on a collider.
  Ref<Object> press_object;
  std::vector<Ref<Component>> press_components;

  Input::RefusedPressHandler refused;

  // A press the UI took.
  bool ui_press = false;
  Ref<Button> button;
  Ref<ScrollView> scroll;
  Vec2 press_start_px{};
  Vec2 last_px{};

  void end_press() {
    press_object.reset();
    press_components.clear();
    if (Button* b = button.get()) {
      b->held_ = false;
      b->pointer_over_ = false;
    }
    ui_press = false;
    button.reset();
    scroll.reset();
  }
};

Input::Input(Runtime& runtime) : runtime_(runtime), state_(std::make_unique<State>()) {}

Input::~Input() = default;

void Input::set_pointer(Vec2 position_px, bool down) {
  if (down && !state_->down) state_->went_down = true;
  state_->pointer_px = position_px;
  state_->down = down;
}

void Input::set_back_key(bool held) {
  if (held && !state_->back) state_->back_went_down = true;
  state_->back = held;
}

void Input::forget_back_press() {
  state_->back_went_down = false;
}

Vec2 Input::pointer_position_px() const {
  return state_->pointer_px;
}

bool Input::button_held(std::string_view name) const {
  return name == kPrimaryButton && state_->frame_down;
}

bool Input::button_pressed_this_frame(std::string_view name) const {
  return name == kPrimaryButton && state_->pressed_edge;
}

bool Input::button_released_this_frame(std::string_view name) const {
  return name == kPrimaryButton && state_->released_edge;
}

bool Input::back_key_held() const {
  return state_->frame_back;
}

bool Input::back_key_pressed_this_frame() const {
  return state_->back_pressed_edge;
}

bool Input::cursor_visible() const {
  return state_->cursor_visible;
}

void Input::set_cursor_visible(bool visible) {
  state_->cursor_visible = visible;
}

Object* Input::pressed_object() const {
  return state_->press_object.get();
}

void Input::set_refused_press_handler(RefusedPressHandler handler) {
  state_->refused = std::move(handler);
}

void Input::refuse(Object& object) {
  if (!state_->refused) return;
  runtime_.guard({&object, nullptr, "refused press"}, [&] { state_->refused(object); });
}

void Input::process() {
  State& s = *state_;
  const bool was_down = s.frame_down;
  s.frame_down = s.down || s.went_down;
  s.went_down = false;
  s.pressed_edge = s.frame_down && !was_down;
  s.released_edge = !s.frame_down && was_down;

  // A press counts once, in the first frame after it, however short it was: held is what the
  // frame sees, pressed is whether it went down since the last frame.
  s.back_pressed_edge = s.back_went_down;
  s.back_went_down = false;
  s.frame_back = s.back || s.back_pressed_edge;

  if (s.pressed_edge) {
    begin_press();
  } else if (s.frame_down) {
    hold();
  } else if (s.released_edge) {
    release();
  }
}

void Input::begin_press() {
  State& s = *state_;
  s.end_press();
  const Vec2 px = s.pointer_px;

  // 1. The UI takes the press when an element that takes the pointer is under it.
  if (Object* hit = ui_element_at(runtime_, px)) {
    s.ui_press = true;
    s.press_start_px = px;
    s.last_px = px;
    s.button = nearest_live<Button>(*hit);
    s.scroll = nearest_live<ScrollView>(*hit);
    if (Button* b = s.button.get(); b && !b->interactable) {
      refuse(b->object());
    } else if (!b) {
      // A switched-off button is not live: look for one the press would have pressed.
      for (Object* o = hit; o; o = o->parent()) {
        if (o->get<Button>()) {
          refuse(*o);
          break;
        }
        if (o->get<Canvas>()) break;
      }
    }
    if (Button* b = s.button.get()) {
      b->held_ = true;
      b->pointer_over_ = true;
    }
    const std::size_t n = hit->components().size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = hit->components()[i].get();
      if (!c->is_live()) continue;
      runtime_.guard({hit, c, "pointer down"}, [c] { c->on_pointer_down(); });
    }
    return;
  }

  // 2. Otherwise the topmost collider under the finger is pressed.
  const Vec2 world = screen_to_world(runtime_, px).xy();
  BoxCollider* collider = runtime_.physics().collider_at(world);
  if (!collider) {
    if (BoxCollider* off = runtime_.physics().switched_off_collider_at(world)) {
      refuse(off->object());
    }
    return;
  }
  Object& o = collider->object();
  if (o.get<PressButton>() && !any_live<PressButton>(o)) {
    refuse(o);
  }
  s.press_object.reset(&o);
  for (const auto& c : o.components()) {
    if (c->is_live()) s.press_components.emplace_back(c.get());
  }
  tell_pressed("press", [](Component& c) { c.on_press(); });
}

void Input::hold() {
  if (state_->ui_press) {
    hold_ui();
  } else if (state_->press_object.is_set()) {
    tell_pressed("move", [](Component& c) { c.on_move(); });
  }
}

void Input::release() {
  if (state_->ui_press) {
    release_ui();
  } else if (state_->press_object.is_set()) {
    tell_pressed("release", [](Component& c) { c.on_release(); });
  }
  state_->end_press();
}

template <typename F>
void Input::tell_pressed(std::string_view operation, F&& hook) {
  State& s = *state_;
  Object* o = s.press_object.get();
  if (!o || o->being_destroyed()) {
    s.end_press();
    return;
  }
  // Copied: a hook may end the press (by destroying the object) while this runs.
  const std::vector<Ref<Component>> components = s.press_components;
  for (const Ref<Component>& ref : components) {
    Component* c = ref.get();
    // A removed component is never live again, so its press is over.
    if (!c || !c->is_live()) continue;
    runtime_.guard({o, c, operation}, [&] { hook(*c); });
  }
}

void Input::hold_ui() {
  State& s = *state_;
  const Vec2 px = s.pointer_px;
  ScrollView* scroll = s.scroll.get();
  if (scroll && scroll->is_live()) {
    const Vec2 delta = px - s.last_px;
    if (delta.x != 0.0f || delta.y != 0.0f) {
      runtime_.guard({&scroll->object(), scroll, "scroll"}, [&] { scroll->drag_by_px(delta); });
    }
    // Far enough from where it began, a press inside a scroll view is a scroll, not a tap.
    Button* b = s.button.get();
    if (b && (px - s.press_start_px).length() > kDragThresholdPx) {
      b->held_ = false;
      b->pointer_over_ = false;
      s.button.reset();
    }
  }
  s.last_px = px;
  if (Button* b = s.button.get()) {
    Object* top = ui_element_at(runtime_, px);
    b->pointer_over_ = top && nearest_live<Button>(*top) == b;
  }
}

void Input::release_ui() {
  State& s = *state_;
  Button* b = s.button.get();
  if (!b) return;
  Object* top = ui_element_at(runtime_, s.pointer_px);
  // Inside a scroll view the button may have glided away under a finger that stayed put (a
  // panel scrolling itself in): the finger did not scroll, so it is still a tap on what it
  // pressed. A press that has not been cancelled as a scroll has not moved that far.
  const bool glided_away = s.scroll.get() != nullptr;
  const bool over = glided_away || (top && nearest_live<Button>(*top) == b);
  b->held_ = false;
  b->pointer_over_ = false;
  if (over) runtime_.guard({&b->object(), b, "button"}, [b] { b->click(); });
}

}  // namespace engine
