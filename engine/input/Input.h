// Input model. The host (the SDL backend or the replay runner) feeds pointer and key state in
// screen pixels; process() turns it into UI pointer-down, presses, per-frame moves and releases.
#pragma once

#include <string_view>

#include "engine/math/Vec.h"

namespace engine {

class Runtime;

class Input {
 public:
  explicit Input(Runtime& runtime);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // --- fed by the host, any time before the frame --------------------------------------------
  // Pointer position in screen pixels (origin top left, y down) and whether the finger is down.
  void set_pointer(Vec2 position_px, bool down);
  void set_back_key(bool held);

  // --- read by game code -----------------------------------------------------------------------
  Vec2 pointer_position_px() const;
  // "Fire1" is the primary button: the finger or the left mouse button, held anywhere.
  bool button_held(std::string_view name) const;
  bool button_pressed_this_frame(std::string_view name) const;
  bool button_released_this_frame(std::string_view name) const;
  bool back_key_held() const;
  bool cursor_visible() const;
  void set_cursor_visible(bool visible);

  // Frame phase 1.
  void process();

 private:
  struct State;
  Runtime& runtime_;
  State* state_;
};

}  // namespace engine
