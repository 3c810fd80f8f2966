// Engine errors: a fault in scene data or game code (a name not found, a component missing, an
// index past an array's end, a destroyed target). They are thrown where the fault is found and
// caught at the boundary of every call into game code, which logs one line and goes on.
#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <string>

namespace engine {

class EngineError : public std::runtime_error {
 public:
  explicit EngineError(const std::string& cause) : std::runtime_error(cause) {}
};

// Throws an EngineError with a formatted cause.
template <typename... Args>
[[noreturn]] void fail(fmt::format_string<Args...> f, Args&&... args) {
  throw EngineError(fmt::format(f, std::forward<Args>(args)...));
}

}  // namespace engine
