#include "engine/replay/ScriptRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Targets.h"
#include "engine/runtime/Runtime.h"

namespace engine {

// The pointer state is copied from Input so that the first frame does not lift a finger that is
// already down. An fps below 1 counts as 1, here and in frames_for, which avoids a division by
// zero. dt_sec_ reads options_, so options_ must stay declared before it.
ScriptRunner::ScriptRunner(Runtime& runtime, RunOptions options)
    : runtime_(runtime),
      options_(std::move(options)),
      dt_sec_(1.0f / static_cast<float>(std::max(options_.fps, 1))),
      pointer_px_(runtime.input().pointer_position_px()),
      down_(runtime.input().button_held("Fire1")),
      back_(runtime.input().back_key_held()) {
  if (dt_sec_ > runtime_.max_frame_sec()) runtime_.set_max_frame_sec(dt_sec_);
}

std::int64_t ScriptRunner::frames_for(double seconds) const {
  return std::llround(seconds * static_cast<double>(std::max(options_.fps, 1)));
}

RunResult ScriptRunner::run(const Script& script) {
  if (runtime_.quit_requested()) return {};
  for (const ScriptCommand& cmd : script.commands) {
    std::string reason;
    const Outcome outcome = execute(cmd, reason);
    if (outcome == Outcome::Quit) return {};
    if (outcome == Outcome::Fail) {
      reason = fmt::format("line {}: {}: {}", cmd.line, script_op_name(cmd.op), reason);
      log_error("REPLAY: {}", reason);
      return {kExitFailed, false, std::move(reason)};
    }
  }
  return {};
}

bool ScriptRunner::step_frames(std::int64_t count) {
  // The quit test comes first so that no frame is stepped after a quit and a count of 0 still
  // reports it.
  return !runtime_.quit_requested() && frames(count) == Outcome::Next;
}

ScriptRunner::Outcome ScriptRunner::frame(Vec2 pointer_px, bool down) {
  pointer_px_ = pointer_px;
  down_ = down;
  Input& input = runtime_.input();
  // Input is set before the step so that the game sees it in this very frame. The hook runs before
  // the quit test, so a quit it asks for ends the run without another frame.
  input.set_pointer(pointer_px_, down_);
  input.set_back_key(back_);
  runtime_.step_frame(dt_sec_);
  ++frames_run_;
  if (options_.after_frame) options_.after_frame();
  return runtime_.quit_requested() ? Outcome::Quit : Outcome::Next;
}

ScriptRunner::Outcome ScriptRunner::frames(std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i) {
    if (frame(pointer_px_, down_) == Outcome::Quit) return Outcome::Quit;
  }
  return Outcome::Next;
}

bool ScriptRunner::resolve(const ScriptTarget& target, Vec2& px, std::string& reason) {
  switch (target.kind) {
    case ScriptTarget::Kind::Pixels:
      px = target.point;
      return true;
    case ScriptTarget::Kind::World:
      px = world_to_screen_px(runtime_, {target.point.x, target.point.y, 0.0f});
      return true;
    case ScriptTarget::Kind::Object: {
      const Object* object = runtime_.find(target.object);
      if (!object) {
        reason = fmt::format("no active object named \"{}\" in scene \"{}\"", target.object,
                             runtime_.active_scene_name());
        return false;
      }
      try {
        px = target_point_px(runtime_, *object);
      } catch (const std::exception& e) {
        reason = fmt::format("cannot find where \"{}\" is: {}", target.object, e.what());
        return false;
      }
      const Vec2 screen = runtime_.screen_size_px();
      if (options_.onscreen_targets &&
          (px.x < 0.0f || px.y < 0.0f || px.x > screen.x || px.y > screen.y)) {
        reason = fmt::format(
            "\"{}\" is outside the window, at ({:.0f}, {:.0f}) px of {:.0f} x {:.0f}: no finger "
            "can press it there",
            target.object, px.x, px.y, screen.x, screen.y);
        return false;
      }
      return true;
    }
  }
  return false;
}

ScriptRunner::Outcome ScriptRunner::execute(const ScriptCommand& cmd, std::string& reason) {
  Vec2 a;
  Vec2 b;
  // Both ends of a drag are fixed before its first frame. An object that appears only after the
  // press is not found, and one that moves during the drag is not followed.
  if (!cmd.targets.empty() && !resolve(cmd.targets[0], a, reason)) return Outcome::Fail;
  if (cmd.targets.size() > 1 && !resolve(cmd.targets[1], b, reason)) return Outcome::Fail;

  switch (cmd.op) {
    case ScriptOp::Wait:
      return frames(frames_for(cmd.seconds));

    case ScriptOp::UntilScene: {
      if (runtime_.active_scene_name() == cmd.name) return Outcome::Next;
      const auto& order = runtime_.build_order();
      // Fails at once for a scene that is not listed instead of stepping through the whole wait.
      // An empty build order cannot rule a name out, so the check is skipped.
      if (!order.empty() && std::find(order.begin(), order.end(), cmd.name) == order.end()) {
        reason = fmt::format("scene \"{}\" is not in the build order", cmd.name);
        return Outcome::Fail;
      }
      // With 0 seconds the loop does not run, and a scene that is not yet active fails straight
      // away.
      const std::int64_t most = frames_for(cmd.seconds);
      for (std::int64_t i = 0; i < most; ++i) {
        if (frame(pointer_px_, down_) == Outcome::Quit) return Outcome::Quit;
        if (runtime_.active_scene_name() == cmd.name) return Outcome::Next;
      }
      reason = fmt::format("scene \"{}\" was not reached within {} s (the active scene is \"{}\")",
                           cmd.name, cmd.seconds, runtime_.active_scene_name());
      return Outcome::Fail;
    }

    case ScriptOp::Press:
      return frame(a, true);
    case ScriptOp::Move:
      return frame(a, down_);
    case ScriptOp::Release:
      return frame(pointer_px_, false);

    case ScriptOp::Tap:
    case ScriptOp::Hold: {
      if (frame(a, true) == Outcome::Quit) return Outcome::Quit;
      if (cmd.op == ScriptOp::Hold && frames(frames_for(cmd.seconds)) == Outcome::Quit) {
        return Outcome::Quit;
      }
      return frame(a, false);
    }

    case ScriptOp::Drag: {
      if (frame(a, true) == Outcome::Quit) return Outcome::Quit;
      // At least one step, so even a drag of 0 s reaches B with the finger down before lifting. A
      // drag from 0 to 90 pixels in 0.05 s at 60 fps has 3 steps, at 30, 60 and 90, and takes 5
      // frames with the press and the release.
      const std::int64_t steps = std::max<std::int64_t>(frames_for(cmd.seconds), 1);
      for (std::int64_t i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(static_cast<double>(i) / static_cast<double>(steps));
        // Exactly on B at the last step, whatever the rounding on the way.
        const Vec2 p = i == steps ? b : a + (b - a) * t;
        if (frame(p, true) == Outcome::Quit) return Outcome::Quit;
      }
      return frame(b, false);
    }

    case ScriptOp::Back: {
      back_ = true;
      const Outcome held = frames(std::max<std::int64_t>(frames_for(cmd.seconds), 1));
      // Cleared before the quit test so that a later run does not start with the key held. Input
      // learns of the release in the next frame.
      back_ = false;
      if (held == Outcome::Quit) return Outcome::Quit;
      return frame(pointer_px_, down_);
    }

    case ScriptOp::Shot:
      if (options_.on_shot) options_.on_shot(cmd.name);
      return Outcome::Next;
  }
  return Outcome::Next;
}

}  // namespace engine
