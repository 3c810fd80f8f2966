// The whole of `icecream --play SCRIPT ...`: what the app does with a replay command line once
// it has a runtime with its scene builder and build order.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/replay/CommandLine.h"
#include "engine/replay/ScriptRunner.h"

namespace engine {

class Runtime;

// What the host adds to a replay.
struct ReplayHooks {
  // Loads the first scene (and sets up the adverts for --ads). It runs after the preferences
  // file and the seed are in place and the trace is listening, so the first load is in the
  // trace. False, with a message in `error`, fails the run.
  std::function<bool(Runtime& runtime, std::string& error)> start;
  // As in RunOptions.
  std::function<void(const std::string& name)> on_shot;
  std::function<void()> after_frame;
};

// Reads the script (a bad one: exit 2, nothing runs), opens the trace (a file that cannot be
// written: exit 2), installs --prefs as the stored preferences and --seed as the random seed,
// starts the game, runs the script and writes the trace's last line. Returns the exit status.
// Messages go to stderr. The trace, when asked for, always ends with its "end" line.
int run_replay(Runtime& runtime, const CommandLine& command_line, const ReplayHooks& hooks);

// A run that stops at start-up, before run_replay (a bad game.yaml, say): says `reason` on
// stderr and, when --trace names a file, writes the trace as an error log line and its "end"
// line, so a replay's trace is always there to read. Returns `status`.
int fail_at_start(const CommandLine& command_line, std::string_view reason,
                  int status = kExitBadInput);

}  // namespace engine
