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
// Reading an atlas (AtlasRead.h) needs no GL, so the game starts it before it opens its window;
// the index is read by AtlasIndex.h and a page's file by AtlasPages.h. load() waits for the
// index only, so a missing or cut-off page is still its error. A page goes to the GPU the first
// time one of its sprites is handed out by find() or resolve(), on the calling thread, after
// waiting for its pixels (or decoding them there, when the worker has not begun them): start-up
// waits for the pages the first frame draws and no others, and no frame ever samples a page before
// its pixels are there. A page whose pixels turn out unreadable is logged once and its sprites show
// as the missing-sprite checker. Decoded pixels are freed once uploaded. At a scene change the
// pages the new scene's first frame did not draw are given back (the Renderer asks), to be
// decoded again from their files if drawn again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/gl/AtlasRead.h"
#include "engine/gl/RgbaImage.h"
#include "engine/gl/ShelfPacker.h"
#include "engine/gl/Texture.h"
#include "engine/math/Vec.h"

namespace engine::gl {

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
  // and found is false); a malformed one, or a page that is missing or is no whole PNG file, is,
  // with a message naming the first such page of the list. Waits for the index, not the pixels.
  bool load(const std::filesystem::path& atlas_dir, bool& found, std::string& error);
  // The same, from a read started before (none: no atlas).
  bool load(std::unique_ptr<AtlasRead> read, bool& found, std::string& error);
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
  // The first frame is drawn: pages past the first scene's (atlas.yaml's first_scene_pages) may
  // now be decoded in the background, at low priority, ready for later scenes. Until then the
  // worker leaves the window, the GL driver and the first scene the machine to themselves.
  void decode_the_rest();
  // A scene change: what is drawn from now on is the new scene's.
  void begin_scene();
  // Gives back the pages this scene has not drawn: their textures are dropped and they are
  // decoded again from their files (ahead, by the worker, or when next drawn) should a later
  // scene draw them. Call after the new scene's first frame.
  void release_pages_not_drawn_lately();
  // Pages whose pixels are on the GPU now.
  int pages_on_gpu() const;

  // A white square: UI images without a sprite.
  const SpriteFrame& white() const { return white_; }
  // A soft white dot: particles without a sprite.
  const SpriteFrame& dot() const { return dot_; }
  // The magenta and black checker of a missing sprite, 1 x 1 world unit.
  const SpriteFrame& missing() const { return missing_; }

 private:
  // Side of the page of the engine's own three sprites.
  static constexpr int kEnginePageSize = 256;

  struct RuntimePage {
    std::unique_ptr<Texture> texture;
    ShelfPacker packer{kRuntimePageSize, kRuntimePageSize};
    int side = kRuntimePageSize;
  };
  static RuntimePage new_runtime_page(int side);
  // A page of atlas.yaml: its GL name from the start; its pixels come from the read the first
  // time one of its sprites is handed out.
  struct AtlasPage {
    // unique_ptr: frames keep the texture's id, and pages must not move under them.
    std::unique_ptr<Texture> texture;
    // The read it comes from (whose worker decodes it again after a release), and its place
    // in that read's list.
    std::shared_ptr<AtlasRead> read;
    std::size_t index = 0;
    // Its pixels are on the GPU.
    bool uploaded = false;
    // Its pixels could not be decoded: its sprites show as the missing-sprite checker.
    bool failed = false;
    // The scene (begin_scene's count) that last drew one of its sprites.
    std::uint64_t drawn_in_scene = 0;
  };
  struct Entry {
    SpriteFrame frame;
    // Index into pages_, or -1 for sprites on run-time pages.
    int page = -1;
  };

  // Packs into only_page, or else the first run-time page with room (a new one if none has).
  bool pack(const RgbaImage& pixels, Vec2 pivot, SpriteBorder border, SpriteFrame& out,
            std::string& error, RuntimePage* only_page = nullptr);
  // The entry's frame, its page uploaded if it was still waiting (the checker if its page
  // could not be read).
  const SpriteFrame& ready(const Entry& entry) const;

  // Mutable: handing out a sprite (find() included) may upload its page, which changes no
  // sprite's name, place or look.
  mutable std::vector<AtlasPage> pages_;
  RuntimePage engine_page_;
  std::vector<RuntimePage> runtime_pages_;
  std::unordered_map<std::string, Entry> frames_;
  std::unordered_set<std::string> reported_missing_;
  bool rest_allowed_ = false;
  std::uint64_t scene_ = 0;
  SpriteFrame white_;
  SpriteFrame dot_;
  SpriteFrame missing_;
};

}  // namespace engine::gl
