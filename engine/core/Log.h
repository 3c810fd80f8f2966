// The engine log: one way to log, for the engine and the game alike.
// Lines go to stderr and to every installed sink (the replay trace is one).
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// "debug", "info", "warning", "error".
std::string_view log_level_name(LogLevel level);

// Writes one line. Prefer the typed helpers below.
void log_line(LogLevel level, std::string_view text);

// A sink sees every line; returns an id for remove_log_sink.
using LogSink = std::function<void(LogLevel, std::string_view)>;
int add_log_sink(LogSink sink);
void remove_log_sink(int id);

// Lines below this level are not written to stderr (sinks still see them). Default: Info.
void set_stderr_level(LogLevel level);

template <typename... Args>
void log_debug(fmt::format_string<Args...> f, Args&&... args) {
  log_line(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void log_info(fmt::format_string<Args...> f, Args&&... args) {
  log_line(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void log_warning(fmt::format_string<Args...> f, Args&&... args) {
  log_line(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void log_error(fmt::format_string<Args...> f, Args&&... args) {
  log_line(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

}  // namespace engine
