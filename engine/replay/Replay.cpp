#include "engine/replay/Replay.h"

#include <fmt/format.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/core/Random.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/replay/Script.h"
#include "engine/replay/Trace.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/CrashReporter.h"

namespace engine {

int run_replay(Runtime& runtime, const CommandLine& command_line, const ReplayHooks& hooks) {
  std::ofstream trace_file;
  if (command_line.trace) {
    trace_file.open(*command_line.trace, std::ios::binary | std::ios::trunc);
    if (!trace_file) {
      fmt::print(stderr, "icecream: cannot write the trace \"{}\"\n", command_line.trace->string());
      return kExitBadInput;
    }
  }
  Trace trace(runtime, command_line.trace ? &trace_file : nullptr, false);
  // The runner logs its own failures; the others are said here.
  const auto finish = [&](const RunResult& result, bool say = true) {
    trace.end(result.ok, result.reason);
    if (!result.ok && say) fmt::print(stderr, "icecream: {}\n", result.reason);
    return result.exit_code;
  };

  if (!command_line.play) return finish({kExitBadInput, false, "no script to play: --play SCRIPT"});
  std::string error;
  const std::optional<Script> script = load_script(*command_line.play, error);
  if (!script) return finish({kExitBadInput, false, error});

  if (command_line.prefs) runtime.set_prefs(std::make_unique<FilePreferences>(*command_line.prefs));
  if (command_line.seed) seed_random(*command_line.seed);

  try {
    if (hooks.start && !hooks.start(runtime, error)) {
      return finish({kExitFailed, false, fmt::format("cannot start the game: {}", error)});
    }
    ScriptRunner runner(runtime, {command_line.fps, hooks.on_shot, hooks.after_frame,
                                  command_line.onscreen_targets});
    const RunResult result = runner.run(*script);
    // A run shorter than a frame still hears what the crash reporter found at start-up.
    deliver_pending_dependency_checks();
    return finish(result, false);
  } catch (const std::exception& e) {
    // The error boundary catches everything game code throws; this is the engine's own fault.
    return finish({kExitFailed, false, fmt::format("the run stopped: {}", e.what())});
  }
}

int fail_at_start(const CommandLine& command_line, std::string_view reason, int status) {
  fmt::print(stderr, "icecream: {}\n", reason);
  if (!command_line.trace) return status;
  std::ofstream out(*command_line.trace, std::ios::binary | std::ios::trunc);
  if (!out) {
    fmt::print(stderr, "icecream: cannot write the trace \"{}\"\n", command_line.trace->string());
    return status;
  }
  const std::string text(reason);
  out << to_json_line({0.0, 0, "log", {{"level", std::string("error")}, {"text", text}}}) << '\n';
  out << to_json_line({0.0, 0, "end", {{"ok", false}, {"reason", text}}}) << '\n';
  return status;
}

}  // namespace engine
