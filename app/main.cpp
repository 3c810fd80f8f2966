// icecream: the game. Without options it opens its window (WindowedGame.h); `--play SCRIPT`
// drives that window from a replay script, `--shots DIR` saves its frames as pictures, and
// `--headless --play SCRIPT` plays the script with no window and no sound device (docs/REPLAY.md).
// SDL.h renames main to SDL_main where SDL's own entry point must run first (Android, iOS).
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/FirstScene.h"
#include "app/GameServices.h"
#include "app/WindowedGame.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/replay/CommandLine.h"
#include "engine/replay/Replay.h"
#include "engine/replay/ScriptRunner.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Setup.h"
#include "game/grownups/PhotoAlbum.h"
#include "game/register_components.h"

namespace {

// Crash reports of a headless run go beside its preferences file, else to a temporary folder:
// never into the player's own data folder.
std::filesystem::path headless_data_folder(const engine::CommandLine& line) {
  if (line.prefs && line.prefs->has_parent_path()) return line.prefs->parent_path();
  if (line.prefs) return std::filesystem::current_path();
  return std::filesystem::temp_directory_path() / "icecream-headless";
}

int run_headless(const engine::CommandLine& line, const std::filesystem::path& content_dir) {
  engine::Runtime runtime;
  std::string error;
  const auto config = engine::configure_runtime(runtime, content_dir, error);
  if (!config || !set_up_game_services(*config, engine::ads::scripted_mode(line.ads),
                                       headless_data_folder(line), error)) {
    return engine::fail_at_start(line, error);
  }
  // No window: the screen is the size the window would have been.
  if (line.window) {
    runtime.set_screen_size_px(
        {static_cast<float>(line.window->width), static_cast<float>(line.window->height)});
  }
  // Photos of a headless run (none are drawn, but the album is listed) stay with the run.
  game::PhotoAlbum::set_folder(headless_data_folder(line) / "photos");
  engine::ReplayHooks hooks;
  hooks.start = start_first_scene;
  return engine::run_replay(runtime, line, hooks);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto line = engine::parse_command_line(argc, argv, error);
  if (!line) {
    std::fprintf(stderr, "icecream: %s\n\n%s", error.c_str(),
                 std::string(engine::usage_text()).c_str());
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
  return run_windowed(*line, content_dir);
}
