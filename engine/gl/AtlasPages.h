// Reading an atlas page's PNG file, with no GL, on any thread: its size and wholeness from its
// head (cheap, for refusing a missing or cut-off page at once), and its pixels, decoded and
// premultiplied for upload.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <utility>

namespace engine::gl {

// One atlas page read off the main thread: its pixels, RGBA32 and premultiplied, or why not.
struct DecodedPage {
  DecodedPage() = default;
  DecodedPage(DecodedPage&& other) noexcept
      : surface(std::exchange(other.surface, nullptr)), error(std::move(other.error)) {}
  DecodedPage& operator=(DecodedPage&& other) noexcept {
    if (this != &other) {
      if (surface) SDL_FreeSurface(surface);
      surface = std::exchange(other.surface, nullptr);
      error = std::move(other.error);
    }
    return *this;
  }
  ~DecodedPage() {
    if (surface) SDL_FreeSurface(surface);
  }
  SDL_Surface* surface = nullptr;
  std::string error;
};

// The page's pixels, or why not. SDL_image's PNG reader must be set up first (IMG_Init).
DecodedPage decode_page(const std::filesystem::path& file);

// A page's size from its PNG header, and whether the file is whole (it ends with the IEND
// chunk). False and a message naming the file otherwise.
bool read_page_head(const std::filesystem::path& file, int& width, int& height, std::string& error);

}  // namespace engine::gl
