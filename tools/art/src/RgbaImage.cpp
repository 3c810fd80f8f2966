/*
 * Holds a picture as one row-by-row pixel buffer and moves it between PNG files and atlas pages.
 * Sprites are loaded through SDL2_image into packed RGBA. Atlas::build then bleeds colour into
 * each sprite's transparent pixels before copying it onto its page, so the page receives the bled
 * colours too. Finished pages are written by libpng, row by row from the same buffer. File
 * failures are reported as ArtError, while bad coordinates only trip an assert.
 */
#include "tools/art/src/RgbaImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cassert>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "tools/art/src/ArtError.h"

namespace art {

namespace {

// Frees the surface on every way out of load_png, including when fail() throws.
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

RgbaImage::RgbaImage(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
  assert(width >= 0 && height >= 0);
}

Rgba& RgbaImage::at(int x, int y) {
  assert(x >= 0 && x < width_ && y >= 0 && y < height_);
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

const Rgba& RgbaImage::at(int x, int y) const {
  assert(x >= 0 && x < width_ && y >= 0 && y < height_);
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

// Replaces the destination pixels, alpha included; nothing is blended. Rows are copied one at a
// time because the two pictures may differ in width.
void RgbaImage::blit(const RgbaImage& src, int x, int y) {
  assert(x >= 0 && y >= 0 && x + src.width_ <= width_ && y + src.height_ <= height_);
  for (int row = 0; row < src.height_; ++row) {
    std::memcpy(&at(x, y + row), &src.at(0, row),
                static_cast<std::size_t>(src.width_) * sizeof(Rgba));
  }
}

void RgbaImage::bleed_colour(int passes) {
  // Marks pixels whose colour may be spread: at first those with any alpha, later also the ones
  // filled by earlier passes.
  std::vector<bool> known(pixels_.size());
  for (std::size_t i = 0; i < pixels_.size(); ++i) known[i] = pixels_[i].a != 0;
  auto index = [this](int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  };
  std::vector<std::size_t> filled;
  for (int pass = 0; pass < passes; ++pass) {
    filled.clear();
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (known[index(x, y)]) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            // The pixel itself is not known yet, so this also keeps it out of its own average.
            // Pixels filled earlier in the same pass are skipped too, which makes the result
            // independent of scan order.
            if (!known[index(nx, ny)]) continue;
            const Rgba& p = pixels_[index(nx, ny)];
            r += p.r;
            g += p.g;
            b += p.b;
            ++n;
          }
        }
        if (n == 0) continue;
        Rgba& p = pixels_[index(x, y)];
        // A truncated mean over the known neighbours, diagonals included: reds of 200 and 101 give
        // 301 / 2 = 150. Alpha is left alone, so the pixel stays invisible.
        p.r = static_cast<std::uint8_t>(r / n);
        p.g = static_cast<std::uint8_t>(g / n);
        p.b = static_cast<std::uint8_t>(b / n);
        filled.push_back(index(x, y));
      }
    }
    // Either no unknown pixel is left or the picture has no visible one to start from; further
    // passes would change nothing.
    if (filled.empty()) break;
    // Marked after the pass, so each pass grows the shape by exactly one pixel.
    for (std::size_t i : filled) known[i] = true;
  }
}

RgbaImage RgbaImage::load_png(const std::filesystem::path& file) {
  SurfacePtr loaded(IMG_Load(file.c_str()));
  if (!loaded) fail("cannot read PNG {}: {}", file.string(), IMG_GetError());
  // RGBA32 means the bytes lie in the order r, g, b, a on any endianness, which matches the fields
  // of Rgba and allows whole rows to be copied.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) fail("cannot convert {} to RGBA: {}", file.string(), SDL_GetError());
  RgbaImage image(rgba->w, rgba->h);
  const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    // A surface row may be padded, so the source advances by pitch bytes and not by width * 4.
    std::memcpy(&image.at(0, y), bytes + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * sizeof(Rgba));
  }
  return image;
}

void RgbaImage::save_png(const std::filesystem::path& file, int compression_level) const {
  static_assert(sizeof(Rgba) == 4, "rows are handed to libpng as packed RGBA");
  // libpng directly rather than SDL_image, which picks the compression and the row filters
  // itself: atlas pages are read at every start of the game, and unfiltered rows (no per-byte
  // prediction to undo) at the strongest level decode 2.5 times as fast as SDL_image's filtered
  // ones, in files a tenth smaller (docs/PERFORMANCE.md, "Start-up and memory").
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) fail("cannot write PNG {}: {}", file.string(), std::strerror(errno));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // The null checks come first because png_jmpbuf needs a valid png. An error in any libpng call
  // below jumps back here with a nonzero value and enters this cleanup branch.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    // libpng has said why on stderr; the file is not left half written.
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    std::filesystem::remove(file);
    fail("cannot write PNG {}", file.string());
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, compression_level);
  png_write_info(png, info);
  for (int y = 0; y < height_; ++y) {
    png_write_row(png,
                  reinterpret_cast<png_const_bytep>(
                      &pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)]));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only on closing, so a full disk can first show up here.
  if (std::fclose(out) != 0) fail("cannot write PNG {}", file.string());
}

}  // namespace art
