#include "engine/sdl/SdlHost.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/gl/GlContext.h"
#include "engine/gl/Renderer.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/MixerAudioDevice.h"

namespace engine::sdl {
namespace {

// How long a paused host sleeps waiting for something to happen, in milliseconds. Short enough
// that a return is seen at once, long enough that a game in the background costs nothing.
constexpr int kPausedWaitMs = 250;

// SDL_TOUCH_MOUSEID and SDL_MOUSE_TOUCHID, without the C casts of SDL's macros: the mouse id of
// mouse events SDL made from a touch, and the touch id of touches it made from the mouse.
constexpr Uint32 kTouchMouseId = std::numeric_limits<Uint32>::max();
constexpr SDL_TouchID kMouseTouchId = -1;

double performance_seconds() {
  static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

}  // namespace

void SdlHost::set_hints() {
  // One finger is one pointer: no touches made from the mouse, no mouse events made from
  // touches. The event handler drops both kinds as well (kMouseTouchId, kTouchMouseId), since
  // not every platform's backend keeps to the hints.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // Android's back key arrives as SDLK_AC_BACK instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Clicking another window pauses the game; it should not also minimise a fullscreen one.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
}

SdlHost::SdlHost(Runtime& runtime, HostParts parts, Clock clock)
    : runtime_(runtime), parts_(parts), clock_(std::move(clock)) {
  if (!clock_) clock_ = performance_seconds;
  refresh_window_size();
}

int SdlHost::run() {
  while (run_frame()) {
  }
  return 0;
}

bool SdlHost::run_frame() {
  if (paused() && !close_requested_) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kPausedWaitMs)) handle_event(event);
  }
  poll_events();
  if (close_requested_ || runtime_.quit_requested()) return false;

  if (!paused()) {
    const double start_sec = clock_();
    const double dt_sec = take_frame_time();
    refresh_window_size();
    feed_input();
    const std::int64_t loads_before = runtime_.scene_loads();
    runtime_.step_frame(static_cast<float>(dt_sec));
    if (runtime_.scene_loads() != loads_before) scene_ready_ms_ = SDL_GetTicks();
    if (runtime_.quit_requested()) return false;
    present();
    limit_frame_rate(start_sec);
  } else if (redraw_ && (away_ & (kMinimised | kBackground)) == 0) {
    // Only focus is gone: the window is still on screen and may need repainting.
    present();
  }
  return !(parts_.quit_after_first_frame && frames_presented_ > 0);
}

void SdlHost::poll_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle_event(event);
}

void SdlHost::handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      close_requested_ = true;
      return;
    case SDL_WINDOWEVENT:
      handle_window_event(event.window);
      return;
    default:
      break;
  }
  if (parts_.scripted) return;

  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      set_away(kBackground, true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      set_away(kBackground, false);
      break;

    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == kTouchMouseId || event.button.button != SDL_BUTTON_LEFT) break;
      if (pointer_down_) break;
      finger_down({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      mouse_down_ = pointer_down_;
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == kTouchMouseId || finger_) break;
      finger_move({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == kTouchMouseId || event.button.button != SDL_BUTTON_LEFT) break;
      if (!mouse_down_) break;
      mouse_down_ = false;
      finger_up({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      break;

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& touch = event.tfinger;
      if (touch.touchId == kMouseTouchId) break;
      const Vec2 point{touch.x * window_size_.x, touch.y * window_size_.y};
      if (event.type == SDL_FINGERDOWN) {
        if (pointer_down_) break;
        finger_down(point);
        if (pointer_down_) finger_ = touch.fingerId;
      } else if (finger_ == touch.fingerId) {
        if (event.type == SDL_FINGERMOTION) {
          finger_move(point);
        } else {
          finger_.reset();
          finger_up(point);
        }
      }
      break;
    }

    case SDL_KEYDOWN:
      handle_key(event.key, true);
      break;
    case SDL_KEYUP:
      handle_key(event.key, false);
      break;
    default:
      break;
  }
}

void SdlHost::handle_window_event(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      refresh_window_size();
      redraw_ = true;
      return;
    case SDL_WINDOWEVENT_EXPOSED:
      redraw_ = true;
      return;
    case SDL_WINDOWEVENT_CLOSE:
      // The only window: closing it is quitting, whether or not SDL_QUIT follows.
      close_requested_ = true;
      return;
    default:
      break;
  }
  if (parts_.scripted) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      set_away(kFocusLost, true);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      set_away(kFocusLost, false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      set_away(kMinimised, true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      set_away(kMinimised, false);
      break;
    default:
      break;
  }
}

void SdlHost::handle_key(const SDL_KeyboardEvent& event, bool down) {
  // A key held down repeats; that is still the one press. A press made while the last scene
  // was loading was meant for the scene before it.
  const bool stale = SDL_TICKS_PASSED(scene_ready_ms_, event.timestamp + 1);
  if (down && (event.repeat != 0 || stale)) return;
  if (event.keysym.sym == SDLK_ESCAPE) {
    escape_held_ = down;
  } else if (event.keysym.sym == SDLK_AC_BACK) {
    android_back_held_ = down;
  } else {
    return;
  }
  feed_input();
}

void SdlHost::finger_down(Vec2 window_point) {
  bool inside = false;
  const Vec2 px = to_screen_px(window_point, &inside);
  // A press that starts outside the window (a stray event after a resize) is no press.
  if (!inside) return;
  pointer_px_ = px;
  pointer_down_ = true;
  feed_input();
}

void SdlHost::finger_move(Vec2 window_point) {
  pointer_px_ = to_screen_px(window_point);
  feed_input();
}

void SdlHost::finger_up(Vec2 window_point) {
  if (!pointer_down_) return;
  pointer_px_ = to_screen_px(window_point);
  pointer_down_ = false;
  feed_input();
}

Vec2 SdlHost::to_screen_px(Vec2 window_point, bool* inside) const {
  const Vec2 px{window_point.x * window_to_drawable_.x, window_point.y * window_to_drawable_.y};
  const Vec2 size = drawable_px_;
  if (inside) *inside = px.x >= 0.0f && px.y >= 0.0f && px.x < size.x && px.y < size.y;
  return {std::clamp(px.x, 0.0f, size.x), std::clamp(px.y, 0.0f, size.y)};
}

void SdlHost::set_away(unsigned reason, bool away) {
  const bool was_paused = paused();
  away_ = away ? (away_ | reason) : (away_ & ~reason);
  if (paused() == was_paused) return;

  if (paused()) {
    // Whatever the finger and the keys were doing, their release may never reach us.
    pointer_down_ = false;
    mouse_down_ = false;
    finger_.reset();
    escape_held_ = false;
    android_back_held_ = false;
    feed_input();
    if (parts_.audio) parts_.audio->pause_all();
    redraw_ = true;
    log_debug("HOST: paused");
  } else {
    if (parts_.audio) parts_.audio->resume_all();
    // The time away is not game time: the first frame back has the nominal length.
    last_frame_sec_.reset();
    log_debug("HOST: resumed");
  }
}

void SdlHost::feed_input() {
  if (parts_.scripted) return;
  Input& input = runtime_.input();
  input.set_pointer(pointer_px_, pointer_down_);
  input.set_back_key(back_key_held());
}

void SdlHost::set_window_size(Vec2 window_size, Vec2 drawable_px) {
  window_size_ = window_size;
  drawable_px_ = drawable_px;
  window_to_drawable_ = {window_size.x > 0.0f ? drawable_px.x / window_size.x : 1.0f,
                         window_size.y > 0.0f ? drawable_px.y / window_size.y : 1.0f};
  // A minimised window can report no size at all; the game keeps the last real one.
  if (drawable_px.x > 0.0f && drawable_px.y > 0.0f) runtime_.set_screen_size_px(drawable_px);
}

void SdlHost::refresh_window_size() {
  if (!parts_.context) return;
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(parts_.context->window(), &w, &h);
  const Vec2 window{static_cast<float>(w), static_cast<float>(h)};
  const Vec2 drawable = parts_.context->drawable_size_px();
  if (window == window_size_ && drawable == drawable_px_) return;
  set_window_size(window, drawable);
}

double SdlHost::take_frame_time() {
  const double now_sec = clock_();
  const double dt_sec =
      last_frame_sec_ ? std::max(now_sec - *last_frame_sec_, 0.0) : kNominalFrameSec;
  last_frame_sec_ = now_sec;
  return dt_sec;
}

void SdlHost::limit_frame_rate(double frame_start_sec) {
  // With vsync the swap already waits for the display; without it (the offscreen driver, some
  // desktops) a frame loop would spin a core for frames nobody sees.
  if (!parts_.context || parts_.context->swap_paces() || parts_.frame_times) return;
  const double left_sec = kNominalFrameSec - (clock_() - frame_start_sec);
  if (left_sec > 0.001) SDL_Delay(static_cast<Uint32>(left_sec * 1000.0));
}

void SdlHost::present() {
  redraw_ = false;
  // Where the swap does not wait for the display (no vsync, the offscreen driver), the GL could
  // queue frame after frame while the game runs ahead, each holding memory: the last frame is
  // finished before the next is drawn, so the loop is never more than one frame ahead.
  if (parts_.context && !parts_.context->swap_paces() && frames_presented_ > 0) {
    parts_.context->finish();
  }
  if (!draw()) return;
  if (before_swap_) before_swap_();
  parts_.context->swap();
  ++frames_presented_;
  if (parts_.frame_times) note_frame_time();
}

void SdlHost::note_frame_time() {
  const double now_sec = clock_();
  if (last_present_sec_ >= 0.0) {
    window_worst_sec_ = std::max(window_worst_sec_, now_sec - last_present_sec_);
    ++window_frames_;
  } else {
    window_start_sec_ = now_sec;
  }
  last_present_sec_ = now_sec;
  const double span_sec = now_sec - window_start_sec_;
  if (span_sec < kFrameTimesWindowSec || window_frames_ == 0) return;
  log_info(
      "HOST: frame times over {:.1f} s in \"{}\": {} frames, average {:.2f} ms, worst {:.2f} ms",
      span_sec, runtime_.active_scene_name(), window_frames_,
      span_sec * 1000.0 / static_cast<double>(window_frames_), window_worst_sec_ * 1000.0);
  window_start_sec_ = now_sec;
  window_worst_sec_ = 0.0;
  window_frames_ = 0;
}

bool SdlHost::draw() {
  if (!parts_.context || !parts_.renderer) return false;
  refresh_window_size();
  parts_.renderer->render(runtime_, drawable_px_);
  return true;
}

}  // namespace engine::sdl
