// icecream_monkey: random play from a seed, to find what scripted tests miss.
//
//   icecream_monkey [--runs N] [--seed S] [--seconds T] [--game PATH] [--out DIR] [--no-shrink]
//
// Run i plays with seed S + i for T game seconds, alternating --ads ready / none and a fresh
// install / a returning player, so that every pair is met. Each command is chosen when the one
// before it has ended: a tap, drag or hold at a named object on the screen of the active scene
// (so play travels deep into every route; never the quit button), at a random point, a wait or
// a back press. Each run
// is a child process of its own, so the game's process-wide state starts fresh every time.
//
// What a run leaves in DIR/run-<i>/: script.txt (the commands, a replay script), start-prefs.yaml
// (the preferences it began with), trace.jsonl and stderr.txt. Per run it reports the exit
// status, the scenes reached, engine errors grouped by message and sanitizer reports; a run that
// does not end within its wall-clock limit is a hang. For every finding it writes a minimal
// replay, DIR/run-<i>/finding-<k>.txt: the script cut after the finding and shrunk by deleting
// lines while the real game (--game, played with `--headless --play`) still shows it.
// The exit status is 0 when no run found anything, 1 otherwise, 2 for a bad command line.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/FirstScene.h"
#include "app/GameServices.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Targets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/replay/Script.h"
#include "engine/replay/ScriptRunner.h"
#include "engine/replay/Trace.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Setup.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/services/CrashReporter.h"
#include "engine/services/ads/AdMediation.h"
#include "engine/ui/Button.h"
#include "game/register_components.h"

namespace {

namespace fs = std::filesystem;

struct Options {
  int runs = 4;
  std::uint64_t seed = 1;
  double seconds = 120.0;
  fs::path game = ICECREAM_GAME_BINARY;
  fs::path out = fs::temp_directory_path() / "icecream-monkey";
  fs::path content = ICECREAM_CONTENT_DIR;
  bool shrink = true;
};

struct RunSetup {
  int index = 0;
  std::uint64_t seed = 0;
  bool ads_ready = true;
  bool returning = false;
  fs::path folder;
};

// A returning player: the consent answered, the recipe card closed before.
constexpr const char* kReturningPrefs =
    "# Stored preferences. The game rewrites this file whole.\n"
    "\"Con\": 1\n\"ads.consent\": 1\n\"PageMove\": 1\n";

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string shell_quoted(const fs::path& p) {
  std::string out = "'";
  for (const char c : p.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string read_text(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

std::vector<std::string> read_lines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// --- one run, in the child ----------------------------------------------------------------------

// The named objects a finger could press now: active, on screen, with a live collider or a
// button, in the active scene or among the kept objects. Those that can be carried (a drag
// component) and those things are dropped on (a trigger) are also listed apart, so that drags
// go from the one to the other more often than chance would have it.
struct Pressable {
  std::vector<std::string> all;
  std::vector<std::string> carried;
  std::vector<std::string> drop_targets;
};

bool carries(const engine::Object& o) {
  for (const auto& c : o.components()) {
    if (c->is_live() && c->type().name().find("Drag") != std::string::npos) return true;
  }
  return false;
}

Pressable pressable_now(engine::Runtime& rt) {
  std::vector<engine::Object*> objects;
  if (rt.active_scene()) rt.active_scene()->collect(objects);
  rt.persistent_scene().collect(objects);
  const engine::Vec2 screen = rt.screen_size_px();
  std::set<std::string> all;
  std::set<std::string> carried;
  std::set<std::string> drop_targets;
  for (engine::Object* o : objects) {
    if (!o->active() || o->being_destroyed()) continue;
    const auto* collider = o->get<engine::BoxCollider>();
    const auto* button = o->get<engine::Button>();
    const bool has_collider = collider && collider->is_live();
    if (!has_collider && !(button && button->is_live())) continue;
    // The runner presses the first active object of a name: the name must lead back here.
    if (rt.find(o->name()) != o) continue;
    // Quitting ends the run; a random point may still hit it, but a named target never does.
    if (o->name().find("Quit") != std::string::npos) continue;
    const engine::Vec2 px = engine::target_point_px(rt, *o);
    if (px.x < 0 || px.y < 0 || px.x > screen.x || px.y > screen.y) continue;
    all.insert(o->name());
    if (carries(*o)) carried.insert(o->name());
    if (has_collider && collider->is_trigger) drop_targets.insert(o->name());
  }
  return {{all.begin(), all.end()},
          {carried.begin(), carried.end()},
          {drop_targets.begin(), drop_targets.end()}};
}

class CommandMaker {
 public:
  explicit CommandMaker(std::uint64_t seed) : random_(seed) {}

  std::string next(engine::Runtime& rt) {
    const Pressable now = pressable_now(rt);
    const std::vector<std::string>& names = now.all;
    const int roll = uniform(0, 99);
    const auto one_of = [&](const std::vector<std::string>& some) -> std::optional<std::string> {
      if (some.empty() || uniform(0, 9) >= 7) return std::nullopt;
      return quoted(some[pick(some.size())]);
    };
    const auto target = [&]() -> std::string {
      if (!names.empty() && uniform(0, 3) != 0) return quoted(names[pick(names.size())]);
      const engine::Vec2 screen = rt.screen_size_px();
      return "px:" + std::to_string(uniform(0, static_cast<int>(screen.x))) + "," +
             std::to_string(uniform(0, static_cast<int>(screen.y)));
    };
    if (roll < 45) return "tap " + target();
    if (roll < 65) {
      const std::string from = one_of(now.carried).value_or(target());
      const std::string to = one_of(now.drop_targets).value_or(target());
      return "drag " + from + " " + to + " " + seconds(0.1, 1.0);
    }
    if (roll < 75) return "hold " + target() + " " + seconds(0.2, 4.0);
    if (roll < 97) return "wait " + seconds(0.1, 2.0);
    return "back 0.1";
  }

 private:
  int uniform(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
  std::size_t pick(std::size_t n) {
    return static_cast<std::size_t>(uniform(0, static_cast<int>(n) - 1));
  }
  std::string seconds(double from, double to) {
    const double s = std::uniform_real_distribution<double>(from, to)(random_);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    return text;
  }
  std::mt19937_64 random_;
};

// The child: plays, writes script.txt line by line (flushed, so a crash leaves it) and the
// frame each line ended on, then exits.
[[noreturn]] void play_one_run(const RunSetup& run, const Options& options) {
  const int err = ::open((run.folder / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (err >= 0) ::dup2(err, STDERR_FILENO);
  engine::set_stderr_level(engine::LogLevel::Warning);

  engine::Runtime runtime;
  std::string error;
  const auto config = engine::configure_runtime(runtime, options.content, error);
  const auto ads =
      run.ads_ready ? engine::ads::ScriptedMode::Ready : engine::ads::ScriptedMode::None;
  if (!config || !set_up_game_services(*config, ads, run.folder, error)) {
    std::fprintf(stderr, "monkey: %s\n", error.c_str());
    ::_exit(3);
  }
  runtime.set_prefs(std::make_unique<engine::FilePreferences>(run.folder / "prefs.yaml"));
  engine::seed_random(run.seed);
  std::ofstream trace_file(run.folder / "trace.jsonl", std::ios::binary | std::ios::trunc);
  engine::Trace trace(runtime, &trace_file, false);
  if (!start_first_scene(runtime, error)) {
    std::fprintf(stderr, "monkey: %s\n", error.c_str());
    ::_exit(3);
  }
  std::ofstream script(run.folder / "script.txt");
  std::ofstream frames(run.folder / "frames.txt");
  engine::ScriptRunner runner(runtime, {});
  CommandMaker maker(run.seed);
  const auto most_frames = static_cast<std::int64_t>(options.seconds * 60.0);
  while (runner.frames_run() < most_frames && !runtime.quit_requested()) {
    const std::string line = maker.next(runtime);
    const auto parsed = engine::parse_script(line, "", error);
    if (!parsed) continue;
    // A command that cannot run (its target went in the meantime) runs no frame: not kept.
    if (!runner.run(*parsed).ok) continue;
    script << line << '\n' << std::flush;
    frames << runner.frames_run() << '\n' << std::flush;
  }
  engine::deliver_pending_dependency_checks();
  trace.end(true, "");
  trace_file.flush();
  ::_exit(0);
}

// --- the parent: findings and their minimal replays ---------------------------------------------

struct Finding {
  std::string kind;  // "engine error", "sanitizer", "crash", "hang"
  std::string text;
};

struct RunReport {
  RunSetup setup;
  std::string status;
  std::vector<std::string> scenes;
  std::map<std::string, int> errors;
  std::vector<Finding> findings;
  std::vector<fs::path> replays;
};

std::string json_text(const std::string& line, const std::string& key) {
  const std::string marker = "\"" + key + "\":\"";
  const auto at = line.find(marker);
  if (at == std::string::npos) return {};
  std::string out;
  for (std::size_t i = at + marker.size(); i < line.size() && line[i] != '"'; ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    out += line[i];
  }
  return out;
}

std::string sanitizer_line(const std::string& stderr_text) {
  for (const char* marker : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"}) {
    const auto at = stderr_text.find(marker);
    if (at != std::string::npos) {
      const auto start = stderr_text.rfind('\n', at);
      const auto end = stderr_text.find('\n', at);
      return stderr_text.substr(start == std::string::npos ? 0 : start + 1,
                                end == std::string::npos ? std::string::npos : end - start - 1);
    }
  }
  return {};
}

// Plays `lines` in the real game as the run began (seed, adverts, preferences) and tells
// whether the finding shows again.
bool shows(const RunReport& report, const Finding& finding, const std::vector<std::string>& lines,
           const Options& options) {
  const fs::path folder = report.setup.folder / "shrink";
  fs::remove_all(folder);
  fs::create_directories(folder);
  {
    std::ofstream script(folder / "script.txt");
    for (const std::string& l : lines) script << l << '\n';
  }
  if (fs::exists(report.setup.folder / "start-prefs.yaml")) {
    fs::copy_file(report.setup.folder / "start-prefs.yaml", folder / "prefs.yaml");
  }
  const std::string command =
      "timeout 300 " + shell_quoted(options.game) + " --headless --play " +
      shell_quoted(folder / "script.txt") + " --trace " + shell_quoted(folder / "trace.jsonl") +
      " --prefs " + shell_quoted(folder / "prefs.yaml") + " --seed " +
      std::to_string(report.setup.seed) + " --ads " + (report.setup.ads_ready ? "ready" : "none") +
      " --content " + shell_quoted(options.content) + " > " + shell_quoted(folder / "out.txt") +
      " 2>&1";
  const int status = std::system(command.c_str());
  if (finding.kind == "engine error") {
    for (const std::string& line : read_lines(folder / "trace.jsonl")) {
      if (line.find("\"ev\":\"error\"") != std::string::npos &&
          json_text(line, "text") == finding.text) {
        return true;
      }
    }
    return false;
  }
  if (finding.kind == "sanitizer") return !sanitizer_line(read_text(folder / "out.txt")).empty();
  return !WIFEXITED(status) || WEXITSTATUS(status) > 2;  // a crash or a hang
}

// The script cut after the line the finding came in, then shrunk by deleting chunks of lines
// (halves, quarters, ... single lines) while the finding still shows.
std::vector<std::string> minimal_replay(const RunReport& report, const Finding& finding,
                                        std::int64_t found_frame, const Options& options) {
  std::vector<std::string> lines = read_lines(report.setup.folder / "script.txt");
  const std::vector<std::string> frame_marks = read_lines(report.setup.folder / "frames.txt");
  if (found_frame >= 0) {
    for (std::size_t i = 0; i < frame_marks.size() && i < lines.size(); ++i) {
      if (std::stoll(frame_marks[i]) >= found_frame) {
        lines.resize(i + 1);
        break;
      }
    }
  }
  if (!options.shrink || !shows(report, finding, lines, options)) return lines;
  int replays_left = 80;  // a bound on the time a finding may take
  for (std::size_t chunk = std::max<std::size_t>(lines.size() / 2, 1);
       chunk >= 1 && replays_left > 0; chunk /= 2) {
    for (std::size_t at = 0; at < lines.size() && replays_left > 0;) {
      std::vector<std::string> fewer = lines;
      fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(at),
                  fewer.begin() + static_cast<std::ptrdiff_t>(std::min(at + chunk, fewer.size())));
      --replays_left;
      if (!fewer.empty() && shows(report, finding, fewer, options)) {
        lines = std::move(fewer);
      } else {
        at += chunk;
      }
    }
    if (chunk == 1) break;
  }
  return lines;
}

RunReport run_once(const RunSetup& setup, const Options& options) {
  RunReport report{setup, "", {}, {}, {}, {}};
  fs::remove_all(setup.folder);
  fs::create_directories(setup.folder);
  if (setup.returning) std::ofstream(setup.folder / "prefs.yaml") << kReturningPrefs;
  if (setup.returning)
    fs::copy_file(setup.folder / "prefs.yaml", setup.folder / "start-prefs.yaml");

  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) play_one_run(setup, options);
  // A run far slower than the game's own pace has hung: headless, the game runs many times
  // faster than real time even under the sanitizers.
  const auto limit = std::chrono::seconds(static_cast<long>(options.seconds * 2.0) + 60);
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  bool hung = false;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() - start > limit) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      hung = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  report.status = hung                ? "hang"
                  : WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                      : "signal " + std::to_string(WTERMSIG(status));

  std::map<std::string, std::int64_t> first_frame;
  for (const std::string& line : read_lines(setup.folder / "trace.jsonl")) {
    if (line.find("\"ev\":\"scene\"") != std::string::npos) {
      const std::string name = json_text(line, "name");
      if (std::find(report.scenes.begin(), report.scenes.end(), name) == report.scenes.end()) {
        report.scenes.push_back(name);
      }
    } else if (line.find("\"ev\":\"error\"") != std::string::npos) {
      const std::string text = json_text(line, "text");
      if (report.errors[text]++ == 0) {
        const auto at = line.find("\"frame\":");
        first_frame[text] = at == std::string::npos ? -1 : std::stoll(line.substr(at + 8));
        report.findings.push_back({"engine error", text});
      }
    }
  }
  const std::string sanitizer = sanitizer_line(read_text(setup.folder / "stderr.txt"));
  if (!sanitizer.empty()) report.findings.push_back({"sanitizer", sanitizer});
  if (hung)
    report.findings.push_back({"hang", report.status});
  else if (report.status == "exit 3")  // the game could not start: its content is broken
    report.findings.push_back({"no start", read_text(setup.folder / "stderr.txt")});
  else if (sanitizer.empty() && report.status != "exit 0")
    report.findings.push_back({"crash", report.status});

  for (std::size_t k = 0; k < report.findings.size(); ++k) {
    const Finding& f = report.findings[k];
    if (f.kind == "no start") {  // nothing was played: there is nothing to replay
      report.replays.emplace_back();
      continue;
    }
    const auto frame = first_frame.count(f.text) ? first_frame[f.text] : -1;
    const std::vector<std::string> lines = minimal_replay(report, f, frame, options);
    const fs::path replay = setup.folder / ("finding-" + std::to_string(k + 1) + ".txt");
    std::ofstream out(replay);
    out << "# " << f.kind << ": " << f.text << "\n# icecream --headless --play "
        << replay.filename().string() << " --seed " << setup.seed << " --ads "
        << (setup.ads_ready ? "ready" : "none")
        << (setup.returning ? " --prefs <a copy of start-prefs.yaml>" : " --prefs <a fresh file>")
        << "\n";
    for (const std::string& l : lines) out << l << '\n';
    report.replays.push_back(replay);
  }
  fs::remove_all(setup.folder / "shrink");
  return report;
}

void print_report(const RunReport& r) {
  std::printf("run %d: seed %llu, ads %s, %s player: %s, %zu commands\n", r.setup.index,
              static_cast<unsigned long long>(r.setup.seed), r.setup.ads_ready ? "ready" : "none",
              r.setup.returning ? "returning" : "new", r.status.c_str(),
              read_lines(r.setup.folder / "script.txt").size());
  std::string scenes;
  for (const std::string& s : r.scenes) scenes += (scenes.empty() ? "" : ", ") + s;
  std::printf("  scenes: %s\n", scenes.c_str());
  for (const auto& [text, count] : r.errors)
    std::printf("  engine error x%d: %s\n", count, text.c_str());
  for (std::size_t k = 0; k < r.findings.size(); ++k) {
    std::printf("  finding %zu (%s): %s\n", k + 1, r.findings[k].kind.c_str(),
                r.findings[k].text.c_str());
    if (!r.replays[k].empty()) std::printf("    minimal replay: %s\n", r.replays[k].c_str());
  }
}

std::optional<Options> parse_options(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--runs")
      o.runs = std::stoi(value());
    else if (arg == "--seed")
      o.seed = std::stoull(value());
    else if (arg == "--seconds")
      o.seconds = std::stod(value());
    else if (arg == "--game")
      o.game = value();
    else if (arg == "--out")
      o.out = value();
    else if (arg == "--content")
      o.content = value();
    else if (arg == "--no-shrink")
      o.shrink = false;
    else
      throw std::runtime_error("unknown option \"" + arg + "\"");
  }
  if (o.runs < 1 || o.seconds <= 0)
    throw std::runtime_error("--runs and --seconds must be above 0");
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Options> options;
  try {
    options = parse_options(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr,
                 "icecream_monkey: %s\nusage: icecream_monkey [--runs N] [--seed S] [--seconds T] "
                 "[--game PATH] [--out DIR] [--content DIR] [--no-shrink]\n",
                 e.what());
    return 2;
  }
  game::register_components();
  int found = 0;
  std::set<std::string> scenes;
  for (int i = 0; i < options->runs; ++i) {
    RunSetup setup;
    setup.index = i;
    setup.seed = options->seed + static_cast<std::uint64_t>(i);
    setup.ads_ready = i % 2 == 0;
    setup.returning = (i / 2) % 2 == 1;
    setup.folder = options->out / ("run-" + std::to_string(i));
    const RunReport report = run_once(setup, *options);
    print_report(report);
    found += static_cast<int>(report.findings.size());
    scenes.insert(report.scenes.begin(), report.scenes.end());
  }
  std::printf("monkey: %d runs of %.0f game seconds, %zu scenes reached, %d findings\n",
              options->runs, options->seconds, scenes.size(), found);
  return found == 0 ? 0 : 1;
}
