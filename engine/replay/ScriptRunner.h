// Plays a parsed script against a runtime: feeds the pointer and the back key to engine::Input and
// steps frames of 1/fps game seconds. The replay command line, the screenshot mode and the test
// harness all run scripts through it.
//
// Frames each command takes, with n = round(S * fps):
//   wait S              n frames (none for 0)
//   until-scene NAME M  none when NAME is already active; otherwise frames until it is (checked
//                       after each frame, so the frame of the load is the last), at most
//                       round(M * fps); not reached is a failure
//   press T             1 frame: the finger goes down on T
//   move T              1 frame: the finger is at T, down or up as it was
//   release             1 frame: the finger lifts where it is
//   tap T               2 frames: down on T, then up on T
//   hold T S            n + 2 frames: down on T, n frames held still, up on T
//   drag A B S          m + 2 frames with m = max(n, 1): down on A, m frames moving in even steps
//                       (the last one on B), up on B
//   back S              m + 1 frames with m = max(n, 1): the back key held for m frames, released
//                       in the next
//   shot NAME           no frame: the shot callback saves the current frame (ignored without one)
// The finger's position and whether it is down carry over from one command to the next.
// Targets are resolved when their command starts: an object target that is not active then fails
// the run, naming it; so does one outside the window when RunOptions::onscreen_targets is set. The
// run ends early, and well (ok, exit 0), when the game asks to quit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Vec.h"
#include "engine/replay/Script.h"

namespace engine {

class Runtime;

// Exit statuses of a replay.
inline constexpr int kExitOk = 0;
// A command failed: a target not found, a scene not reached.
inline constexpr int kExitFailed = 1;
// A bad command line or a bad script line; nothing ran.
inline constexpr int kExitBadInput = 2;

struct RunResult {
  int exit_code = kExitOk;
  bool ok = true;
  // Why the run failed, naming the script line; empty when ok.
  std::string reason;
};

struct RunOptions {
  // Frames per game second.
  int fps = 60;
  // Saves the current frame under a name (a rendering run); null ignores `shot`.
  std::function<void(const std::string& name)> on_shot;
  // Runs after every frame (a window draws and polls its events here; it may call
  // Runtime::quit to end the run).
  std::function<void()> after_frame;
  // An object target whose point lies outside the window fails its command, as no finger could
  // press there (--onscreen-targets). Off by default: some tests reach objects waiting off screen.
  bool onscreen_targets = false;
};

class ScriptRunner {
 public:
  // Starts from the pointer state the runtime's Input has now. A frame longer than the
  // runtime's cap (fps below 10) raises the cap so that script times stay game seconds.
  explicit ScriptRunner(Runtime& runtime, RunOptions options = {});

  // Runs the commands in order. Several scripts may be run one after another; the finger's
  // state carries over.
  RunResult run(const Script& script);

  // Steps frames with the input as it is (tests step time this way). False when the game quit.
  bool step_frames(std::int64_t count);

  // Frames stepped so far, over every run.
  std::int64_t frames_run() const { return frames_run_; }

 private:
  enum class Outcome { Next, Quit, Fail };

  Outcome execute(const ScriptCommand& cmd, std::string& reason);
  // Steps one frame with this input; Quit when the game asked to quit.
  Outcome frame(Vec2 pointer_px, bool down);
  Outcome frames(std::int64_t count);
  bool resolve(const ScriptTarget& target, Vec2& px, std::string& reason);
  std::int64_t frames_for(double seconds) const;

  Runtime& runtime_;
  RunOptions options_;
  float dt_sec_;
  Vec2 pointer_px_;
  bool down_ = false;
  bool back_ = false;
  std::int64_t frames_run_ = 0;
};

}  // namespace engine
