#include "app/WindowedGame.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "app/FirstScene.h"
#include "app/GameServices.h"
#include "app/ShotRecorder.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/gl/GlContext.h"
#include "engine/gl/Renderer.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/replay/CommandLine.h"
#include "engine/replay/Replay.h"
#include "engine/replay/ScriptRunner.h"
#include "engine/runtime/GameConfig.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Setup.h"
#include "engine/sdl/LeakCheck.h"
#include "engine/sdl/MixerAudioDevice.h"
#include "engine/sdl/SdlHost.h"
#include "engine/sdl/SdlServices.h"
#include "game/grownups/PhotoAlbum.h"

namespace {

namespace fs = std::filesystem;
using engine::sdl::SdlHost;

// Where SDL_GetPrefPath puts the player's stored preferences.
constexpr const char* kOrganisation = "TinyCone Studio";
constexpr const char* kApplication = "Ice Cream";

// SDL for the length of a run: SDL_Quit runs once everything made with SDL is gone, so it is
// declared before all of it.
class SdlSession {
 public:
  SdlSession() = default;
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  ~SdlSession() {
    if (started_) SDL_Quit();
  }
  bool start(std::string& error) {
    started_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!started_) error = SDL_GetError();
    return started_;
  }

 private:
  bool started_ = false;
};

// For the start-up benchmark, which compares it with the time it launched the game.
void say_first_frame_presented() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  fmt::print("first frame presented at {} ns\n", std::chrono::nanoseconds(now).count());
  std::fflush(stdout);
}

// An environment variable set to anything but "" or "0".
bool env_flag(const char* name) {
  const char* value = std::getenv(name);
  return value && *value && std::string_view(value) != "0";
}

template <typename... Args>
int fail(int status, fmt::format_string<Args...> f, Args&&... args) {
  fmt::print(stderr, "icecream: {}\n", fmt::format(f, std::forward<Args>(args)...));
  return status;
}

// The sound device; null (and one line) when there is none to open.
std::unique_ptr<engine::sdl::MixerAudioDevice> open_audio(const fs::path& built_dir) {
  std::string why;
  std::unique_ptr<engine::sdl::MixerAudioDevice> device =
      engine::sdl::MixerAudioDevice::open(built_dir / "sounds", why);
  if (!device) engine::log_warning("AUDIO: no sound device ({}); the game runs silent", why);
  return device;
}

// Decodes the long clips (the music) on a worker thread while the window and the GL context
// start. The first start of a clip decodes it whole, and for the 19 s music that was 22 ms of
// the title's first frame; a short clip decodes in well under a millisecond when first played
// and is left to that. The worker is the device's only user until finish() returns: nothing
// else touches the device before (the runtime gets it after).
class LongClipWarmUp {
 public:
  // Clips of this many bytes of OGG or more are a few seconds of sound or longer.
  static constexpr std::uintmax_t kLongClipBytes = 64 * 1024;

  LongClipWarmUp(engine::sdl::MixerAudioDevice* device, const fs::path& sounds_dir) {
    if (!device) return;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(sounds_dir, ec)) {
      std::error_code size_ec;
      if (entry.path().extension() == ".ogg" && entry.file_size(size_ec) >= kLongClipBytes &&
          !size_ec) {
        clips_.push_back(entry.path().stem().string());
      }
    }
    if (clips_.empty()) return;
    device_ = device;
    // An SDL thread: on Android it is attached to the Java VM, which reading the package needs.
    thread_ = SDL_CreateThread(run, "long clips", this);
    if (!thread_) run(this);  // no thread to be had: decoded here, as the scene would have
  }
  ~LongClipWarmUp() { finish(); }
  LongClipWarmUp(const LongClipWarmUp&) = delete;
  LongClipWarmUp& operator=(const LongClipWarmUp&) = delete;

  // Waits for the worker; the device is the game thread's again.
  void finish() {
    if (thread_) SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
  }

 private:
  static int run(void* data) {
    auto* self = static_cast<LongClipWarmUp*>(data);
    for (const std::string& clip : self->clips_) self->device_->preload(clip);
    return 0;
  }

  engine::sdl::MixerAudioDevice* device_ = nullptr;
  std::vector<std::string> clips_;
  SDL_Thread* thread_ = nullptr;
};

// The player's stored preferences: --prefs FILE, else the preferences file in the user's data
// folder. Without a data folder the game still runs, remembering nothing.
std::unique_ptr<engine::Preferences> player_prefs(const engine::CommandLine& line,
                                                  const engine::GameConfig& config) {
  if (line.prefs) return std::make_unique<engine::FilePreferences>(*line.prefs);
  char* folder = SDL_GetPrefPath(kOrganisation, kApplication);
  if (!folder) {
    engine::log_warning("PREFS: no folder for stored preferences ({}); nothing is kept",
                        SDL_GetError());
    return std::make_unique<engine::MemoryPreferences>();
  }
  const fs::path file = fs::path(folder) / config.preferences_file;
  SDL_free(folder);
  return std::make_unique<engine::FilePreferences>(file);
}

// Where crash reports go: the player's data folder for the game itself, beside --prefs or in a
// temporary folder for replays, so that a replay never leaves anything among the player's files.
fs::path crash_folder(const engine::CommandLine& line) {
  if (line.prefs)
    return line.prefs->has_parent_path() ? line.prefs->parent_path() : fs::current_path();
  if (line.play) return fs::temp_directory_path() / "icecream-replays";
  char* folder = SDL_GetPrefPath(kOrganisation, kApplication);
  if (!folder) return {};
  fs::path out(folder);
  SDL_free(folder);
  return out;
}

// Holds each frame of a watched replay to 1/fps of real time, so that it plays at the speed the
// script was written for (a screenshot run needs no such wait).
class ReplayPacer {
 public:
  explicit ReplayPacer(int fps) : frame_sec_(1.0 / static_cast<double>(std::max(fps, 1))) {}
  void wait() {
    const double now = seconds();
    if (next_sec_ > now) {
      SDL_Delay(static_cast<Uint32>((next_sec_ - now) * 1000.0));
    }
    next_sec_ = std::max(next_sec_, now) + frame_sec_;
  }

 private:
  static double seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
  }
  double frame_sec_;
  double next_sec_ = 0.0;
};

// `--play SCRIPT` in the window: the replay runner steps the frames, the host draws each one.
int play_script(engine::Runtime& runtime, SdlHost& host, const engine::gl::Renderer& renderer,
                const engine::CommandLine& line, bool quit_after_first_frame, bool frame_times) {
  std::optional<ShotRecorder> recorder;
  if (line.shots) recorder.emplace(runtime, host, renderer, *line.shots);
  ReplayPacer pacer(line.fps);

  engine::ReplayHooks hooks;
  hooks.start = start_first_scene;
  if (recorder) hooks.on_shot = [&](const std::string& name) { recorder->shot(name); };
  hooks.after_frame = [&] {
    host.poll_events();
    // Closing the window ends the run as the game quitting would: well.
    if (host.close_requested()) {
      runtime.quit();
      return;
    }
    host.present();
    // Frame-time measurements run a replay as fast as it draws.
    if (!recorder && !frame_times) pacer.wait();
    if (quit_after_first_frame) runtime.quit();
  };

  int status = engine::run_replay(runtime, line, hooks);
  if (recorder) {
    recorder->finish();
    if (recorder->failures() > 0 && status == engine::kExitOk) status = engine::kExitFailed;
  }
  return status;
}

}  // namespace

int run_windowed(const engine::CommandLine& line, const fs::path& content_dir) {
  // Both only mean something for a replay; without one they would be quietly ignored.
  if (!line.play && (line.shots || line.trace)) {
    return fail(engine::kExitBadInput, "{} needs a script to play: --play SCRIPT",
                line.shots ? "--shots" : "--trace");
  }
  // The atlas needs no window: its pages decode on a worker thread while SDL, the window and the
  // GL context start (most of the time to the first frame), so the title's are ready by the time
  // anything can be drawn.
  const fs::path built_dir = engine::Assets::default_built_dir();
  std::unique_ptr<engine::gl::AtlasRead> atlas = engine::gl::AtlasRead::start(built_dir / "atlas");

  std::string error;
  const std::optional<engine::GameConfig> config =
      engine::load_game_config(content_dir / "game.yaml", error);
  if (!config) return engine::fail_at_start(line, error);
  if (line.shots) {
    std::error_code ec;
    fs::create_directories(*line.shots, ec);
    if (ec) {
      return fail(engine::kExitBadInput, "cannot make the shots folder \"{}\": {}",
                  line.shots->string(), ec.message());
    }
    // Screenshots need no screen: draw offscreen unless the environment names a video driver
    // (a virtual display, say).
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  }

  // Declared in the order they depend on each other, so they are destroyed the other way round:
  // the runtime (and its sound device) first, then the renderer, the window, SDL itself.
  SdlHost::set_hints();
  SdlSession sdl;
  if (!sdl.start(error)) return fail(engine::kExitFailed, "cannot start SDL: {}", error);
  // A screenshot run is silent, like a headless one: it is about pictures, and it plays the same.
  std::unique_ptr<engine::sdl::MixerAudioDevice> audio_device =
      line.shots ? nullptr : open_audio(built_dir);
  LongClipWarmUp long_clips(audio_device.get(), built_dir / "sounds");

  engine::gl::ContextOptions window;
  window.title = config->setting("window_title");
  window.width = line.window ? line.window->width : config->window_width;
  window.height = line.window ? line.window->height : config->window_height;
  const std::unique_ptr<engine::gl::GlContext> context =
      engine::gl::GlContext::create(window, error);
  if (!context) return fail(engine::kExitFailed, "cannot open the window: {}", error);

  const std::unique_ptr<engine::gl::Renderer> renderer =
      engine::gl::Renderer::create(built_dir, error, std::move(atlas));
  if (!renderer) return fail(engine::kExitFailed, "cannot start drawing: {}", error);
  engine::sdl::keep_libraries_loaded_for_leak_check();
  // Before the runtime, whose log sink the worker must not meet.
  long_clips.finish();

  engine::Runtime runtime;
  if (!engine::configure_runtime(runtime, *config, content_dir, error)) {
    return engine::fail_at_start(line, error);
  }
  runtime.assets().set_built_dir(built_dir);
  // A replay plays against the scripted advert network, the game itself against the house one.
  const auto ads_mode =
      line.play ? engine::ads::scripted_mode(line.ads) : engine::ads::ScriptedMode::House;
  if (!set_up_game_services(*config, ads_mode, crash_folder(line), error)) {
    return engine::fail_at_start(line, error);
  }
  // The album is the player's own: a replay keeps its photos beside its other files (a
  // screenshot run beside its pictures), the game itself in the player's pictures folder.
  if (line.shots) {
    game::PhotoAlbum::set_folder(*line.shots / "photos");
  } else if (line.play) {
    game::PhotoAlbum::set_folder(crash_folder(line) / "photos");
  }
  engine::sdl::MixerAudioDevice* audio = audio_device.get();
  if (audio_device) runtime.set_audio(std::move(audio_device));

  engine::sdl::HostParts parts;
  parts.context = context.get();
  parts.renderer = renderer.get();
  parts.audio = audio;
  parts.scripted = line.play.has_value();
  parts.quit_after_first_frame = env_flag(kExitAfterFirstFrameEnv);
  parts.frame_times = env_flag(kFrameTimesEnv);
  SdlHost host(runtime, parts);

  if (line.play) {
    return play_script(runtime, host, *renderer, line, parts.quit_after_first_frame,
                       parts.frame_times);
  }

  runtime.set_prefs(player_prefs(line, *config));
  runtime.set_services(std::make_unique<engine::sdl::SdlServices>());
  if (line.seed) engine::seed_random(*line.seed);
  if (!start_first_scene(runtime, error)) {
    return fail(engine::kExitFailed, "cannot start the game: {}", error);
  }
  const int status = host.run();
  if (parts.quit_after_first_frame && host.frames_presented() > 0) say_first_frame_presented();
  return status;
}
