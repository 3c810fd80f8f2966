// Every sprite the renderer can draw, by name: the asset build's atlas (atlas/atlas.yaml and its
// pages), sprites made from pixels at run time (tests, generated art), and three of the engine's
// own: a plain white square (UI images without a sprite), a soft dot (particles without one) and
// the missing-sprite checker.
//
// atlas.yaml, written by the asset build (x, y, w, h in pixels of the page, y from the top of
// the PNG; pivot in 0..1 with (0, 0) the sprite's bottom left; border in pixels, optional):
//
//   pages: [atlas_0.png, atlas_1.png]
//   sprites:
//     demo_button: {page: 0, x: 156, y: 2, w: 300, h: 120, pivot: [0.5, 0.5],
//                   border: [40, 40, 40, 40]}     # left, right, top, bottom
//
// Sprites are authored at 100 pixels per world unit. Needs a current GL context.
//
// Pages are decoded on worker threads, all at once, and premultiplied there; load() waits for
// them all (a page that cannot be read is still its error). Uploads stay on the calling thread:
// a page that finishes while others are still decoding goes to the GPU at once, in time the
// thread would spend waiting; any other goes the first time one of its sprites is handed out by
// find() or resolve(). So start-up pays for little more than the slowest page's decoding and the
// pages the first frame draws, and no frame ever samples a page before its pixels are there.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/gl/RgbaImage.h"
#include "engine/gl/ShelfPacker.h"
#include "engine/gl/Texture.h"
#include "engine/math/Vec.h"

struct SDL_Surface;

namespace engine::gl {

// Nine-slice borders in pixels of the sprite: the parts that keep their size when a UI image
// stretches.
struct SpriteBorder {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  bool any() const { return left > 0 || right > 0 || top > 0 || bottom > 0; }
};

// Where a sprite is and how big.
struct SpriteFrame {
  GLuint texture = 0;
  // Texture coordinates of the sprite's edges (v_top is its top row).
  float u_left = 0.0f;
  float v_top = 0.0f;
  float u_right = 1.0f;
  float v_bottom = 1.0f;
  int width_px = 0;
  int height_px = 0;
  // 0..1 of the sprite, (0, 0) its bottom left.
  Vec2 pivot{0.5f, 0.5f};
  SpriteBorder border;

  // The sprite's size in world units.
  Vec2 world_size() const {
    return {static_cast<float>(width_px) / kPixelsPerUnit,
            static_cast<float>(height_px) / kPixelsPerUnit};
  }
  static constexpr float kPixelsPerUnit = 100.0f;
};

class SpriteAtlas {
 public:
  // Side of the pages that sprites added at run time are packed into, in pixels.
  static constexpr int kRuntimePageSize = 1024;
  // Transparent pixels around each sprite on a page (its edge pixels are copied into them, so
  // linear filtering never reaches a neighbour).
  static constexpr int kPadding = 2;

  // Makes the engine's own sprites.
  SpriteAtlas();

  // Reads <atlas_dir>/atlas.yaml and its pages. No atlas.yaml is not an error (it returns true
  // and found is false); a malformed one or a page that cannot be read is, with a message.
  bool load(const std::filesystem::path& atlas_dir, bool& found, std::string& error);
  // Adds a sprite from straight-alpha RGBA pixels, packed into a run-time page. A sprite of the
  // same name is replaced. False and a message when it does not fit a page.
  bool add(const std::string& name, const RgbaImage& pixels, Vec2 pivot, SpriteBorder border,
           std::string& error);

  // The sprite of this name, or null. Its page is uploaded first if it is not yet.
  const SpriteFrame* find(const std::string& name) const;
  // The sprite of this name, or the missing-sprite checker; a missing name is logged once. Its
  // page is uploaded first if it is not yet.
  const SpriteFrame& resolve(const std::string& name);
  int sprite_count() const { return static_cast<int>(frames_.size()); }

  // A white square: UI images without a sprite.
  const SpriteFrame& white() const { return white_; }
  // A soft white dot: particles without a sprite.
  const SpriteFrame& dot() const { return dot_; }
  // The magenta and black checker of a missing sprite, 1 x 1 world unit.
  const SpriteFrame& missing() const { return missing_; }

 private:
  struct RuntimePage {
    std::unique_ptr<Texture> texture;
    ShelfPacker packer{kRuntimePageSize, kRuntimePageSize};
  };
  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
  };
  // A page of atlas.yaml: its GL name from the start, its decoded and premultiplied pixels
  // until the first of its sprites is handed out.
  struct AtlasPage {
    // unique_ptr: frames keep the texture's id, and pages must not move under them.
    std::unique_ptr<Texture> texture;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> pending;
  };
  struct Entry {
    SpriteFrame frame;
    // Index into pages_, or -1 for sprites on run-time pages.
    int page = -1;
  };

  bool pack(const RgbaImage& pixels, Vec2 pivot, SpriteBorder border, SpriteFrame& out,
            std::string& error);
  // The entry's frame, its page uploaded if it was still waiting.
  const SpriteFrame& ready(const Entry& entry) const;

  // Mutable: handing out a sprite (find() included) may upload its page, which changes no
  // sprite's name, place or look.
  mutable std::vector<AtlasPage> pages_;
  std::vector<RuntimePage> runtime_pages_;
  std::unordered_map<std::string, Entry> frames_;
  std::unordered_set<std::string> reported_missing_;
  SpriteFrame white_;
  SpriteFrame dot_;
  SpriteFrame missing_;
};

}  // namespace engine::gl
