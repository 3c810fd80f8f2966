// Shared by the render tests: one offscreen GL window for the whole run (Mesa's software GL, no
// display needed), a fresh Renderer and runtime for each test, sprites made from pixels, and
// helpers that draw one frame and read it back.
//
// The window is 400 x 600 px, exactly the 2:3 game area, so with the camera at the origin and
// zoom 1 a world unit is 60 px and world (0, 0) is pixel (200, 300).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/GlContext.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/RgbaImage.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace render_test {

using engine::gl::Rgba8;
using engine::gl::RgbaImage;

constexpr int kWindowW = 400;
constexpr int kWindowH = 600;
constexpr float kPxPerUnit = 60.0f;

// Colours the tests paint with.
constexpr Rgba8 kBackground{240, 230, 210, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kMagenta{255, 0, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};

// Whether two colours match within a tolerance per channel (alpha ignored: frames are opaque).
::testing::AssertionResult near(Rgba8 got, Rgba8 want, int tolerance = 3);

// A picture of one colour.
RgbaImage solid(int width, int height, Rgba8 colour);
// A disc of a colour on transparency, `side` px across, with a one-pixel soft rim.
RgbaImage disc(int side, Rgba8 colour);

class RenderTest : public ::testing::Test {
 public:
  // The window all tests draw into, and the built-assets folder their renderers read.
  static std::unique_ptr<engine::gl::GlContext> context_;
  static std::filesystem::path assets_dir_;

 protected:
  void SetUp() override;
  void TearDown() override;

  // --- the scene ------------------------------------------------------------------------------
  // A new runtime with an empty scene and a camera at the origin (SetUp makes the first).
  void new_scene();
  // An object with a SpriteRenderer at a world position.
  engine::SpriteRenderer& sprite(const std::string& name, const std::string& sprite_name,
                                 engine::Vec2 position, int order = 0,
                                 engine::Object* parent = nullptr);
  // A canvas whose reference resolution is the screen, so UI units are pixels.
  engine::Object& canvas(int sort_order = 0);
  // A UI object: its top-left corner and size in pixels of its parent (for a child of the
  // canvas, screen pixels).
  engine::Object& ui(const std::string& name, engine::Object& parent, engine::Vec2 top_left_px,
                     engine::Vec2 size_px);

  // --- drawing --------------------------------------------------------------------------------
  // Draws one frame of the runtime into the window as it is now and reads it back.
  RgbaImage draw();
  // Draws one frame into an offscreen framebuffer of another size (the window's own surface
  // keeps its size under the offscreen driver) and reads it back.
  RgbaImage draw_at_size(int width, int height);
  // The window pixel of a world point (camera at the origin, zoom 1, 400 x 600 window).
  static Rgba8 at_world(const RgbaImage& frame, engine::Vec2 world);
  // Saves a frame where a person can look at it: $RENDER_TEST_PICTURES/<name>.png, if set.
  static void keep(const RgbaImage& frame, const std::string& name);

  std::unique_ptr<engine::gl::Renderer> renderer;
  std::unique_ptr<engine::Runtime> rt;
  engine::Scene* scene = nullptr;
  engine::Camera* camera = nullptr;
  // Warning lines logged during the test.
  std::vector<std::string> warnings;

 private:
  int sink_ = 0;
};

}  // namespace render_test
