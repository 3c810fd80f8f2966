// An RGBA picture held in memory, 8 bits a channel, straight (not premultiplied) alpha, rows from
// the top. PNG files are read through SDL2_image and written with libpng.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace art {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

class RgbaImage {
 public:
  RgbaImage() = default;
  // A fully transparent picture of this size in pixels.
  RgbaImage(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  // The pixel at column x, row y (row 0 is the top); no bounds check beyond an assert.
  Rgba& at(int x, int y);
  const Rgba& at(int x, int y) const;

  // Copies src into this picture with its top-left corner at (x, y); src must fit.
  void blit(const RgbaImage& src, int x, int y);

  // Gives fully transparent pixels the colour of their visible neighbours (alpha stays 0), up
  // to `passes` pixels out from the shape, so linear filtering of an edge never mixes in black.
  void bleed_colour(int passes);

  // Reads a PNG (any layout SDL2_image reads), converted to RGBA. Throws ArtError.
  static RgbaImage load_png(const std::filesystem::path& file);
  // Writes an RGBA PNG with unfiltered rows at this zlib level (0..9); the same pixels always
  // give the same bytes. Throws ArtError.
  void save_png(const std::filesystem::path& file, int compression_level = 9) const;

  bool operator==(const RgbaImage&) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
};

}  // namespace art
