// The replay command line itself, once: the real icecream binary plays a short script through
// the title, the consent popup and the theme selection, headless, and writes its trace.
#include <gtest/gtest.h>

#include <sys/wait.h>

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
  // Must be built inside a running test, since current_test_info() is null otherwise. Process id
  // plus test name keeps parallel runs apart; clearing the path first drops leftovers from an
  // earlier process with the same id.
  TempFolder()
      : path_(fs::temp_directory_path() /
              ("icecream-replay-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  // The error_code overload reports failure without throwing, because an exception leaving a
  // destructor would end the whole test program.
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Wraps a path for the shell, where only a single quote is special inside single quotes. Each one
// closes the string, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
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

// A file that cannot be opened gives an empty list, which the caller has to check before using
// back().
std::vector<std::string> lines_of(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Plain substring search, so a part must match the trace's key order and spacing exactly.
bool has_line_with(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST(ReplayCommandLine, AHeadlessPlayThroughTheTitleConsentAndSelectionExitsWell) {
  const fs::path binary = ICECREAM_BINARY;
  ASSERT_TRUE(fs::exists(binary)) << binary << " is missing: build the icecream target first";
  TempFolder folder;
  const fs::path script = folder.path() / "first_run.txt";
  const fs::path trace = folder.path() / "trace.jsonl";
  // The temporary stream closes at the end of this statement, so the script is fully on disk
  // before the binary reads it.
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
  // system() returns a wait status, not the exit code: WIFEXITED has to hold before WEXITSTATUS
  // means anything.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << command;
  std::ostringstream output;
  output << std::ifstream(folder.path() / "output.txt").rdbuf();
  EXPECT_EQ(WEXITSTATUS(status), 0) << output.str();

  const std::vector<std::string> lines = lines_of(trace);
  ASSERT_FALSE(lines.empty()) << output.str();
  // The closing event must be the last line, so a trace that breaks off midway fails here.
  EXPECT_NE(lines.back().find(R"("ev":"end","ok":true)"), std::string::npos) << lines.back();
  for (const char* scene : {"0.Main", "1.Selection", "LoadingScene", "0.UnicornMix"}) {
    // The closing quote is part of the match, so "0.Main" cannot be satisfied by a longer scene
    // name.
    EXPECT_TRUE(has_line_with(lines, std::string(R"("ev":"scene","name":")") + scene + "\""))
        << scene;
  }
  EXPECT_TRUE(has_line_with(lines, R"("ev":"pref","key":"Con","value":1)"));
  EXPECT_TRUE(has_line_with(lines, R"("ev":"ad","call":"interstitial.show")"));
  EXPECT_FALSE(has_line_with(lines, R"("ev":"error")")) << output.str();
}

}  // namespace
