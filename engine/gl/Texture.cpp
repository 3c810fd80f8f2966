#include "engine/gl/Texture.h"

#include <utility>
#include <vector>

namespace engine::gl {
namespace {

std::vector<std::uint8_t> premultiplied(int width, int height, const std::uint8_t* rgba) {
  const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (!rgba) return std::vector<std::uint8_t>(pixels * 4u, 0);
  std::vector<std::uint8_t> out(rgba, rgba + pixels * 4u);
  Texture::premultiply(out.data(), pixels);
  return out;
}

// Linear, clamped at the edges, for the texture bound.
void set_sampling() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

Texture::~Texture() {
  if (id_) glDeleteTextures(1, &id_);
}

// The source is left with id 0, so its destructor deletes nothing.
Texture::Texture(Texture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), width_(other.width_), height_(other.height_) {}

Texture& Texture::operator=(Texture&& other) noexcept {
  // Without this check, moving a texture onto itself would delete its GL name and then keep the
  // dead number.
  if (this != &other) {
    if (id_) glDeleteTextures(1, &id_);
    id_ = std::exchange(other.id_, 0);
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

// Channel 100 at alpha 129 gives (12900 + 127) / 255 = 51, where cutting off would give 50.
void Texture::premultiply(std::uint8_t* rgba, std::size_t pixel_count) {
  std::uint8_t* const end = rgba + pixel_count * 4u;
  for (std::uint8_t* p = rgba; p != end; p += 4) {
    const unsigned a = p[3];
    // Opaque pixels stay as they are and are not even written.
    if (a == 255) continue;
    // Rounded, so that a channel at full value and alpha a gives exactly a.
    p[0] = static_cast<std::uint8_t>((p[0] * a + 127u) / 255u);
    p[1] = static_cast<std::uint8_t>((p[1] * a + 127u) / 255u);
    p[2] = static_cast<std::uint8_t>((p[2] * a + 127u) / 255u);
  }
}

Texture Texture::reserve(int width, int height) {
  Texture t;
  t.width_ = width;
  t.height_ = height;
  glGenTextures(1, &t.id_);
  glBindTexture(GL_TEXTURE_2D, t.id_);
  set_sampling();
  return t;
}

void Texture::upload_premultiplied(const std::uint8_t* rgba) {
  if (!id_) return;
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void Texture::drop_pixels() {
  if (!id_) return;
  // Deleted and made again under the same name (binding a free name makes a texture in GLES 2):
  // a smaller image in its place is not enough for every driver to free the old one's storage.
  glDeleteTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  set_sampling();
}

Texture Texture::create(int width, int height, const std::uint8_t* rgba) {
  Texture t = reserve(width, height);
  // The temporary copy lives until the end of this statement, after GL has read it.
  t.upload_premultiplied(premultiplied(width, height, rgba).data());
  return t;
}

// The rectangle must lie inside the texture, which must already have its pixels: glTexSubImage2D
// only changes existing storage. Null rgba clears the rectangle to transparent.
void Texture::update(int x, int y, int width, int height, const std::uint8_t* rgba) {
  if (!id_ || width <= 0 || height <= 0) return;
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const std::vector<std::uint8_t> pixels = premultiplied(width, height, rgba);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

}  // namespace engine::gl
