// icecream: the game. `--headless --play SCRIPT` drives it from a replay script with no window
// and no sound device (see docs/REPLAY.md).
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/replay/CommandLine.h"
#include "engine/replay/Replay.h"
#include "engine/replay/ScriptRunner.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Setup.h"
#include "game/register_components.h"

namespace {

int run_headless(const engine::CommandLine& line, const std::filesystem::path& content_dir) {
  engine::Runtime runtime;
  std::string error;
  if (!engine::configure_runtime(runtime, content_dir, error)) {
    std::fprintf(stderr, "icecream: %s\n", error.c_str());
    return engine::kExitBadInput;
  }
  engine::ReplayHooks hooks;
  hooks.start = [](engine::Runtime& rt, std::string& start_error) {
    if (rt.build_order().empty()) {
      start_error = "the build order in game.yaml is empty";
      return false;
    }
    if (!rt.load_scene_now(rt.build_order().front())) {
      start_error = "the first scene \"" + rt.build_order().front() + "\" could not be loaded";
      return false;
    }
    return true;
  };
  return engine::run_replay(runtime, line, hooks);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto line = engine::parse_command_line(argc, argv, error);
  if (!line) {
    std::fprintf(stderr, "icecream: %s\n\n%s", error.c_str(), std::string(engine::usage_text()).c_str());
    return engine::kExitBadInput;
  }
  if (line->help) {
    std::fputs(std::string(engine::usage_text()).c_str(), stdout);
    return 0;
  }
  game::register_components();
  const std::filesystem::path content_dir =
      line->content ? *line->content : engine::Assets::default_content_dir();

  if (line->headless) return run_headless(*line, content_dir);

  std::fprintf(stderr,
               "icecream: this build has no window yet; run it with --headless --play SCRIPT\n");
  return engine::kExitBadInput;
}
