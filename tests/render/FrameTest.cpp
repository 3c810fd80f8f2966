/*
 * Tests whole frames and the pictures and atlases around them: where the 2:3 game area lands in
 * windows of other shapes, whether a saved picture matches the captured frame, and how an atlas
 * folder becomes sprites or an error text. The drawing tests build a scene through the fixture,
 * draw it and compare single pixels with near(). The atlas tests first write a folder with
 * write_atlas, then create a renderer on it, since the folder has to be complete by then.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ui/Image.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace render_test;

namespace {

const Rgba8 kBar{43, 29, 46, 255};

class FrameTest : public RenderTest {
 protected:
  void TearDown() override {
    // The base goes first, so the renderer is gone before the folder it was created on is deleted.
    RenderTest::TearDown();
    std::error_code ignored;
    // atlas_dir stays empty in tests that never call write_atlas; otherwise its parent is the
    // whole folder made for the test.
    if (!atlas_dir.empty()) std::filesystem::remove_all(atlas_dir.parent_path(), ignored);
  }

  // A built-assets folder with an atlas of one 64 x 32 page holding two sprites, and the
  // given atlas.yaml. Returns the folder.
  std::filesystem::path write_atlas(const std::string& yaml) {
    // The test's name is added to the run's own folder name, so tests don't share a folder, but
    // repeated calls within one test do, each replacing the page and the yaml.
    const auto root = assets_dir_.parent_path() /
                      (assets_dir_.filename().string() + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    atlas_dir = root / "atlas";
    std::filesystem::create_directories(atlas_dir);
    // Left 32 x 32: red over its top half and blue below; right: green. Rows from the top.
    RgbaImage page(64, 32);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 64; ++x) page.set(x, y, x >= 32 ? kGreen : (y < 16 ? kRed : kBlue));
    }
    std::string error;
    // EXPECT, not ASSERT: a fatal assertion can't be used in a function that returns a value.
    EXPECT_TRUE(page.save_png(atlas_dir / "atlas_0.png", error)) << error;
    // The temporary stream closes at the end of this statement, so the yaml is on disk before a
    // renderer reads it.
    std::ofstream(atlas_dir / "atlas.yaml") << yaml;
    return root;
  }

  std::filesystem::path atlas_dir;
};

}  // namespace

TEST_F(FrameTest, AWindowOfAnotherShapeShowsTheGameAreaCentredWithBars) {
  struct Case {
    int window_w, window_h;
    int left, top, width, height;  // the game area
  };
  // For 600 x 300 the height limits: 300 * 2/3 = 200 wide, leaving (600 - 200) / 2 = 200 on each
  // side. For 300 x 600 the width limits: 300 * 3/2 = 450 tall, leaving 75 above and below.
  const Case cases[] = {
      {600, 300, 200, 0, 200, 300},  // wide: bars left and right
      {300, 600, 0, 75, 300, 450},   // tall: bars above and below
      {400, 600, 0, 0, 400, 600},    // exactly 2:3: no bars
  };
  // A red sprite at the top of the world (10 units tall) and a UI square at the top left.
  sprite("Top", "red", {0, 4.5f}).object().set_local_scale({1, 1, 1});
  Object& c = canvas();
  c.require<Canvas>().match_width_or_height = 1.0f;
  Object& corner = ui("Corner", c, {0, 0}, {30, 30});
  corner.add<Image>().color = {0, 0, 1, 1};

  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.window_w << "x" << k.window_h);
    const RgbaImage frame = draw_at_size(k.window_w, k.window_h);
    keep(frame, "letterbox_" + std::to_string(k.window_w) + "x" + std::to_string(k.window_h));
    const Letterbox area = renderer->last_frame().game_area;
    EXPECT_FLOAT_EQ(area.size_px.x / area.size_px.y, 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(area.origin_px.x, static_cast<float>(k.left));
    EXPECT_FLOAT_EQ(area.origin_px.y, static_cast<float>(k.top));

    // One past the area's last column, so already the first column of the right bar: 400 for the
    // 600 x 300 window. bottom works the same way for rows.
    const int right = k.left + k.width;
    const int bottom = k.top + k.height;
    const int mid_x = k.left + k.width / 2;
    const int mid_y = k.top + k.height / 2;
    if (k.left > 0) {
      EXPECT_TRUE(near(frame.at(k.left - 1, mid_y), kBar)) << "left bar";
      EXPECT_TRUE(near(frame.at(right, mid_y), kBar)) << "right bar";
    }
    if (k.top > 0) {
      EXPECT_TRUE(near(frame.at(mid_x, k.top - 1), kBar)) << "top bar";
      EXPECT_TRUE(near(frame.at(mid_x, bottom), kBar)) << "bottom bar";
    }
    EXPECT_TRUE(near(frame.at(k.left + k.width - 2, mid_y), kBackground)) << "game area";
    // The world's top unit is the top tenth of the game area; the UI's corner is its corner.
    EXPECT_TRUE(near(frame.at(mid_x, k.top + k.height / 20), kRed)) << "world top";
    // The red band ends at a tenth of the height, row 30 of 300; two rows more clear its edge.
    EXPECT_TRUE(near(frame.at(mid_x, k.top + k.height / 10 + 2), kBackground)) << "below it";
    // The area has the shape of the canvas's reference resolution, so height and width give the
    // same scale: 300 / 600 = 200 / 400 = 0.5.
    const float ui_scale = static_cast<float>(k.height) / kWindowH;
    EXPECT_TRUE(near(frame.at(k.left + 1, k.top + 1), kBlue)) << "UI corner";
    // Just past the 30-unit square: at scale 0.5 it ends at column 15 and this reads column 16,
    // which would still be blue if the square were not scaled.
    EXPECT_TRUE(near(frame.at(k.left + static_cast<int>(32 * ui_scale), k.top + 1), kBackground))
        << "UI square scaled with the canvas";
  }
  // Bars are the soft dark plum, not black.
  EXPECT_FALSE(near(kBar, kBlack, 20));
}

TEST_F(FrameTest, SavedPicturesHaveTheirTopRowFirst) {
  sprite("Top", "red", {0, 4});
  sprite("Bottom", "blue", {0, -4});
  draw();
  const RgbaImage frame = renderer->capture();
  const auto file = std::filesystem::temp_directory_path() /
                    ("icecream-render-save-" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(renderer->save_png(file, error)) << error;
  RgbaImage saved;
  ASSERT_TRUE(RgbaImage::load_png(file, saved, error)) << error;
  std::filesystem::remove(file);

  ASSERT_EQ(saved.width(), kWindowW);
  ASSERT_EQ(saved.height(), kWindowH);
  EXPECT_TRUE(saved.bytes() == frame.bytes());
  // World y 4 is row 300 - 4 * 60 = 60, and y -4 is row 540. Matching bytes alone would not notice
  // if capture and file were both upside down.
  EXPECT_TRUE(near(saved.at(200, 60), kRed));
  EXPECT_TRUE(near(saved.at(200, 540), kBlue));
  // near() ignores alpha, so opacity needs its own check.
  EXPECT_EQ(saved.at(0, 0).a, 255);
}

TEST_F(FrameTest, SpritesComeFromTheAssetBuildsAtlasByRegionAndPivot) {
  const auto root = write_atlas(R"(pages: [atlas_0.png]
sprites:
  two_tone: {page: 0, x: 0, y: 0, w: 32, h: 32, pivot: [0.5, 0.5]}
  leaf: {page: 0, x: 32, y: 0, w: 32, h: 32, pivot: [0, 0]}
)");
  std::string error;
  // Replaces the renderer from SetUp, and with it the plain colour sprites added there; this test
  // can draw only what its atlas names.
  renderer = gl::Renderer::create(root, error);
  ASSERT_TRUE(renderer) << error;
  EXPECT_TRUE(renderer->has_sprite("two_tone"));
  // 32 px of sprite are 0.32 world units.
  sprite("Two tone", "two_tone", {-1, 0});
  sprite("Leaf", "leaf", {1, 0});

  const RgbaImage frame = draw();
  EXPECT_TRUE(near(at_world(frame, {-1, 0.1f}), kRed)) << "the page's top rows are the top";
  EXPECT_TRUE(near(at_world(frame, {-1, -0.1f}), kBlue));
  // The centred pivot puts the top edge at y 0.16, so 0.2 is already outside.
  EXPECT_TRUE(near(at_world(frame, {-1, 0.2f}), kBackground)) << "0.32 units tall";
  EXPECT_TRUE(near(at_world(frame, {1.16f, 0.16f}), kGreen)) << "placed from its corner";
  // With its pivot in the corner the leaf starts at x 1; centred, it would start at 0.84 and cover
  // this point.
  EXPECT_TRUE(near(at_world(frame, {0.95f, 0.16f}), kBackground));
  EXPECT_TRUE(warnings.empty());
}

TEST_F(FrameTest, AMalformedAtlasIsRefusedWithTheReason) {
  struct Case {
    const char* yaml;
    const char* reason;
  };
  // Each yaml breaks one rule: the first sprite would end at 40 + 32 = 72 on a page 64 wide, and
  // page numbers count from 0, so page 1 of a single page does not exist.
  const Case cases[] = {
      {"pages: [atlas_0.png]\nsprites:\n  big: {page: 0, x: 40, y: 0, w: 32, h: 32}\n",
       "sprite \"big\": 32x32 at (40, 0) is not inside the 64x32 page"},
      {"pages: [atlas_0.png]\nsprites:\n  lost: {page: 1, x: 0, y: 0, w: 8, h: 8}\n",
       "sprite \"lost\": page 1 is not among the 1 pages"},
      {"pages: [atlas_0.png]\nsprites:\n  half: {page: 0, x: 0, y: 0, w: 8}\n",
       "sprite \"half\": \"h\" is missing"},
      {"pages: [atlas_9.png]\n", "atlas_9.png"},
      {"pages: atlas_0.png\n", "\"pages\" must be a list"},
      {"pages: [atlas_0.png]\nfirst_scene_pages: 2\n", "first_scene_pages is 2; there are 1 pages"},
      {"pages: [atlas_0.png\n", "atlas.yaml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaml);
    const auto root = write_atlas(c.yaml);
    std::string error;
    EXPECT_FALSE(gl::Renderer::create(root, error));
    // The reason only has to occur somewhere in the message, so the text around it may change
    // freely.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}
