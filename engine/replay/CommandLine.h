// The game's command line. The replay options are a contract other tools depend on:
//
//   icecream [--headless] --play SCRIPT [--trace OUT.jsonl] [--fps N] [--prefs FILE]
//            [--ads ready|none] [--seed N] [--shots DIR] [--content DIR] [--window WxH]
//            [--onscreen-targets]
//
// Every option also takes the form --option=value. --headless runs with no window and no sound
// device and needs --play; without --headless the same script drives a real window. A bad
// command line is exit status 2 (kExitBadInput) with a message.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A window's size in pixels.
struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The sides --window accepts, in pixels.
inline constexpr int kMinWindowSide = 16;
inline constexpr int kMaxWindowSide = 8192;

// How the test advert network answers: every advert is ready, or none ever is.
enum class AdsMode { Ready, None, House };

struct CommandLine {
  bool headless = false;
  // The input script to play (see Script.h).
  std::optional<std::filesystem::path> play;
  // Where the JSONL trace goes.
  std::optional<std::filesystem::path> trace;
  // Frames per game second; each frame steps 1/fps seconds of game time.
  int fps = 60;
  // A stored-preferences file to use instead of the player's own.
  std::optional<std::filesystem::path> prefs;
  // Without --ads no advert network reports anything ready.
  AdsMode ads = AdsMode::None;
  // Seeds the game's random numbers so that a run repeats exactly.
  std::optional<std::uint64_t> seed;
  // In a rendering run, the folder where `shot NAME` saves NAME.png.
  std::optional<std::filesystem::path> shots;
  // The content folder, instead of the one the build points at.
  std::optional<std::filesystem::path> content;
  // The window's size (and a headless run's screen) instead of game.yaml's; a `--shots` run saves
  // pictures of exactly this size.
  std::optional<WindowSize> window;
  // Named targets outside the window fail their command (RunOptions::onscreen_targets).
  bool onscreen_targets = false;
  // --help was given: print usage_text() and exit 0.
  bool help = false;
};

// Parses the arguments after the program name. Null with a one-line message in `error` for an
// unknown option, a missing value, a bad number, --ads other than ready|none, --fps not a
// positive integer, --window not WIDTHxHEIGHT in whole pixels (16 to 8192 each), an option given
// twice, or --headless without --play.
std::optional<CommandLine> parse_command_line(const std::vector<std::string_view>& args,
                                              std::string& error);
// The same, straight from main's arguments (argv[0] is skipped).
std::optional<CommandLine> parse_command_line(int argc, const char* const* argv,
                                              std::string& error);

// The options, one a line, for --help and after a bad command line.
std::string_view usage_text();

}  // namespace engine
