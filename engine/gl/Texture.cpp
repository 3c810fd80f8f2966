#include "engine/gl/Texture.h"

#include <utility>
#include <vector>

namespace engine::gl {
namespace {

std::vector<std::uint8_t> premultiplied(int width, int height, const std::uint8_t* rgba) {
  const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
  if (!rgba) return std::vector<std::uint8_t>(count, 0);
  std::vector<std::uint8_t> out(rgba, rgba + count);
  for (std::size_t i = 0; i < count; i += 4) {
    const unsigned a = out[i + 3];
    if (a == 255) continue;
    // Rounded, so that a channel at full value and alpha a gives exactly a.
    for (std::size_t c = 0; c < 3; ++c) {
      out[i + c] = static_cast<std::uint8_t>((out[i + c] * a + 127u) / 255u);
    }
  }
  return out;
}

}  // namespace

Texture::~Texture() {
  if (id_) glDeleteTextures(1, &id_);
}

Texture::Texture(Texture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), width_(other.width_), height_(other.height_) {}

Texture& Texture::operator=(Texture&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteTextures(1, &id_);
    id_ = std::exchange(other.id_, 0);
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

Texture Texture::create(int width, int height, const std::uint8_t* rgba) {
  Texture t;
  t.width_ = width;
  t.height_ = height;
  glGenTextures(1, &t.id_);
  glBindTexture(GL_TEXTURE_2D, t.id_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const std::vector<std::uint8_t> pixels = premultiplied(width, height, rgba);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.data());
  return t;
}

void Texture::update(int x, int y, int width, int height, const std::uint8_t* rgba) {
  if (!id_ || width <= 0 || height <= 0) return;
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const std::vector<std::uint8_t> pixels = premultiplied(width, height, rgba);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

}  // namespace engine::gl
