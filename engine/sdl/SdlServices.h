// The desktop and phone services: addresses open in the system's browser through SDL_OpenURL,
// which starts the browser directly (no shell sees the address).
#pragma once

#include <string_view>

#include "engine/platform/Services.h"

namespace engine::sdl {

class SdlServices : public Services {
 public:
  // Hands a safe https address (is_safe_https_url) to the browser; anything else is refused.
  bool open_url(std::string_view url) override;
};

}  // namespace engine::sdl
