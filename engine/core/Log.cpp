#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
  std::map<int, LogSink> sinks;
  int next_id = 1;
  LogLevel stderr_level = LogLevel::Info;
};

// Per thread, so that a worker thread may log (through stderr) while the game thread does.
thread_local bool in_sink = false;

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

std::string_view log_level_name(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void log_line(LogLevel level, std::string_view text) {
  LogState& s = state();
  if (level >= s.stderr_level) {
    std::fprintf(stderr, "%s: %.*s\n", log_level_name(level).data(), static_cast<int>(text.size()),
                 text.data());
  }
  // A sink that logs would recurse forever; its own lines only reach stderr.
  if (in_sink) return;
  in_sink = true;
  for (auto& [id, sink] : s.sinks) sink(level, text);
  in_sink = false;
}

int add_log_sink(LogSink sink) {
  LogState& s = state();
  const int id = s.next_id++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void remove_log_sink(int id) { state().sinks.erase(id); }

void set_stderr_level(LogLevel level) { state().stderr_level = level; }

}  // namespace engine
