// Pixels in memory: RGBA, 8 bits a channel, rows top first, straight (not premultiplied) alpha.
// How pictures travel between PNG files, the GPU and the tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine::gl {

struct Rgba8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

class RgbaImage {
 public:
  // No pixels.
  RgbaImage() = default;
  // A picture of one colour.
  RgbaImage(int width, int height, Rgba8 fill = {});

  // Pixels across and down; empty when either is 0.
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  // width * height * 4 bytes.
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

  // The pixel at (x, y), y from the top. Points outside read as transparent black.
  Rgba8 at(int x, int y) const;
  void set(int x, int y, Rgba8 colour);

  // Copies an SDL surface of any pixel format. False and a message when it cannot be converted.
  static bool from_surface(SDL_Surface* surface, RgbaImage& out, std::string& error);
  // Reads a PNG (any format SDL_image reads, converted to RGBA). False and a message otherwise.
  static bool load_png(const std::filesystem::path& file, RgbaImage& out, std::string& error);
  // Writes the picture as a PNG. False and a message when it cannot be written.
  bool save_png(const std::filesystem::path& file, std::string& error) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine::gl
