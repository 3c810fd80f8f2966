// Platform services the engine offers the game: opening an address, quitting.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Services {
 public:
  virtual ~Services() = default;
  // Opens an https address in the browser; anything else is refused. Returns true when handed on.
  virtual bool open_url(std::string_view url) = 0;
};

// True for a well-formed https address with a host and no characters a shell or a browser's
// command line could take for something else.
bool is_safe_https_url(std::string_view url);

// Headless runs and tests: records nothing itself (the runtime reports to its observer).
class NullServices : public Services {
 public:
  bool open_url(std::string_view url) override { return is_safe_https_url(url); }
};

}  // namespace engine
