// The game in a window: `icecream` for a player, `icecream --play SCRIPT` for a replay one can
// watch, `icecream --play SCRIPT --shots DIR` for screenshots drawn offscreen.
#pragma once

#include <filesystem>

namespace engine {
struct CommandLine;
}

// Set to anything but "" or "0", icecream quits (cleanly) right after its first frame is
// presented, and in the player's game first prints "first frame presented at N ns" on stdout, N
// from the steady clock (CLOCK_MONOTONIC). The cold-start benchmark in bench/startup/ measures
// start-up this way.
inline constexpr const char* kExitAfterFirstFrameEnv = "ICECREAM_EXIT_AFTER_FIRST_FRAME";
// Set (to anything but 0), the window runs with no frame-rate limit (a replay in it with no
// waiting for real time) and logs the average and worst frame time every 10 s (SdlHost.h).
inline constexpr const char* kFrameTimesEnv = "ICECREAM_FRAME_TIMES";

// Opens the window, the renderer and the sound device and runs the game (or the replay) in it.
// Everything is torn down in order before it returns the exit status: 0 when the window was
// closed, the game quit or the script ran to its end; 1 when the window, the renderer or the
// first scene could not be started, a script command failed or a screenshot was not saved; 2 for
// a bad command line, script, configuration or shots folder.
int run_windowed(const engine::CommandLine& line, const std::filesystem::path& content_dir);
