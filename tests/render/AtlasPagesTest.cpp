// Atlases of several pages: the pages are decoded off the drawing thread (the first scene's at
// once, the rest after the first frame) and reach the GPU when first drawn, so what matters is
// that each sprite still shows its own page's pixels, premultiplied once, in the very first
// frame, whichever page the worker has got to; that a missing or cut-off page is refused at once
// and the one reported is the first in the list; and that a page whose pixels turn out
// unreadable only costs its own sprites.
#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace render_test;

namespace {

class AtlasPagesTest : public RenderTest {
 protected:
  void TearDown() override {
    RenderTest::TearDown();
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }

  // A built-assets folder of this test's own, with an empty atlas folder. Returns the folder.
  std::filesystem::path make_root() {
    root_ = assets_dir_.parent_path() /
            (assets_dir_.filename().string() + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "atlas");
    return root_;
  }
  std::filesystem::path atlas() const { return root_ / "atlas"; }

  // A 32 x 32 RGBA page of one colour.
  void write_page(const std::string& file, Rgba8 colour) {
    std::string error;
    ASSERT_TRUE(RgbaImage(32, 32, colour).save_png(atlas() / file, error)) << error;
  }

  // A 32 x 32 page with no alpha channel (what an image editor may write): SDL_image reads it
  // as RGB24, which the atlas has to convert before it uploads.
  void write_rgb_page(const std::string& file, Rgba8 colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_TRUE(s) << SDL_GetError();
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, colour.r, colour.g, colour.b));
    const int written = IMG_SavePNG(s, (atlas() / file).string().c_str());
    SDL_FreeSurface(s);
    ASSERT_EQ(written, 0) << IMG_GetError();
  }

  void write_yaml(const std::string& yaml) { std::ofstream(atlas() / "atlas.yaml") << yaml; }

  std::string read_file(const std::string& file) {
    std::ifstream in(atlas() / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // The runtime's next scene, empty but for a camera at the origin.
  void next_scene(const std::string& name) {
    scene = &rt->create_empty_scene(name);
    camera = &scene->create_object("Main Camera").add<Camera>();
    camera->background = {kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f,
                          1.0f};
  }

  std::filesystem::path root_;
};

}  // namespace

TEST_F(AtlasPagesTest, EachSpriteOfAFourPageAtlasShowsItsOwnPageInTheFirstFrame) {
  make_root();
  write_page("atlas_0.png", kRed);
  write_page("atlas_1.png", {255, 0, 0, 128});  // half see-through red
  write_rgb_page("atlas_2.png", kBlue);
  write_page("atlas_3.png", kGreen);
  write_yaml(R"(pages: [atlas_0.png, atlas_1.png, atlas_2.png, atlas_3.png]
sprites:
  solid_red: {page: 0, x: 0, y: 0, w: 32, h: 32}
  glass: {page: 1, x: 0, y: 0, w: 32, h: 32}
  no_alpha_blue: {page: 2, x: 0, y: 0, w: 32, h: 32}
  last_green: {page: 3, x: 0, y: 0, w: 32, h: 32}
)");
  std::string error;
  renderer = gl::Renderer::create(root_, error);
  ASSERT_TRUE(renderer) << error;
  // Backwards, so the last page decoded is not simply the first drawn.
  sprite("Green", "last_green", {1.5f, 0});
  sprite("Blue", "no_alpha_blue", {0.5f, 0});
  sprite("Glass", "glass", {-0.5f, 0});
  sprite("Red", "solid_red", {-1.5f, 0});

  const RgbaImage frame = draw();
  keep(frame, "atlas_four_pages");
  EXPECT_TRUE(near(at_world(frame, {-1.5f, 0}), kRed));
  // Premultiplied once: 128 of red plus 127/255 of the background. Not premultiplied it would
  // be (255, 115, 105); premultiplied twice (183, 115, 105).
  EXPECT_TRUE(near(at_world(frame, {-0.5f, 0}), {248, 115, 105, 255}));
  EXPECT_TRUE(near(at_world(frame, {0.5f, 0}), kBlue));
  EXPECT_TRUE(near(at_world(frame, {1.5f, 0}), kGreen));
  EXPECT_TRUE(warnings.empty());

  // Drawn again, from the pages now on the GPU, the frame is the same.
  EXPECT_TRUE(draw().bytes() == frame.bytes());
}

TEST_F(AtlasPagesTest, ThePageReportedAsUnreadableIsTheFirstInTheListThatIs) {
  struct Case {
    const char* pages;
    const char* reason;
  };
  // truncated.png has a whole PNG header (its size reads fine) but only part of its pixels.
  const Case cases[] = {
      {"[atlas_0.png, missing.png, atlas_0.png, truncated.png]", "missing.png"},
      {"[atlas_0.png, atlas_0.png, truncated.png, missing.png]", "truncated.png"},
      {"[truncated.png]", "truncated.png"},
  };
  make_root();
  write_page("atlas_0.png", kRed);
  {
    std::ifstream in(atlas() / "atlas_0.png", std::ios::binary);
    const std::vector<char> png{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(png.size(), 60u);
    std::ofstream(atlas() / "truncated.png", std::ios::binary).write(png.data(), 60);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pages);
    write_yaml(fmt::format("pages: {}\n", c.pages));
    std::string error;
    EXPECT_FALSE(gl::Renderer::create(root_, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST_F(AtlasPagesTest, PagesPastTheFirstScenesShowTheirPixelsWhenDrawnBeforeTheWorkerGetsThere) {
  // The read starts before the renderer, as the game starts it before its window. Only page 0
  // is the first scene's: the worker leaves pages 1 and 2 until the first frame is drawn, so the
  // first frame, which draws page 2 and page 0, decodes page 2 itself.
  make_root();
  write_page("atlas_0.png", kRed);
  write_page("atlas_1.png", kGreen);
  write_page("atlas_2.png", kBlue);
  write_yaml(R"(pages: [atlas_0.png, atlas_1.png, atlas_2.png]
first_scene_pages: 1
sprites:
  title_red: {page: 0, x: 0, y: 0, w: 32, h: 32}
  later_green: {page: 1, x: 0, y: 0, w: 32, h: 32}
  later_blue: {page: 2, x: 0, y: 0, w: 32, h: 32}
)");
  std::unique_ptr<gl::AtlasRead> read = gl::AtlasRead::start(atlas());
  std::string error;
  renderer = gl::Renderer::create(root_, error, std::move(read));
  ASSERT_TRUE(renderer) << error;
  sprite("Blue", "later_blue", {1, 0});
  sprite("Red", "title_red", {-1, 0});
  RgbaImage frame = draw();
  EXPECT_TRUE(near(at_world(frame, {1, 0}), kBlue));
  EXPECT_TRUE(near(at_world(frame, {-1, 0}), kRed));

  // Page 1 is decoded after the first frame, and shows when a later frame first draws it.
  sprite("Green", "later_green", {0, 0});
  frame = draw();
  EXPECT_TRUE(near(at_world(frame, {0, 0}), kGreen));
  EXPECT_TRUE(near(at_world(frame, {1, 0}), kBlue));
  EXPECT_TRUE(warnings.empty());
}

TEST_F(AtlasPagesTest, APageWhosePixelsCannotBeDecodedShowsItsSpritesAsMissingAndSaysSo) {
  // A whole PNG from head to end whose image data is damaged: the renderer starts (the head and
  // the end are all it reads before the first frame), then its first draw finds out.
  make_root();
  write_page("atlas_0.png", kRed);
  write_page("atlas_1.png", kGreen);
  std::string png = read_file("atlas_1.png");
  const std::size_t idat = png.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  for (std::size_t i = idat + 6; i < idat + 14; ++i) png[i] = static_cast<char>(png[i] ^ 0x5a);
  std::ofstream(atlas() / "atlas_1.png", std::ios::binary) << png;
  write_yaml(R"(pages: [atlas_0.png, atlas_1.png]
sprites:
  fine: {page: 0, x: 0, y: 0, w: 32, h: 32}
  damaged: {page: 1, x: 0, y: 0, w: 32, h: 32}
)");
  std::vector<std::string> errors;
  const int sink = add_log_sink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  std::string error;
  renderer = gl::Renderer::create(root_, error);
  ASSERT_TRUE(renderer) << error;
  sprite("Fine", "fine", {-1, 0});
  sprite("Damaged", "damaged", {1, 0});
  const RgbaImage frame = draw();
  draw();
  remove_log_sink(sink);

  EXPECT_TRUE(near(at_world(frame, {-1, 0}), kRed));
  // The missing-sprite checker: magenta or black, never the page's green.
  const Rgba8 shown = at_world(frame, {1, 0});
  EXPECT_TRUE(near(shown, kMagenta) || near(shown, kBlack)) << int{shown.r} << "," << int{shown.g};
  ASSERT_EQ(errors.size(), 1u) << "said once, however often it is drawn";
  EXPECT_NE(errors[0].find("atlas_1.png"), std::string::npos) << errors[0];
}

TEST_F(AtlasPagesTest, PagesOfScenesLongGoneAreGivenBackAndShowAgainWhenALaterSceneDrawsThem) {
  // One page a scene, as the asset build lays them out. After a new scene's first frame the
  // pages it did not draw are given back; a page drawn again is decoded anew and shows its own
  // pixels in the first frame that draws it.
  make_root();
  write_page("atlas_0.png", kRed);
  write_page("atlas_1.png", {0, 255, 0, 128});  // half see-through: premultiplied once again
  write_page("atlas_2.png", kBlue);
  write_yaml(R"(pages: [atlas_0.png, atlas_1.png, atlas_2.png]
first_scene_pages: 1
sprites:
  title_red: {page: 0, x: 0, y: 0, w: 32, h: 32}
  glass_green: {page: 1, x: 0, y: 0, w: 32, h: 32}
  stage_blue: {page: 2, x: 0, y: 0, w: 32, h: 32}
)");
  std::string error;
  renderer = gl::Renderer::create(root_, error, gl::AtlasRead::start(atlas()));
  ASSERT_TRUE(renderer) << error;
  struct Step {
    const char* scene;
    const char* sprite;
    Rgba8 shown;
  };
  const Rgba8 glass{120, 243, 105, 255};
  const Step steps[] = {
      {"Title", "title_red", kRed},
      {"Glass", "glass_green", glass},  // the title's page goes
      {"Stage", "stage_blue", kBlue},
      {"Title again", "title_red", kRed},     // decoded again
      {"Glass again", "glass_green", glass},  // and again, premultiplied once
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.scene);
    next_scene(step.scene);
    sprite("Shown", step.sprite, {0, 0});
    for (int frame = 0; frame < 2; ++frame) {
      const RgbaImage picture = draw();
      EXPECT_TRUE(near(at_world(picture, {0, 0}), step.shown));
    }
    EXPECT_EQ(renderer->atlas_pages_on_gpu(), 1);
  }
  // A scene that draws two pages keeps both.
  next_scene("Both");
  sprite("Red", "title_red", {-1, 0});
  sprite("Blue", "stage_blue", {1, 0});
  const RgbaImage both = draw();
  EXPECT_TRUE(near(at_world(both, {-1, 0}), kRed));
  EXPECT_TRUE(near(at_world(both, {1, 0}), kBlue));
  EXPECT_EQ(renderer->atlas_pages_on_gpu(), 2);
  EXPECT_TRUE(warnings.empty());
}
