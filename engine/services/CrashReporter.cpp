#include "engine/services/CrashReporter.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/sequence/Sequence.h"

namespace engine {
namespace {

// --- what the signal handler uses: prepared in start(), read-only once installed -------------

constexpr std::array<int, 5> kFatalSignals{SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

struct HandlerState {
  std::array<struct sigaction, kFatalSignals.size()> previous{};
  char report_path[PATH_MAX] = {};
  char temp_path[PATH_MAX] = {};
};
HandlerState g_handler;
// Set by the first thread to reach the handler; a second crash writes nothing more.
volatile sig_atomic_t g_writing = 0;
// The alternate stack the handler runs on, so a stack overflow can still be reported. Kept for
// the whole process: a signal may come at any moment.
char* g_alt_stack = nullptr;

// Signal-safe writers: write(2) only, no allocation, no locale, no stdio.
void write_all(int fd, const char* text, std::size_t n) {
  while (n > 0) {
    const ssize_t written = ::write(fd, text, n);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text += written;
    n -= static_cast<std::size_t>(written);
  }
}

void write_text(int fd, const char* text) {
  std::size_t n = 0;
  while (text[n] != '\0') ++n;
  write_all(fd, text, n);
}

void write_unsigned(int fd, unsigned long long value, unsigned base) {
  char digits[32];
  int n = 0;
  do {
    const unsigned digit = static_cast<unsigned>(value % base);
    digits[n++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + (digit - 10));
    value /= base;
  } while (value != 0 && n < static_cast<int>(sizeof digits));
  char out[32];
  for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
  write_all(fd, out, static_cast<std::size_t>(n));
}

const char* signal_name(int sig) {
  switch (sig) {
    case SIGSEGV:
      return "SIGSEGV";
    case SIGABRT:
      return "SIGABRT";
    case SIGFPE:
      return "SIGFPE";
    case SIGILL:
      return "SIGILL";
    case SIGBUS:
      return "SIGBUS";
    default:
      return "signal";
  }
}

int signal_slot(int sig) {
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    if (kFatalSignals[i] == sig) return static_cast<int>(i);
  }
  return -1;
}

void write_report(int sig, const siginfo_t* info) {
  const int fd = ::open(g_handler.temp_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  write_text(fd, "Crash report\nsignal: ");
  write_text(fd, signal_name(sig));
  write_text(fd, " (");
  write_unsigned(fd, static_cast<unsigned long long>(sig), 10);
  write_text(fd, ")\n");
  if (info && sig != SIGABRT) {
    write_text(fd, "address: 0x");
    write_unsigned(fd, reinterpret_cast<std::uintptr_t>(info->si_addr), 16);
    write_text(fd, "\n");
  }
  write_text(fd, "time: ");
  write_unsigned(fd, static_cast<unsigned long long>(::time(nullptr)), 10);
  write_text(fd, " (seconds since 1970)\n");
  ::fsync(fd);
  ::close(fd);
  // Whole or not at all: a reader never finds half a report.
  ::rename(g_handler.temp_path, g_handler.report_path);
}

void on_fatal_signal(int sig, siginfo_t* info, void* /*context*/) {
  const int saved_errno = errno;
  if (!g_writing) {
    g_writing = 1;
    write_report(sig, info);
  }
  // Hand the signal on to whoever had it before (or to the default), so the process still ends
  // the way it would have without us: the signal is blocked until this handler returns, then
  // delivered again, and a fault simply happens again on return.
  const int slot = signal_slot(sig);
  struct sigaction previous = g_handler.previous[static_cast<std::size_t>(slot < 0 ? 0 : slot)];
  if (slot < 0 || previous.sa_handler == SIG_IGN) {
    previous = {};
    previous.sa_handler = SIG_DFL;
  }
  ::sigaction(sig, &previous, nullptr);
  ::raise(sig);
  errno = saved_errno;
}

// Keeps an alternate signal stack on the calling thread unless one is there already (the
// sanitizers bring their own).
void ensure_alt_stack() {
  stack_t current{};
  if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
  const std::size_t size = 64 * 1024;
  if (!g_alt_stack) g_alt_stack = new char[size];
  stack_t stack{};
  stack.ss_sp = g_alt_stack;
  stack.ss_size = size;
  ::sigaltstack(&stack, nullptr);
}

bool copy_path(char (&out)[PATH_MAX], const std::filesystem::path& path) {
  const std::string text = path.string();
  if (text.size() + 1 > sizeof out) return false;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return true;
}

// --- the dependency check: the worker thread's whole job -------------------------------------

DependencyStatus check_folder(const std::filesystem::path& folder) {
  if (folder.empty()) return DependencyStatus::UnavailableDisabled;
  try {
    std::error_code ec;
    if (std::filesystem::exists(folder, ec)) {
      if (!std::filesystem::is_directory(folder, ec)) return DependencyStatus::UnavailableInvalid;
    } else if (!std::filesystem::create_directories(folder, ec) || ec) {
      return DependencyStatus::UnavailablePermission;
    }
    // A report is only worth anything if it can be written when the time comes.
    const std::filesystem::path probe = folder / ".crash_report_probe";
    {
      std::ofstream out(probe, std::ios::trunc);
      if (!(out << "probe") || !out.flush()) return DependencyStatus::UnavailablePermission;
    }
    std::filesystem::remove(probe, ec);
    return DependencyStatus::Available;
  } catch (...) {
    return DependencyStatus::UnavailableOther;
  }
}

// A continuation that has not run yet. It runs once: from its sequence, or from
// deliver_pending_dependency_checks when the run ends first.
struct PendingContinuation {
  std::shared_future<DependencyStatus> result;
  std::function<void(DependencyStatus)> then;
  bool delivered = false;

  void deliver() {
    if (delivered) return;
    delivered = true;
    then(result.get());
  }
};

// Main thread only, like the continuations themselves. Each is owned by its sequence, so one
// whose runtime has ended (and its sequence with it) is gone from here too.
std::vector<std::weak_ptr<PendingContinuation>>& pending_continuations() {
  static std::vector<std::weak_ptr<PendingContinuation>> pending;
  return pending;
}

void forget_delivered() {
  std::erase_if(pending_continuations(), [](const auto& weak) {
    const auto p = weak.lock();
    return !p || p->delivered;
  });
}

// The answer is taken in the first frame after the check began, waiting for the worker if it is
// still at it (a folder check, far shorter than a frame): so what the continuation logs lands on
// the same frame in every run of the same script, however busy the machine is.
Sequence deliver_next_frame(std::shared_ptr<PendingContinuation> pending) {
  co_await next_frame();
  pending->deliver();
  forget_delivered();
}

// The kept object that carries continuations across scene loads.
constexpr const char* kHostObject = "Crash Reporter";

}  // namespace

std::string_view dependency_status_name(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "UnavailableOther";
}

// --- DependencyCheck -----------------------------------------------------------------------------

DependencyCheck::DependencyCheck(std::shared_future<DependencyStatus> result)
    : result_(std::move(result)) {}

bool DependencyCheck::ready() const {
  return !result_.valid() || result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

DependencyStatus DependencyCheck::wait() const {
  return result_.valid() ? result_.get() : DependencyStatus::UnavailableOther;
}

void DependencyCheck::continue_with(std::function<void(DependencyStatus)> then) const {
  Runtime* rt = Runtime::current_or_null();
  if (!rt || !result_.valid()) {
    then(wait());
    return;
  }
  Scene& kept = rt->persistent_scene();
  Object* host = kept.find_path(kHostObject);
  if (!host) host = &kept.create_object(kHostObject);
  auto pending =
      std::make_shared<PendingContinuation>(PendingContinuation{result_, std::move(then)});
  pending_continuations().push_back(pending);
  rt->start_sequence(*host, nullptr, deliver_next_frame(std::move(pending)),
                     "crash dependency check");
}

void deliver_pending_dependency_checks() {
  // Copied: a continuation may start another check.
  const auto pending = pending_continuations();
  for (const auto& weak : pending) {
    if (const auto p = weak.lock()) p->deliver();
  }
  forget_delivered();
}

// --- CrashReporter -------------------------------------------------------------------------------

CrashReporter& CrashReporter::instance() {
  static CrashReporter reporter;
  return reporter;
}

CrashReporter& CrashReporter::default_instance() {
  CrashReporter& reporter = instance();
  reporter.start();
  return reporter;
}

void CrashReporter::set_data_folder(std::filesystem::path folder) {
  data_folder_ = std::move(folder);
}

DependencyCheck CrashReporter::check_and_fix_dependencies_async() const {
  // The worker gets its own copy of the folder and nothing else.
  return DependencyCheck(std::async(std::launch::async, [folder = data_folder_] {
                           return check_folder(folder);
                         }).share());
}

bool CrashReporter::start() {
  if (started_) return true;
  if (data_folder_.empty()) {
    log_warning("CRASH: no data folder was given; crash reporting is off");
    return false;
  }
  const std::filesystem::path report = data_folder_ / kReportFile;
  if (!copy_path(g_handler.report_path, report) ||
      !copy_path(g_handler.temp_path, data_folder_ / (std::string(kReportFile) + ".tmp"))) {
    log_error("CRASH: the data folder's path is too long: {}", data_folder_.string());
    return false;
  }
  tell_of_earlier_report();

  ensure_alt_stack();
  g_writing = 0;
  struct sigaction action {};
  action.sa_sigaction = on_fatal_signal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    ::sigaction(kFatalSignals[i], &action, &g_handler.previous[i]);
  }
  started_ = true;
  log_info("CRASH: crash reporting started; a crash is written to {}", report.string());
  return true;
}

void CrashReporter::stop() {
  if (!started_) return;
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    ::sigaction(kFatalSignals[i], &g_handler.previous[i], nullptr);
  }
  started_ = false;
}

void CrashReporter::tell_of_earlier_report() const {
  const std::filesystem::path report = data_folder_ / kReportFile;
  std::error_code ec;
  if (!std::filesystem::exists(report, ec)) return;

  std::string signal_line = "unknown signal";
  std::ifstream in(report);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("signal: ", 0) == 0) signal_line = line.substr(8);
  }
  in.close();

  const std::filesystem::path previous = data_folder_ / kPreviousReportFile;
  std::filesystem::rename(report, previous, ec);
  log_warning("CRASH: the last run crashed ({}); its crash report is {}", signal_line,
              (ec ? report : previous).string());
}

}  // namespace engine
