#include "engine/sdl/SdlServices.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine::sdl {

bool SdlServices::open_url(std::string_view url) {
  if (!is_safe_https_url(url)) return false;
  if (SDL_OpenURL(std::string(url).c_str()) == 0) return true;
  // The runtime says that it failed; why is only worth a debug line.
  log_debug("SERVICES: SDL_OpenURL: {}", SDL_GetError());
  return false;
}

}  // namespace engine::sdl
