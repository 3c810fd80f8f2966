/*
 * Keeps a picture as tightly packed R, G, B, A bytes and moves it to and from image files by way
 * of SDL surfaces. The constructor sets the size and the byte count together, so bytes_ holds
 * width_ * height_ * 4 bytes, which the pixel access and the row copies depend on. Loading goes
 * from load_png through from_surface, which builds a new image in out; saving wraps the existing
 * bytes without copying them.
 */
#include "engine/gl/RgbaImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <cstring>

namespace engine::gl {

RgbaImage::RgbaImage(int width, int height, Rgba8 fill)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
  // A negative dimension has become 0 by now, giving an empty picture. Widening before multiplying
  // keeps large sizes from overflowing int.
  bytes_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u);
  for (std::size_t i = 0; i < bytes_.size(); i += 4) {
    bytes_[i] = fill.r;
    bytes_[i + 1] = fill.g;
    bytes_[i + 2] = fill.b;
    bytes_[i + 3] = fill.a;
  }
}

Rgba8 RgbaImage::at(int x, int y) const {
  // Reads outside the picture give a default Rgba8, and set ignores writes there, so callers may
  // run over the edges.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                         static_cast<std::size_t>(x)) *
                        4u;
  return {bytes_[i], bytes_[i + 1], bytes_[i + 2], bytes_[i + 3]};
}

void RgbaImage::set(int x, int y, Rgba8 colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                         static_cast<std::size_t>(x)) *
                        4u;
  bytes_[i] = colour.r;
  bytes_[i + 1] = colour.g;
  bytes_[i + 2] = colour.b;
  bytes_[i + 3] = colour.a;
}

bool RgbaImage::from_surface(SDL_Surface* surface, RgbaImage& out, std::string& error) {
  // RGBA32 is the byte order R, G, B, A on every platform, which is what GL_RGBA uploads. A
  // surface in that order already (SDL_image gives RGBA PNGs so) is copied as it is, unless a
  // colour key asks the conversion to turn keyed pixels transparent.
  SDL_Surface* rgba = surface;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_HasColorKey(surface)) {
    rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
      error = fmt::format("cannot convert to RGBA: {}", SDL_GetError());
      return false;
    }
  }
  // Reached only once the pixels are in the right order, so a failed conversion leaves out as it
  // was.
  out = RgbaImage(rgba->w, rgba->h);
  const auto row_bytes = static_cast<std::size_t>(rgba->w) * 4u;
  const auto pitch = static_cast<std::size_t>(rgba->pitch);
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  // SDL may pad rows, making the pitch larger than the pixels need. One copy works only without
  // padding; otherwise each row is copied alone and its padding skipped.
  if (pitch == row_bytes) {
    std::memcpy(out.bytes_.data(), src, out.bytes_.size());
  } else {
    for (int y = 0; y < rgba->h; ++y) {
      std::memcpy(out.bytes_.data() + static_cast<std::size_t>(y) * row_bytes,
                  src + static_cast<std::size_t>(y) * pitch, row_bytes);
    }
  }
  SDL_UnlockSurface(rgba);
  // Only a converted copy is freed here; the surface passed in stays the caller's.
  if (rgba != surface) SDL_FreeSurface(rgba);
  return true;
}

bool RgbaImage::load_png(const std::filesystem::path& file, RgbaImage& out, std::string& error) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    error = fmt::format("cannot read \"{}\": {}", file.string(), IMG_GetError());
    return false;
  }
  const bool ok = from_surface(loaded, out, error);
  SDL_FreeSurface(loaded);
  // Puts the file name in front of the message from from_surface, which doesn't know it.
  if (!ok) error = fmt::format("\"{}\": {}", file.string(), error);
  return ok;
}

bool RgbaImage::save_png(const std::filesystem::path& file, std::string& error) const {
  if (empty()) {
    error = fmt::format("nothing to write to \"{}\": the picture is empty", file.string());
    return false;
  }
  // SDL only reads the pixels through the surface; the const_cast never leads to a write.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bytes_.data()), width_, height_,
                                         32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = fmt::format("cannot wrap the picture for \"{}\": {}", file.string(), SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
  // The surface only borrows bytes_, so freeing it leaves the pixels in place.
  SDL_FreeSurface(surface);
  if (!ok) error = fmt::format("cannot write \"{}\": {}", file.string(), IMG_GetError());
  return ok;
}

}  // namespace engine::gl
