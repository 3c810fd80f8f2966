/*
 * Carries a replay from parsed options to an exit status. The trace is set up first, so a missing
 * or bad script is still recorded as the reason in its last line. After that the script is parsed,
 * preferences and seed are installed, the start hook loads the game and a ScriptRunner plays the
 * commands. Once the trace exists, each return goes through the finish lambda, which ends the
 * trace and hands back the exit code.
 */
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

namespace engine {

int run_replay(Runtime& runtime, const CommandLine& command_line, const ReplayHooks& hooks) {
  // Declared before the trace, which holds a pointer to it: destruction runs in reverse, so the
  // stream outlives its user.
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
  // Parsed in full before the start hook, so a mistake on the last line stops the run before the
  // game loads.
  const std::optional<Script> script = load_script(*command_line.play, error);
  if (!script) return finish({kExitBadInput, false, error});

  if (command_line.prefs) runtime.set_prefs(std::make_unique<FilePreferences>(*command_line.prefs));
  if (command_line.seed) seed_random(*command_line.seed);

  try {
    if (hooks.start && !hooks.start(runtime, error)) {
      return finish({kExitFailed, false, fmt::format("cannot start the game: {}", error)});
    }
    ScriptRunner runner(runtime, {command_line.fps, hooks.on_shot, hooks.after_frame});
    return finish(runner.run(*script), false);
  } catch (const std::exception& e) {
    // The error boundary catches everything game code throws; this is the engine's own fault.
    return finish({kExitFailed, false, fmt::format("the run stopped: {}", e.what())});
  }
}

}  // namespace engine
