#include "engine/gl/AtlasPages.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <cstring>
#include <exception>

#include "engine/gl/Texture.h"

namespace engine::gl {

// Runs on a worker thread (or the main one): no GL here, and SDL_image's PNG reader is set up
// before.
DecodedPage decode_page(const std::filesystem::path& file) {
  DecodedPage out;
  try {
    out.surface = IMG_Load(file.string().c_str());
  } catch (const std::exception& e) {
    out.error = fmt::format("cannot read \"{}\": {}", file.string(), e.what());
    return out;
  }
  if (!out.surface) {
    out.error = fmt::format("cannot read \"{}\": {}", file.string(), IMG_GetError());
    return out;
  }
  // SDL_image gives an RGBA PNG as RGBA32 with rows packed: it is uploaded as it is. Anything
  // else (a palette, no alpha, a colour key) is converted once.
  SDL_Surface* s = out.surface;
  if (s->format->format != SDL_PIXELFORMAT_RGBA32 || s->pitch != s->w * 4 || SDL_MUSTLOCK(s) ||
      SDL_HasColorKey(s)) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    out.surface = rgba;
    if (!rgba) {
      out.error = fmt::format("\"{}\": cannot convert to RGBA: {}", file.string(), SDL_GetError());
      return out;
    }
  }
  Texture::premultiply(
      static_cast<std::uint8_t*>(out.surface->pixels),
      static_cast<std::size_t>(out.surface->w) * static_cast<std::size_t>(out.surface->h));
  return out;
}

// A page's size from its PNG header, and whether the file is whole: it must end with the IEND
// chunk. Reading 45 bytes lets load() refuse a missing or cut-off page at once, as when every
// page was decoded before the first frame, without waiting for the pixels. Through SDL_RWops,
// which also reads from an Android package.
bool read_page_head(const std::filesystem::path& file, int& width, int& height,
                    std::string& error) {
  SDL_RWops* in = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!in) {
    error = fmt::format("cannot read \"{}\": {}", file.string(), SDL_GetError());
    return false;
  }
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static constexpr unsigned char kEnd[12] = {0,   0,   0,    0,    'I',  'E',
                                             'N', 'D', 0xae, 0x42, 0x60, 0x82};
  unsigned char head[24] = {};
  unsigned char tail[12] = {};
  const bool read = SDL_RWread(in, head, sizeof head, 1) == 1 &&
                    SDL_RWseek(in, -static_cast<Sint64>(sizeof tail), RW_SEEK_END) >= 0 &&
                    SDL_RWread(in, tail, sizeof tail, 1) == 1;
  SDL_RWclose(in);
  const auto be32 = [&](int at) {
    return static_cast<std::uint32_t>(head[at]) << 24 |
           static_cast<std::uint32_t>(head[at + 1]) << 16 |
           static_cast<std::uint32_t>(head[at + 2]) << 8 | static_cast<std::uint32_t>(head[at + 3]);
  };
  if (!read || std::memcmp(head, kSignature, sizeof kSignature) != 0 ||
      std::memcmp(head + 12, "IHDR", 4) != 0) {
    error = fmt::format("cannot read \"{}\": not a PNG file", file.string());
    return false;
  }
  if (std::memcmp(tail, kEnd, sizeof kEnd) != 0) {
    error = fmt::format("cannot read \"{}\": the file stops before the end of its pixels",
                        file.string());
    return false;
  }
  const std::uint32_t w = be32(16);
  const std::uint32_t h = be32(20);
  if (w == 0 || h == 0 || w > (1u << 16) || h > (1u << 16)) {
    error = fmt::format("cannot read \"{}\": {}x{} px is no page size", file.string(), w, h);
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace engine::gl
