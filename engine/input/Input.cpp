#include "engine/input/Input.h"

namespace engine {

struct Input::State {
  Vec2 pointer_px{};
  bool down = false;
  bool back = false;
  bool cursor_visible = true;
};

Input::Input(Runtime& runtime) : runtime_(runtime), state_(new State) {}
Input::~Input() { delete state_; }
void Input::set_pointer(Vec2 position_px, bool down) {
  state_->pointer_px = position_px;
  state_->down = down;
}
void Input::set_back_key(bool held) { state_->back = held; }
Vec2 Input::pointer_position_px() const { return state_->pointer_px; }
bool Input::button_held(std::string_view name) const { return name == "Fire1" && state_->down; }
bool Input::button_pressed_this_frame(std::string_view) const { return false; }
bool Input::button_released_this_frame(std::string_view) const { return false; }
bool Input::back_key_held() const { return state_->back; }
bool Input::cursor_visible() const { return state_->cursor_visible; }
void Input::set_cursor_visible(bool visible) { state_->cursor_visible = visible; }
void Input::process() { (void)runtime_; }

}  // namespace engine
