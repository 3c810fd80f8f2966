// Input model. The host (the SDL backend or the replay runner) feeds pointer and key state in
// screen pixels; process() turns it into UI pointer-down, presses, per-frame moves and releases.
//
// Routing, once per frame (frame phase 1):
//   finger goes down  The UI first: the topmost UI element that takes pointer events (see
//                     ui_element_at) gets on_pointer_down() on its object's live components. A
//                     Button at or above it is pressed, a ScrollView at or above it is dragged.
//                     The world does not see a press the UI took. Otherwise the press lands on
//                     the topmost collider (Physics::collider_at) and its object's live
//                     components get on_press().
//   held              on_move() every later frame, whether or not the finger moves. A UI press
//                     drags its scroll view; moving more than kDragThresholdPx from the press
//                     point inside a scroll view cancels the button press (a scroll, not a tap).
//   finger lifts      on_release() once. A Button is clicked when the release is over the same
//                     button (the topmost UI element there belongs to it), or, inside a scroll
//                     view, when the press was not cancelled as a scroll: the button may have
//                     glided away under a finger that stayed put.
// A component removed during a held press gets no more moves or release; a destroyed object
// ends the press. A tap that goes down and up between two frames still presses, and releases in
// the next frame.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/math/Vec.h"

namespace engine {

class Runtime;
class Object;

class Input {
 public:
  // Pointer travel from the press point, in pixels, that turns a press inside a scroll view into
  // a scroll.
  static constexpr float kDragThresholdPx = 10.0f;

  explicit Input(Runtime& runtime);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // --- fed by the host, any time before the frame --------------------------------------------
  // Pointer position in screen pixels (origin top left, y down) and whether the finger is down.
  void set_pointer(Vec2 position_px, bool down);
  void set_back_key(bool held);
  // Drops a back press that has not reached a frame yet: the scene it was meant for is gone
  // (called when a scene loads).
  void forget_back_press();

  // --- read by game code -----------------------------------------------------------------------
  Vec2 pointer_position_px() const;
  // "Fire1" is the primary button: the finger or the left mouse button, held anywhere.
  bool button_held(std::string_view name) const;
  bool button_pressed_this_frame(std::string_view name) const;
  bool button_released_this_frame(std::string_view name) const;
  bool back_key_held() const;
  // The back key went down since the last frame (a press shorter than a frame included): true
  // in exactly one frame per press, however long the key is then held.
  bool back_key_pressed_this_frame() const;
  bool cursor_visible() const;
  void set_cursor_visible(bool visible);
  // The object whose collider a held press began on, or null.
  Object* pressed_object() const;
  // Called with the thing a press landed on that is there but not ready for it: a button that
  // is not interactable or switched off, a press button switched off, a thing whose collider is
  // switched off. The game answers it (a wiggle and a sound); empty by default.
  using RefusedPressHandler = std::function<void(Object& refused)>;
  void set_refused_press_handler(RefusedPressHandler handler);

  // Frame phase 1.
  void process();

 private:
  struct State;

  void begin_press();
  void refuse(Object& object);
  void hold();
  void release();
  void hold_ui();
  void release_ui();
  // Calls a hook on the live components of a press that are still there.
  template <typename F>
  void tell_pressed(std::string_view operation, F&& hook);

  Runtime& runtime_;
  std::unique_ptr<State> state_;
};

}  // namespace engine
