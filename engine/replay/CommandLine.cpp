#include "engine/replay/CommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>

namespace engine {
namespace {

// Digits only: a sign, spaces, a fraction or trailing letters make the number bad.
template <typename T>
bool parse_unsigned(std::string_view text, T& out) {
  // The digit check comes first because from_chars would accept a minus sign for a signed type.
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  // Catches overflow: 18446744073709551616 is all digits but one too large for a 64-bit seed, so
  // it fails here.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// "540x960": two whole numbers of pixels with an x between them.
std::optional<WindowSize> parse_window_size(std::string_view text) {
  const auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  WindowSize size;
  if (!parse_unsigned(text.substr(0, x), size.width) ||
      !parse_unsigned(text.substr(x + 1), size.height)) {
    return std::nullopt;
  }
  for (const int side : {size.width, size.height}) {
    if (side < kMinWindowSide || side > kMaxWindowSide) return std::nullopt;
  }
  return size;
}

struct Parser {
  explicit Parser(std::string& error_out) : error(error_out) {}

  std::string& error;
  CommandLine line;
  std::vector<std::string> seen;

  // Records an option's first use and fails on the second, even when both give the same value.
  bool once(std::string_view option) {
    for (const std::string& s : seen) {
      if (s == option) {
        error = fmt::format("{} is given twice", option);
        return false;
      }
    }
    seen.emplace_back(option);
    return true;
  }

  bool option(std::string_view name, std::string_view value) {
    if (!once(name)) return false;
    if (value.empty()) {
      error = fmt::format("{} needs a value", name);
      return false;
    }
    if (name == "--play") {
      line.play = std::filesystem::path(value);
    } else if (name == "--trace") {
      line.trace = std::filesystem::path(value);
    } else if (name == "--prefs") {
      line.prefs = std::filesystem::path(value);
    } else if (name == "--shots") {
      line.shots = std::filesystem::path(value);
    } else if (name == "--content") {
      line.content = std::filesystem::path(value);
    } else if (name == "--window") {
      line.window = parse_window_size(value);
      if (!line.window) {
        error = fmt::format(
            "--window needs WIDTHxHEIGHT in whole pixels, each {} to {} (say 720x1560), not \"{}\"",
            kMinWindowSide, kMaxWindowSide, value);
        return false;
      }
    } else if (name == "--fps") {
      int fps = 0;
      if (!parse_unsigned(value, fps) || fps <= 0) {
        error = fmt::format("--fps needs a positive whole number of frames a second, not \"{}\"",
                            value);
        return false;
      }
      line.fps = fps;
    } else if (name == "--seed") {
      std::uint64_t seed = 0;
      if (!parse_unsigned(value, seed)) {
        error = fmt::format("--seed needs a whole number from 0 to {}, not \"{}\"",
                            std::numeric_limits<std::uint64_t>::max(), value);
        return false;
      }
      line.seed = seed;
    } else if (name == "--ads") {
      if (value == "ready") {
        line.ads = AdsMode::Ready;
      } else if (value == "none") {
        line.ads = AdsMode::None;
      } else if (value == "house") {
        line.ads = AdsMode::House;
      } else {
        error = fmt::format(
            "--ads is \"ready\" or \"none\" (or \"house\", the game's own adverts), not \"{}\"",
            value);
        return false;
      }
    }
    return true;
  }
};

bool takes_value(std::string_view name) {
  for (std::string_view known : {"--play", "--trace", "--fps", "--prefs", "--ads", "--seed",
                                 "--shots", "--content", "--window"}) {
    if (name == known) return true;
  }
  return false;
}

}  // namespace

std::optional<CommandLine> parse_command_line(const std::vector<std::string_view>& args,
                                              std::string& error) {
  Parser p{error};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    std::string_view name = arg;
    std::optional<std::string_view> value;
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }

    if (name == "--headless" || name == "--help" || name == "-h" || name == "--onscreen-targets") {
      if (value) {
        error = fmt::format("{} takes no value", name);
        return std::nullopt;
      }
      if (!p.once(name == "-h" ? "--help" : name)) return std::nullopt;
      (name == "--headless"           ? p.line.headless
       : name == "--onscreen-targets" ? p.line.onscreen_targets
                                      : p.line.help) = true;
      continue;
    }
    if (!takes_value(name)) {
      error = arg.starts_with("-") ? fmt::format("unknown option \"{}\"", name)
                                   : fmt::format("unexpected argument \"{}\"", arg);
      return std::nullopt;
    }
    if (!value) {
      // The next argument is the value, unless there is none or it is the next option.
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
        error = fmt::format("{} needs a value", name);
        return std::nullopt;
      }
      value = args[++i];
    }
    if (!p.option(name, *value)) return std::nullopt;
  }
  if (p.line.headless && !p.line.play && !p.line.help) {
    error = "--headless needs a script to play: --play SCRIPT";
    return std::nullopt;
  }
  return p.line;
}

std::optional<CommandLine> parse_command_line(int argc, const char* const* argv,
                                              std::string& error) {
  std::vector<std::string_view> args;
  // Starts at 1 to skip the program name. The views point into argv, which only has to last for
  // this call, since the paths in the result own their text.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parse_command_line(args, error);
}

std::string_view usage_text() {
  return "usage: icecream [--headless] [--play SCRIPT] [options]\n"
         "  --headless          no window and no sound device (needs --play)\n"
         "  --play SCRIPT       play a timed input script\n"
         "  --trace OUT.jsonl   write what happens, one JSON object a line\n"
         "  --fps N             frames per game second (default 60)\n"
         "  --prefs FILE        use this stored-preferences file\n"
         "  --ads ready|none    whether the test advert network has adverts (default ready)\n"
         "  --ads house         play against the game's own house adverts instead\n"
         "  --seed N            seed the random numbers so that a run repeats\n"
         "  --shots DIR         save the frames the script's `shot` commands name\n"
         "  --content DIR       load the game's content from this folder\n"
         "  --window WxH        the window's size in pixels, say 720x1560\n"
         "  --onscreen-targets  a named target outside the window fails its command\n"
         "  --help              print this\n";
}

}  // namespace engine
