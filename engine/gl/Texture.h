// A GL texture holding premultiplied RGBA. Every texture of ours is blended as premultiplied
// alpha (ONE, ONE_MINUS_SRC_ALPHA), so soft edges fade to transparent instead of to a dark
// fringe: pixels come in straight, as PNGs and SDL_ttf give them, and are premultiplied here.
//
// Linear filtering, clamped at the edges, no mipmaps: that is what GLES 2 allows for textures
// whose sides are not powers of two, and atlas pages carry extruded edges for it.
#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>

namespace engine::gl {

class Texture {
 public:
  // No texture yet (id 0); textures are made by create().
  Texture() = default;
  ~Texture();
  Texture(Texture&& other) noexcept;
  Texture& operator=(Texture&& other) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // A texture of straight-alpha RGBA pixels, rows top first (so t = 0 is the top row).
  // rgba may be null: the texture starts transparent.
  static Texture create(int width, int height, const std::uint8_t* rgba);
  // Replaces a rectangle of the texture (x, y from the top) with straight-alpha RGBA pixels.
  void update(int x, int y, int width, int height, const std::uint8_t* rgba);

  // A texture of this size with its GL name and sampling set but no pixels yet: they come from
  // upload_premultiplied(), and nothing may sample it before. Lets a name be handed out early
  // while the pixels are still being decoded.
  static Texture reserve(int width, int height);
  // Sets every pixel from RGBA that is premultiplied already (premultiply() makes it), rows top
  // first, width * 4 bytes a row. Uploads the caller's bytes as they are: no copy.
  void upload_premultiplied(const std::uint8_t* rgba);
  // Premultiplies pixel_count straight-alpha RGBA pixels in place, rounded as create() does.
  // No GL: worker threads may call it.
  static void premultiply(std::uint8_t* rgba, std::size_t pixel_count);
  // Gives the pixels back to the driver (on software GL they are a copy in this process); the
  // name and the size stay, so coordinates made for it hold. Nothing may sample it until the
  // next upload_premultiplied().
  void drop_pixels();

  // The GL name (0: none) and the size in pixels.
  GLuint id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool valid() const { return id_ != 0; }

 private:
  GLuint id_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine::gl
