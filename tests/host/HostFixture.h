// Shared by the host tests: a runtime with an empty scene and an SdlHost with no window, fed
// SDL_Event structs straight in, on a clock the test moves by hand.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/math/Vec.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/SdlHost.h"

namespace host_test {

constexpr float kDt = 1.0f / 60.0f;

// Events as SDL delivers them.
inline SDL_Event mouse_button(Uint32 type, engine::Vec2 point, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<Sint32>(point.x);
  e.button.y = static_cast<Sint32>(point.y);
  return e;
}
inline SDL_Event mouse_motion(engine::Vec2 point, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = static_cast<Sint32>(point.x);
  e.motion.y = static_cast<Sint32>(point.y);
  return e;
}
// A touch at a normalised point (0..1 of the window).
inline SDL_Event finger(Uint32 type, SDL_FingerID id, engine::Vec2 normalised,
                        SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = normalised.x;
  e.tfinger.y = normalised.y;
  return e;
}
inline SDL_Event key(Uint32 type, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  return e;
}
inline SDL_Event window_event(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}
inline SDL_Event of_type(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// SDL_TOUCH_MOUSEID and SDL_MOUSE_TOUCHID, without the macros' C casts.
constexpr Uint32 kTouchMouseId = 0xffffffffu;
constexpr SDL_TouchID kMouseTouchId = -1;

class HostTest : public ::testing::Test {
 protected:
  HostTest() {
    runtime.create_empty_scene("Test");
    host = std::make_unique<engine::sdl::SdlHost>(runtime, engine::sdl::HostParts{},
                                                  [this] { return clock_sec; });
    host->set_window_size({600, 900}, {600, 900});
  }

  void feed(const SDL_Event& e) { host->handle_event(e); }
  // One frame of the game, as the host's loop would step it.
  void step() { runtime.step_frame(kDt); }
  bool held() { return runtime.input().button_held("Fire1"); }
  engine::Vec2 pointer() { return runtime.input().pointer_position_px(); }

  engine::Runtime runtime;
  double clock_sec = 0.0;
  std::unique_ptr<engine::sdl::SdlHost> host;
};

// For tests that run the host's own loop: SDL's event queue, and nothing else of SDL.
class HostLoopTest : public HostTest {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override { SDL_Quit(); }
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
};

inline void expect_px(engine::Vec2 got, engine::Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
}

}  // namespace host_test
