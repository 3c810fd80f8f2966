// Crash reporting, our own stand-in for a crash-reporting service. When the game dies of a fatal
// signal (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) a short report is written to
// <data folder>/crash_report.txt; the next start that finds it logs that the last run crashed and
// moves it aside to crash_report.previous.txt, so each crash is told once.
//
//   auto& crash = engine::CrashReporter::instance();
//   crash.set_data_folder(user_data_dir);            // the host, at start-up
//   crash.check_and_fix_dependencies_async().continue_with([](engine::DependencyStatus s) {
//     if (s == engine::DependencyStatus::Available) engine::CrashReporter::default_instance();
//   });
//
// The service depends on its data folder: one must be given (the engine knows no platform
// folders, so the host names it), exist or be creatable, and be writable. Without one the check
// reports UnavailableDisabled and nothing is ever installed, which is what headless runs and
// tests get.
//
// Threads: the dependency check runs on a worker thread and touches only the folder it was given.
// Its continuation runs on the main thread, from the runtime's frame loop (see continue_with),
// because what continuations do there (log, start the service) is main-thread business. The
// signal handler uses async-signal-safe calls only: everything it needs is prepared in start().
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Runtime;

enum class DependencyStatus {
  Available,
  // No data folder was given: crash reporting is switched off.
  UnavailableDisabled,
  // The data folder's path names something that is not a folder.
  UnavailableInvalid,
  // The data folder cannot be created or written.
  UnavailablePermission,
  // Anything else went wrong while checking.
  UnavailableOther,
};

// "Available", "UnavailableDisabled", ...
std::string_view dependency_status_name(DependencyStatus status);

// A dependency check under way on a worker thread.
class DependencyCheck {
 public:
  DependencyCheck() = default;
  explicit DependencyCheck(std::shared_future<DependencyStatus> result);

  // The worker has finished.
  bool ready() const;
  // Waits for the worker and gives its answer (UnavailableOther for an empty check).
  DependencyStatus wait() const;

  // Runs `then` with the answer on the main thread: a sequence on the kept objects of the
  // current runtime takes the answer in the next frame (waiting for the worker if need be), so
  // the continuation sees the game between frames like any other game code, on the same frame in
  // every run. Without a runtime it runs on the calling thread once the answer is there.
  void continue_with(std::function<void(DependencyStatus)> then) const;

 private:
  std::shared_future<DependencyStatus> result_;
};

// Runs the continuations whose frame has not come yet (a replay that ends first), so that a
// crash report an earlier run left is always told and moved. Main thread; the replay runner
// calls it before the trace's last line.
void deliver_pending_dependency_checks();

class CrashReporter {
 public:
  // File names inside the data folder.
  static constexpr const char* kReportFile = "crash_report.txt";
  static constexpr const char* kPreviousReportFile = "crash_report.previous.txt";

  // The process's one service; getting it starts nothing.
  static CrashReporter& instance();
  // The service's default application: the first call starts crash reporting (see start()).
  static CrashReporter& default_instance();

  CrashReporter(const CrashReporter&) = delete;
  CrashReporter& operator=(const CrashReporter&) = delete;

  // Where crash reports go; empty switches crash reporting off. Main thread, before start().
  void set_data_folder(std::filesystem::path folder);
  const std::filesystem::path& data_folder() const { return data_folder_; }

  // Checks the data folder on a worker thread, creating it when it is missing.
  DependencyCheck check_and_fix_dependencies_async() const;

  // Installs the fatal-signal handlers (once) and tells of a report left by an earlier run.
  // False, with a logged line, when there is no usable data folder; nothing is installed then.
  bool start();
  bool started() const { return started_; }
  // Puts back the handlers that were there before start() (tests, and hosts shutting down).
  void stop();

 private:
  CrashReporter() = default;
  // Logs and moves aside a report an earlier run left.
  void tell_of_earlier_report() const;

  std::filesystem::path data_folder_;
  bool started_ = false;
};

}  // namespace engine
