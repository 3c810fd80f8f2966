// The replay command line itself, once: the real icecream binary plays a short script through
// the title, the consent popup and the theme selection, headless, and writes its trace.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, gone with the test.
class TempFolder {
 public:
  // The process id and the test's name make the path, so test programs running side by side do not
  // share a folder. The name comes from the running test, so an object of this class has to be
  // made inside a test body: outside one, current_test_info() is null.
  TempFolder()
      : path_(fs::temp_directory_path() /
              ("icecream-replay-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // Anything left at this path by an earlier process with the same id goes first, so a test
    // never reads an old trace or report as its own.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() {
    // The overload that takes an error code does not throw for a failed removal; an exception
    // leaving a destructor would end the whole test program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Makes one shell word of a path. Inside single quotes the shell takes every character as it
// stands except the single quote itself, so each of those closes the quotes, adds an escaped quote
// and opens them again: it's becomes 'it'\''s'.
std::string quoted(const fs::path& p) {
  std::string out = "'";
  for (const char c : p.string()) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// A file that cannot be opened gives an empty list, not an error, just as an empty file does. The
// newline that ends the last line adds no empty entry.
std::vector<std::string> lines_of(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A plain substring search within single lines: it tells neither where the line stands nor how
// many match. An empty list gives false, so an EXPECT_FALSE on it proves something only once the
// trace is known to have lines.
bool has_line_with(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

struct Exit {
  // An exit code lies between 0 and 255, so -1 can only mean that there was no normal exit to read
  // a code from.
  int status = -1;
  std::string output;
};

// Runs the real binary with these arguments (already quoted), its output caught in `folder`.
Exit run_icecream(const std::string& args, const fs::path& folder) {
  const fs::path binary = ICECREAM_BINARY;
  const fs::path output = folder / "output.txt";
  // The order of the redirections matters: standard output goes to the file first and standard
  // error then follows it there. The other way round, errors would miss the file. The arguments go
  // in as they are, so each path in them must have been through quoted().
  const std::string command = quoted(binary) + " " + args + " > " + quoted(output) + " 2>&1";
  const int status = std::system(command.c_str());
  std::ostringstream text;
  text << std::ifstream(output).rdbuf();
  // std::system returns a wait status, not the exit code, so the code has to be unpacked with
  // these macros. When the binary dies of a signal, the shell may report that as an ordinary exit
  // with 128 plus the signal number, so a crash need not show as -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

TEST(ReplayCommandLine, AHeadlessPlayThroughTheTitleConsentAndSelectionExitsWell) {
  const fs::path binary = ICECREAM_BINARY;
  // Checked before anything runs, since the shell would otherwise report only a command not found.
  ASSERT_TRUE(fs::exists(binary)) << binary << " is missing: build the icecream target first";
  TempFolder folder;
  const fs::path script = folder.path() / "first_run.txt";
  const fs::path trace = folder.path() / "trace.jsonl";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file, so the script is complete before the binary opens it.
  std::ofstream(script) << "# first run: the parent accepts, the child picks the unicorn\n"
                           "until-scene \"0.Main\"\n"
                           "tap \"AcceptBtn\"\n"
                           "wait 0.5\n"
                           "tap \"PlayBtn\"\n"
                           "until-scene \"1.Selection\" 2\n"
                           "wait 2.6\n"
                           "tap \"Theme2\"\n"
                           "until-scene \"0.UnicornMix\" 6\n";

  const std::string command = quoted(binary) + " --headless --play " + quoted(script) +
                              " --trace " + quoted(trace) + " --ads ready --seed 7 > " +
                              quoted(folder.path() / "output.txt") + " 2>&1";
  const int status = std::system(command.c_str());
  // WEXITSTATUS means something only after a normal exit, so the test stops here otherwise.
  ASSERT_TRUE(WIFEXITED(status)) << command;
  std::ostringstream output;
  output << std::ifstream(folder.path() / "output.txt").rdbuf();
  EXPECT_EQ(WEXITSTATUS(status), 0) << output.str();

  const std::vector<std::string> lines = lines_of(trace);
  // Has to stop the test: back() on an empty list is undefined.
  ASSERT_FALSE(lines.empty()) << output.str();
  EXPECT_NE(lines.back().find(R"("ev":"end","ok":true)"), std::string::npos) << lines.back();
  // The closing quote is part of the text sought, so a longer scene name that merely begins the
  // same does not count. The order of the scenes is not checked here.
  for (const char* scene : {"0.Main", "1.Selection", "LoadingScene", "0.UnicornMix"}) {
    EXPECT_TRUE(has_line_with(lines, std::string(R"("ev":"scene","name":")") + scene + "\""))
        << scene;
  }
  EXPECT_TRUE(has_line_with(lines, R"("ev":"pref","key":"Con","value":1)"));
  EXPECT_TRUE(has_line_with(lines, R"("ev":"ad","call":"interstitial.show")"));
  EXPECT_FALSE(has_line_with(lines, R"("ev":"error")")) << output.str();
}

TEST(ReplayCommandLine, TheSameScriptAndSeedGiveTheSameTraceLineForLine) {
  TempFolder folder;
  const fs::path script = folder.path() / "play.txt";
  std::ofstream(script) << "until-scene \"0.Main\"\ntap \"AcceptBtn\"\nwait 0.5\ntap \"PlayBtn\"\n"
                           "until-scene \"1.Selection\" 2\nwait 2.6\ntap \"Theme0\"\n"
                           "until-scene \"0.Mixing\" 6\nwait 1\n";
  // One trace per run. Both runs use the same folder, script, preferences path and seed, so only
  // the trace's own file name differs between the two commands.
  std::vector<std::string> traces[2];
  for (int i = 0; i < 2; ++i) {
    const fs::path trace = folder.path() / ("trace" + std::to_string(i) + ".jsonl");
    // A fresh install each time, in the same place.
    fs::remove(folder.path() / "prefs.yaml");
    const Exit run =
        run_icecream("--headless --play " + quoted(script) + " --trace " + quoted(trace) +
                         " --prefs " + quoted(folder.path() / "prefs.yaml") + " --seed 3",
                     folder.path());
    ASSERT_EQ(run.status, 0) << run.output;
    traces[i] = lines_of(trace);
  }
  // Two empty traces would also be equal; this line has to be there before the comparison counts
  // for anything.
  ASSERT_TRUE(has_line_with(traces[0], "CRASH: crash reporting started"));
  // Stops the test on unequal lengths, because the loop below indexes both lists by the length of
  // the first.
  ASSERT_EQ(traces[0].size(), traces[1].size());
  for (std::size_t i = 0; i < traces[0].size(); ++i) EXPECT_EQ(traces[0][i], traces[1][i]);
}

TEST(ReplayCommandLine, ARunShorterThanAFrameStillTellsOfTheLastCrashAndMovesItsReport) {
  TempFolder folder;
  const fs::path script = folder.path() / "nothing.txt";
  const fs::path trace = folder.path() / "trace.jsonl";
  std::ofstream(script) << "until-scene \"0.Main\"\n";  // already there: no frame at all
  // The text after "signal: " is what the trace must repeat in its brackets, hence the doubled
  // closing bracket in the message expected below. The report lies in the same folder as the
  // preferences path given to the run.
  std::ofstream(folder.path() / "crash_report.txt") << "signal: SIGSEGV (11)\n";

  const Exit run =
      run_icecream("--headless --play " + quoted(script) + " --trace " + quoted(trace) +
                       " --prefs " + quoted(folder.path() / "prefs.yaml"),
                   folder.path());
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<std::string> lines = lines_of(trace);
  EXPECT_TRUE(has_line_with(lines, "CRASH: the last run crashed (SIGSEGV (11))"));
  // Together with the next check this tells a move from a copy, which would leave the old name,
  // and from a deletion, which would leave neither.
  EXPECT_FALSE(fs::exists(folder.path() / "crash_report.txt"));
  EXPECT_TRUE(fs::exists(folder.path() / "crash_report.previous.txt"));
  EXPECT_NE(lines.back().find(R"("ev":"end","ok":true)"), std::string::npos);
}

// Settings that would fail only later in play stop the game at start-up with one message that
// says where; a replay still gets its trace with that message and its end line.
TEST(ReplayCommandLine, AConfigurationFaultStopsTheStartWithWhereItIsAndStillWritesTheTrace) {
  // Each case starts from the shipped settings and changes one passage, so the fault put in is the
  // one the message has to name.
  std::ifstream shipped(fs::path(ICECREAM_CONTENT_DIR) / "game.yaml");
  std::ostringstream text;
  text << shipped.rdbuf();
  struct Case {
    // Must match the shipped file character for character, indentation included; the first match
    // is the one replaced.
    std::string from;
    std::string to;
    // The faulty value in `to`, whose line the message must give.
    std::string value;
    std::string message;
  };
  // In the first case positions count from 0, so an advertiser at position 2 needs a list of at
  // least 3.
  const Case cases[] = {
      {"    interstitial:\n      - {name: Google, network: house}\n"
       "      - {name: Vendo, network: house}\n      - {name: Chartboost, network: house}\n",
       "    interstitial: []\n", "[]",
       "settings.ads.interstitial: the game asks for the advertiser at position 2: list at least "
       "3, "
       "not 0"},
      {"    rewarded:\n      - {name: Google, network: house}\n",
       "    rewarded:\n      - {name: Google, network: admob}\n", "{name: Google",
       "settings.ads.rewarded[0]: unknown network \"admob\" (expected house)"},
      {"default_tween_ease: out-quad", "default_tween_ease: outquad", "outquad",
       "settings.default_tween_ease: unknown easing curve \"outquad\" (did you mean "
       "\"out-quad\"?)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TempFolder folder;
    std::string yaml = text.str();
    const auto at = yaml.find(c.from);
    // Fails here with the passage sought when the shipped file no longer holds it; replace() would
    // throw on npos.
    ASSERT_NE(at, std::string::npos) << c.from;
    yaml.replace(at, c.from.size(), c.to);
    std::ofstream(folder.path() / "game.yaml") << yaml;
    // The line and column of the faulty value, as the message must give them.
    const std::size_t value_at = yaml.find(c.value, at);
    // On the first line rfind finds nothing, and npos + 1 wraps round to 0, the right start.
    const std::size_t line_start = yaml.rfind('\n', value_at) + 1;
    const auto line =
        std::count(yaml.begin(), yaml.begin() + static_cast<std::ptrdiff_t>(value_at), '\n');
    // Lines and columns count from 1. In the rewarded case the value follows six spaces and "- ",
    // so its offset in the line is 8 and the column given is 9.
    const std::string where = "game.yaml:" + std::to_string(line + 1) + ":" +
                              std::to_string(value_at - line_start + 1) + ": ";
    std::ofstream(folder.path() / "s.txt") << "wait 1\n";

    const fs::path trace = folder.path() / "trace.jsonl";
    const Exit run =
        run_icecream("--headless --play " + quoted(folder.path() / "s.txt") + " --content " +
                         quoted(folder.path()) + " --trace " + quoted(trace),
                     folder.path());
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(where + c.message), std::string::npos) << where << run.output;
    // One newline in standard output and error together: the message is a single line and nothing
    // else is printed.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    std::vector<std::string> lines = lines_of(trace);
    ASSERT_EQ(lines.size(), 2u);
    for (std::string& l : lines) {  // the JSON's escaped quotes, back to the message's own
      // Erasing the backslash leaves the quote at q, so the search goes on from there: \"admob\"
      // becomes "admob", as the case's message spells it.
      for (auto q = l.find("\\\""); q != std::string::npos; q = l.find("\\\"", q)) l.erase(q, 1);
    }
    EXPECT_NE(lines[0].find(R"("ev":"log","level":"error")"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(R"("ev":"end","ok":false)"), std::string::npos) << lines[1];
  }
}

}  // namespace
