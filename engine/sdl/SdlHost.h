// The SDL host: the desktop and phone frame loop around a Runtime. It turns SDL's events into the
// engine's input, keeps the runtime's screen size in step with the window, pauses the game while
// the player is away, and draws each frame.
//
// One frame (run_frame): events, step_frame(real frame time; the runtime caps long frames),
// render, swap.
//
// Screen. The runtime's screen is the whole drawable, whatever its shape: the camera and the
// canvases keep the 2:3 layout area whole and centred in it (engine/render/LayoutArea.h).
//
// Input. Mouse and touch are both the one finger. Window points are scaled to drawable pixels
// (they differ on high-density screens) and fed to Input::set_pointer. A press anywhere in the
// window is a press; a held finger that wanders out of the window stays on its edge. Touches
// use normalised coordinates (0..1 of the window). SDL's synthetic mouse events made from touches
// (and touches made from the mouse) are dropped, so one finger never counts twice; while one
// finger is down, other fingers are ignored. Escape and the Android back key are the back key.
//
// Pausing. Losing focus, being minimised or hidden, or going to the background pauses game time
// (no step_frame) and sound (MixerAudioDevice::pause_all), and lets go of the finger and the back
// key, since their release may never arrive. Coming back resumes both; the first frame back is a
// normal frame (kNominalFrameSec), never the time spent away.
//
// A scripted host (HostParts::scripted) belongs to a replay: the script owns the finger and the
// back key and the replay runner steps the frames, so the host only keeps the window's size,
// notices closing and draws.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "engine/math/Vec.h"

namespace engine {
class Runtime;
namespace gl {
class GlContext;
class Renderer;
}  // namespace gl
}  // namespace engine

namespace engine::sdl {

class MixerAudioDevice;

// What the host draws with and plays through. Any part may be missing: with no context or no
// renderer nothing is drawn (tests feed events to such a host), with no audio the game is silent.
struct HostParts {
  gl::GlContext* context = nullptr;
  gl::Renderer* renderer = nullptr;
  MixerAudioDevice* audio = nullptr;
  // A replay drives the input and the frames; the host ignores pointer, keys and pausing.
  bool scripted = false;
  // Ends the loop right after the first frame is presented (start-up measurements).
  bool quit_after_first_frame = false;
  // Frame-time measurements: no frame-rate limit, and every 10 s of real time one line with
  // the frames shown, their average and their worst time, from one present to the next.
  bool frame_times = false;
};

class SdlHost {
 public:
  // Monotonic seconds.
  using Clock = std::function<double()>;

  // The length of a frame that has no measured length: the first one, and the first after a pause.
  static constexpr double kNominalFrameSec = 1.0 / 60.0;

  // SDL hints the host relies on (no mouse-made touches, the Android back key as a key). Call
  // before SDL's video subsystem starts.
  static void set_hints();

  // Reads the window's size from the context when there is one. Without a clock, SDL's
  // performance counter.
  SdlHost(Runtime& runtime, HostParts parts, Clock clock = {});
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Runs frames until the window closes or the game quits. Returns the exit status (0).
  int run();
  // One frame: waits for an event while paused, handles the queued events, steps (unless paused),
  // draws. False once the loop should end.
  bool run_frame();

  // Handles every event in SDL's queue.
  void poll_events();
  // Handles one event (tests feed them straight in).
  void handle_event(const SDL_Event& event);
  // Draws the current state of the runtime and shows it; nothing without a renderer.
  void present();
  // Draws the current state into the back buffer without showing it (a screenshot reads it
  // before the next frame). False without a renderer.
  bool draw();
  // Runs after each frame present() draws, before it is shown: the moment to read it back.
  void set_before_swap(std::function<void()> before_swap) { before_swap_ = std::move(before_swap); }

  // Sets the window's size in window points and in drawable pixels, as the context reports them.
  // Called by the host itself when it has a context; tests call it to shape a window.
  void set_window_size(Vec2 window_size, Vec2 drawable_px);
  // A window point (SDL mouse coordinates) in screen pixels, and whether it is inside the window.
  Vec2 to_screen_px(Vec2 window_point, bool* inside = nullptr) const;

  // True while game time is held: the window lost focus, is minimised or hidden, or the app is
  // in the background.
  bool paused() const { return away_ != 0; }
  // The window was closed (SDL_QUIT) or the app is terminating.
  bool close_requested() const { return close_requested_; }
  // Frames drawn and presented so far.
  std::int64_t frames_presented() const { return frames_presented_; }

  // The finger as the host last fed it to the runtime's input.
  Vec2 pointer_px() const { return pointer_px_; }
  bool pointer_down() const { return pointer_down_; }
  bool back_key_held() const { return escape_held_ || android_back_held_; }

 private:
  // parts_.frame_times: the span of one line of figures, in seconds.
  static constexpr double kFrameTimesWindowSec = 10.0;
  void note_frame_time();
  // Why the game is away, as bits of away_.
  enum AwayReason : unsigned { kFocusLost = 1u, kMinimised = 2u, kBackground = 4u };

  void handle_window_event(const SDL_WindowEvent& event);
  void handle_key(const SDL_KeyboardEvent& event, bool down);
  void finger_down(Vec2 window_point);
  void finger_move(Vec2 window_point);
  void finger_up(Vec2 window_point);
  void set_away(unsigned reason, bool away);
  void feed_input();
  void refresh_window_size();
  // Seconds of game time for the frame about to run.
  double take_frame_time();
  // Holds a frame to its nominal length when the driver does not wait for the display.
  void limit_frame_rate(double frame_start_sec);

  Runtime& runtime_;
  HostParts parts_;
  Clock clock_;
  std::function<void()> before_swap_;

  Vec2 window_size_;
  Vec2 drawable_px_;
  Vec2 window_to_drawable_{1.0f, 1.0f};

  Vec2 pointer_px_;
  bool pointer_down_ = false;
  bool mouse_down_ = false;
  std::optional<SDL_FingerID> finger_;
  bool escape_held_ = false;
  bool android_back_held_ = false;
  // SDL ticks (milliseconds) when the last scene load ended: a back press made before then was
  // made while the scene was loading, for the scene that is gone.
  Uint32 scene_ready_ms_ = 0;

  unsigned away_ = 0;
  bool close_requested_ = false;
  bool redraw_ = false;
  std::optional<double> last_frame_sec_;
  std::int64_t frames_presented_ = 0;
  // For parts_.frame_times: the last present, and the frames since the last line.
  double last_present_sec_ = -1.0;
  double window_start_sec_ = -1.0;
  double window_worst_sec_ = 0.0;
  std::int64_t window_frames_ = 0;
};

}  // namespace engine::sdl
