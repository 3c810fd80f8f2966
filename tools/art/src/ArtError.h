// The asset build's one kind of failure: bad input (a broken palette, a sprite too large for a
// page, an unreadable PNG). The message names the file and what to fix; the tool prints it and
// stops, so a broken asset never reaches the game quietly.
#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <string>

namespace art {

class ArtError : public std::runtime_error {
 public:
  explicit ArtError(const std::string& cause) : std::runtime_error(cause) {}
};

// Throws an ArtError with a formatted cause.
template <typename... Args>
[[noreturn]] void fail(fmt::format_string<Args...> f, Args&&... args) {
  throw ArtError(fmt::format(f, std::forward<Args>(args)...));
}

}  // namespace art
