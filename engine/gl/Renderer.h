// The GLES 2 renderer: draws the runtime's loaded scenes into the current framebuffer.
//
// A frame, in this order:
//   1. the whole drawable in the main camera's background colour; with no camera, in a soft dark
//      plum (never pure black). There are no bars: the camera shows the world over the whole
//      drawable, the 2:3 layout area whole and centred (engine/render/Camera.h);
//   2. the world through the main camera (WorldPass.h: sprites, particles, sprite masks);
//   3. the screen-space UI of every live canvas over it (UiPass.h: images, buttons, scroll
//      views, text).
// Sprites come from the asset build's atlas (built_dir/atlas/atlas.yaml) and from add_sprite();
// a sprite name found in neither draws as a 1 x 1 world unit magenta and black checker and is
// logged once ("RENDER: sprite \"pour\" is missing"). Fonts come from built_dir/fonts.
//
// Needs the GL context current (GlContext) for its whole life; destroy it before the context.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/gl/RgbaImage.h"
#include "engine/gl/SpriteAtlas.h"
#include "engine/math/Vec.h"
#include "engine/render/LayoutArea.h"

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace engine::gl {

class QuadBatch;
struct FrameLayout;
class ShaderProgram;
class TextCache;
class WorldPass;
class UiPass;

// What the last frame took.
struct FrameStats {
  int draw_calls = 0;
  int quads = 0;
  // The 2:3 layout area inside the drawable, in window pixels (origin top left).
  LayoutArea layout_area;
};

class Renderer {
 public:
  // The colour of a frame with no camera: 0x2b1d2e.
  static constexpr Color kNoCameraColour{43.0f / 255.0f, 29.0f / 255.0f, 46.0f / 255.0f, 1.0f};

  // Loads the atlas from built_assets_dir/atlas (or takes over `atlas`, the same folder's read
  // started earlier: AtlasRead::start, before the window opened) and makes the GL objects. It
  // waits for the atlas's index, not for its pages: each reaches the GPU when first drawn. A
  // missing atlas is logged and every sprite shows as the placeholder; a malformed one, a page
  // that is missing or cut off, or no current GL context gives null and a message.
  static std::unique_ptr<Renderer> create(const std::filesystem::path& built_assets_dir,
                                          std::string& error,
                                          std::unique_ptr<AtlasRead> atlas = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the runtime's loaded scenes into the current framebuffer (drawable_px in size):
  // the world through the main camera, then the screen-space UI on top.
  void render(Runtime& runtime, Vec2 drawable_px);
  // Saves the last drawn frame (the whole drawable) as a PNG. Call it before GlContext::swap:
  // after a swap the back buffer's content is undefined.
  bool save_png(const std::filesystem::path& file, std::string& error) const;
  // The last drawn frame read back from the framebuffer, top row first, opaque. Like save_png,
  // before the swap.
  RgbaImage capture() const;

  // Adds a sprite from straight-alpha RGBA pixels (100 px per world unit), packed with others
  // into a run-time atlas page. A sprite of the same name is replaced. A sprite that does not
  // fit a 1024 px page is logged and refused.
  bool add_sprite(const std::string& name, const RgbaImage& pixels, Vec2 pivot = {0.5f, 0.5f},
                  SpriteBorder border = {});
  // Whether the atlas or add_sprite has a sprite of this name.
  bool has_sprite(const std::string& name) const { return atlas_.find(name) != nullptr; }
  // Where a sprite is: its texture, texture coordinates, size and pivot; null when missing.
  const SpriteFrame* find_sprite(const std::string& name) const { return atlas_.find(name); }
  // Draw calls, quads and the layout area of the last frame.
  const FrameStats& last_frame() const { return stats_; }
  // Atlas pages whose pixels are on the GPU now (the rest wait to be first drawn, or were
  // given back at a scene change).
  int atlas_pages_on_gpu() const { return atlas_.pages_on_gpu(); }

 private:
  Renderer();

  SpriteAtlas atlas_;
  std::unique_ptr<ShaderProgram> sprite_program_;
  std::unique_ptr<ShaderProgram> mask_program_;
  std::unique_ptr<QuadBatch> batch_;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<WorldPass> world_;
  std::unique_ptr<UiPass> ui_;
  FrameStats stats_;
  Vec2 drawable_px_{};
  bool reported_no_camera_ = false;
  // The runtime's scene loads as of the last frame: a change is a new scene, after whose first
  // frame the pages it did not draw are given back.
  std::int64_t scene_loads_seen_ = -1;
  const Scene* scene_seen_ = nullptr;
};

}  // namespace engine::gl
