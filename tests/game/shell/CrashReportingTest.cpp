/*
 * Checks the crash reporter from both ends: forked children die of real signals and the parent
 * reads the report they left, while other tests run the next start, the dependency check and the
 * start-up component in this process. The reporter is a single shared instance, so the fixture
 * gives each test its own folder and stops the service afterwards. The check answers
 * asynchronously, which is why the last test steps frames until a log line arrives.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/services/CrashReporter.h"
#include "game/shell/CrashReportInit.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;
using engine::CrashReporter;
using engine::DependencyStatus;

std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh data folder for each test, and the service left as it was found.
class CrashReporting : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes running side by side out of each other's
    // folder. The folder is only cleared here, not created: tests that need it make it themselves,
    // and others rely on it being absent.
    folder_ = fs::temp_directory_path() /
              ("icecream-crash-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  void TearDown() override {
    CrashReporter::instance().stop();
    CrashReporter::instance().set_data_folder({});
    fs::remove_all(folder_);
  }

  fs::path folder_;
};

TEST_F(CrashReporting, AFatalSignalLeavesAReportInTheDataFolderAndStillEndsTheProcess) {
  struct Fatal {
    int sig;
    const char* name;
  };
  for (const Fatal& f :
       {Fatal{SIGSEGV, "SIGSEGV"}, Fatal{SIGABRT, "SIGABRT"}, Fatal{SIGFPE, "SIGFPE"},
        Fatal{SIGILL, "SIGILL"}, Fatal{SIGBUS, "SIGBUS"}}) {
    SCOPED_TRACE(f.name);
    // Emptied for each signal, so a report left by the previous child cannot satisfy the checks
    // for this one.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The signal has to really kill a process, so each one gets a child of its own and the test
    // runner survives to look at the result.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child starts from the plain default, not from the test runner's handlers.
      ::signal(f.sig, SIG_DFL);
      CrashReporter& crash = CrashReporter::instance();
      crash.set_data_folder(folder_);
      // The child leaves through _exit so that it never returns into the test framework or runs
      // the parent's exit handlers. Code 3 means the reporter did not start, 4 that the raised
      // signal did not end the process; either one fails the WIFSIGNALED check below, which prints
      // the code.
      if (!crash.start()) ::_exit(3);
      ::raise(f.sig);
      ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    // Death by the same signal shows that the handler passed it on after writing the report,
    // rather than swallowing it or exiting normally.
    EXPECT_EQ(WTERMSIG(status), f.sig);

    const std::string report = read_file(folder_ / CrashReporter::kReportFile);
    EXPECT_NE(report.find("signal: " + std::string(f.name) + " (" + std::to_string(f.sig) + ")"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("time: "), std::string::npos) << report;
    // No temporary file may remain beside the finished report.
    EXPECT_FALSE(fs::exists(folder_ / (std::string(CrashReporter::kReportFile) + ".tmp")));
  }
}

TEST_F(CrashReporting, TheNextStartTellsOfTheLastCrashOnceAndKeepsItsReportAside) {
  support::Harness h;
  fs::create_directories(folder_);
  // A handwritten report stands in for an earlier crash, so no process has to die here.
  std::ofstream(folder_ / CrashReporter::kReportFile) << "Ice Cream Maker crash report\n"
                                                         "signal: SIGSEGV (11)\n";
  CrashReporter& crash = CrashReporter::instance();
  crash.set_data_folder(folder_);

  // The first start finds the report, tells of it and moves it aside. The second must find nothing
  // more to tell, so the count below stays at 1 over both.
  ASSERT_TRUE(crash.start());
  crash.stop();
  ASSERT_TRUE(crash.start());

  int told = 0;
  for (const std::string& line : h.texts("log", "text")) {
    if (line.find("the last run crashed (SIGSEGV (11))") != std::string::npos) ++told;
  }
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(fs::exists(folder_ / CrashReporter::kReportFile));
  EXPECT_NE(read_file(folder_ / CrashReporter::kPreviousReportFile).find("SIGSEGV"),
            std::string::npos);
}

TEST_F(CrashReporting, TheDependencyCheckNeedsAUsableDataFolderAndMakesAMissingOne) {
  fs::create_directories(folder_);
  std::ofstream(folder_ / "a file") << "not a folder";
  struct Case {
    fs::path folder;
    DependencyStatus status;
  };
  // No folder set gives disabled, a path that is a plain file gives invalid, and a missing nested
  // path is created and gives available.
  for (const Case& c : {Case{{}, DependencyStatus::UnavailableDisabled},
                        Case{folder_ / "a file", DependencyStatus::UnavailableInvalid},
                        Case{folder_ / "new" / "deeper", DependencyStatus::Available}}) {
    SCOPED_TRACE(c.folder.string());
    CrashReporter::instance().set_data_folder(c.folder);
    EXPECT_EQ(CrashReporter::instance().check_and_fix_dependencies_async().wait(), c.status);
  }
  EXPECT_TRUE(fs::is_directory(folder_ / "new" / "deeper"));
  // The check may not leave any trial file behind in the folder it made.
  EXPECT_TRUE(fs::is_empty(folder_ / "new" / "deeper"));
}

// Runs frames until the check's answer has been delivered (the worker is usually done at once;
// the wall-clock bound only keeps a broken build from hanging).
void run_until(support::Harness& h, const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < give_up) {
    // The answer is seen through the log as frames are stepped, and the short sleep gives the
    // worker thread time between them. On timeout this simply returns, so callers must check the
    // condition again.
    h.step_frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST_F(CrashReporting, CrashReportInitStartsTheServiceOnlyWhenEveryDependencyIsThere) {
  for (const bool with_folder : {false, true}) {
    SCOPED_TRACE(with_folder ? "with a data folder" : "without a data folder");
    // The service outlives each pass of the loop, so it is stopped before the folder changes;
    // otherwise the started() check could see the state of an earlier pass.
    CrashReporter::instance().stop();
    CrashReporter::instance().set_data_folder(with_folder ? folder_ : fs::path{});
    support::Harness h;
    engine::Scene& scene = h.create_scene("0.Main", 0);
    scene.create_object("Crash Reporting").add<game::CrashReportInit>();

    const std::string off = "CRASH: crash reporting is off in this run (UnavailableDisabled)";
    const auto answered = [&] {
      for (const std::string& line : h.texts("log", "text")) {
        // The off line must match in full, while rfind with position 0 is a starts-with test that
        // accepts whatever follows "started".
        if (line == off || line.rfind("CRASH: crash reporting started", 0) == 0) return true;
      }
      return false;
    };
    // The answer outlives the scene that asked for it.
    ASSERT_TRUE(h.runtime().active_scene());
    h.create_scene("Next", 1);
    run_until(h, answered);

    ASSERT_TRUE(answered());
    EXPECT_EQ(CrashReporter::instance().started(), with_folder);
    // Either way the start-up says so in one line of information, never an error.
    int error_lines = 0;
    int off_lines = 0;
    for (const auto& e : h.events("log")) {
      error_lines += e.text("level") == "error" ? 1 : 0;
      if (e.text("text") == off) {
        ++off_lines;
        EXPECT_EQ(e.text("level"), "info");
      }
    }
    EXPECT_EQ(error_lines, 0);
    EXPECT_EQ(off_lines, with_folder ? 0 : 1);
  }
}

}  // namespace
