#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ui/Image.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace render_test;

namespace {

// The letterbox bars' colour of old, and the renderer's colour when there is no camera.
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

TEST_F(FrameTest, EveryPhoneShapeIsFilledWithTheWorldAroundTheWholeLayoutArea) {
  const Vec2 windows[] = {{768, 1024}, {400, 600}, {540, 960}, {720, 1560}, {360, 840}};
  // A wall wider and taller than any phone shows (3:4 shows 7.5 units across, 9:21 15.6 up), a
  // red unit at the top of the 2:3 layout area, a UI square in the canvas's top left corner and
  // a strip anchored to its bottom edge, like the banner.
  sprite("Wall", "green", {0, 0}, -10).object().set_local_scale({9, 17, 1});
  sprite("Top", "red", {0, 4.5f});
  Object& c = canvas();
  Object& corner = ui("Corner", c, {0, 0}, {30, 30});
  corner.add<Image>().color = {0, 0, 1, 1};
  Object& strip = scene->create_object("Strip", &c);
  auto& r = strip.add<UiRect>();
  r.anchor_min = {0.0f, 0.0f};
  r.anchor_max = {1.0f, 0.0f};
  r.pivot = {0.5f, 0.0f};
  r.size = {0.0f, 40.0f};
  strip.add<Image>().color = {1, 1, 1, 1};

  for (const Vec2 window : windows) {
    const int w = static_cast<int>(window.x);
    const int h = static_cast<int>(window.y);
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    const RgbaImage frame = draw_at_size(w, h);
    keep(frame, "full_screen_" + std::to_string(w) + "x" + std::to_string(h));
    ASSERT_EQ(frame.width(), w);
    ASSERT_EQ(frame.height(), h);

    // No bars: the window's edges show the world (the strip covers the bottom edge).
    const struct {
      int x, y;
      const char* where;
    } edges[] = {{1, h / 2, "left"},
                 {w - 2, h / 2, "right"},
                 {w / 4, 1, "top"},
                 {w - 2, 1, "top right corner"}};
    for (const auto& e : edges) {
      EXPECT_FALSE(near(frame.at(e.x, e.y), kBar, 20)) << e.where;
      EXPECT_TRUE(near(frame.at(e.x, e.y), kGreen)) << e.where;
    }

    // The layout area is whole and centred, and the world's top unit is its top tenth.
    const LayoutArea area = renderer->last_frame().layout_area;
    EXPECT_NEAR(area.size_px.x / area.size_px.y, 2.0f / 3.0f, 1e-3f);
    EXPECT_TRUE(area.size_px.x == window.x || area.size_px.y == window.y);
    EXPECT_NEAR(area.origin_px.x * 2.0f + area.size_px.x, window.x, 1.0f);
    EXPECT_NEAR(area.origin_px.y * 2.0f + area.size_px.y, window.y, 1.0f);
    const int mid_x = w / 2;
    const int area_top = static_cast<int>(area.origin_px.y);
    const int area_h = static_cast<int>(area.size_px.y);
    EXPECT_TRUE(near(frame.at(mid_x, area_top + area_h / 20), kRed)) << "world top";
    EXPECT_TRUE(near(frame.at(mid_x, area_top + area_h / 10 + 2), kGreen)) << "below it";
    if (area_top > 2) {
      EXPECT_TRUE(near(frame.at(mid_x, area_top - 2), kGreen)) << "more world above the area";
    }

    // The interface keeps to the screen's edges, scaled with the layout area.
    const float ui_scale = area.size_px.y / kWindowH;
    EXPECT_TRUE(near(frame.at(1, 1), kBlue)) << "UI in the screen's corner";
    EXPECT_TRUE(near(frame.at(static_cast<int>(32 * ui_scale), 1), kGreen)) << "scaled";
    EXPECT_TRUE(near(frame.at(1, h - 2), kWhite)) << "strip at the bottom edge";
    EXPECT_TRUE(near(frame.at(w - 2, h - static_cast<int>(38 * ui_scale)), kWhite));
    EXPECT_TRUE(near(frame.at(w - 2, h - static_cast<int>(42 * ui_scale) - 1), kGreen));
  }
  // The colour a bar would have had is not the world's.
  EXPECT_FALSE(near(kBar, kGreen, 20));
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
