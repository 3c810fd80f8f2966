#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

using namespace engine;

namespace {

void expect_rect(const PixelRect& r, PixelRect want) {
  EXPECT_NEAR(r.x, want.x, 1e-3f);
  EXPECT_NEAR(r.y, want.y, 1e-3f);
  EXPECT_NEAR(r.width, want.width, 1e-3f);
  EXPECT_NEAR(r.height, want.height, 1e-3f);
}

// A 600 x 900 px screen under a 1200 x 1800 canvas: half a pixel per reference unit.
class UiLayoutTest : public ::testing::Test {
 protected:
  UiLayoutTest() : scene(rt.create_empty_scene("Test")), root(scene.create_object("Canvas")) {
    rt.set_screen_size_px({600, 900});
    root.add<Canvas>().reference_resolution = {1200, 1800};
  }

  UiRect& rect(Object& parent, Vec2 anchor_min, Vec2 anchor_max, Vec2 pivot, Vec2 position,
               Vec2 size) {
    auto& r = scene.create_object("Rect", &parent).add<UiRect>();
    r.anchor_min = anchor_min;
    r.anchor_max = anchor_max;
    r.pivot = pivot;
    r.anchored_position = position;
    r.size = size;
    return r;
  }

  Runtime rt;
  Scene& scene;
  Object& root;
};

}  // namespace

TEST(CanvasScale, TheCanvasExpandsToKeepItsLayoutWholeOrMatchesWidthHeightOrABlend) {
  struct Case {
    Vec2 screen;
    bool expand;
    float match;
    float scale;
  };
  const Case cases[] = {
      {{540, 810}, true, 0.0f, 0.5f},  // same shape: every way agrees
      {{540, 810}, false, 0.0f, 0.5f},
      {{540, 810}, false, 1.0f, 0.5f},
      {{720, 1560}, true, 0.0f, 720.0f / 1080.0f},   // 9:19.5: the width must fit
      {{768, 1024}, true, 1.0f, 1024.0f / 1620.0f},  // 3:4: the height must fit, whatever match
      {{1000, 900}, false, 0.0f, 1000.0f / 1080.0f},
      {{1000, 900}, false, 1.0f, 900.0f / 1620.0f},
      {{1000, 900}, false, 0.5f, 0.71722f},  // the geometric mean of the two
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " expand " << c.expand
                                    << " match " << c.match);
    Runtime rt;
    rt.set_screen_size_px(c.screen);
    auto& canvas = rt.create_empty_scene("Test").create_object("Canvas").add<Canvas>();
    canvas.expand = c.expand;
    canvas.match_width_or_height = c.match;
    EXPECT_NEAR(canvas.scale_factor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas.size().x * c.scale, c.screen.x, 1e-2f);
    if (c.expand) {
      // The whole reference layout fits; the screen adds canvas beyond it.
      EXPECT_GE(canvas.size().x, 1080.0f - 1e-2f);
      EXPECT_GE(canvas.size().y, 1620.0f - 1e-2f);
    }
  }
}

TEST_F(UiLayoutTest, AnchorsPivotAndPositionPlaceARectangle) {
  struct Case {
    const char* what;
    Vec2 anchor_min, anchor_max, pivot, position, size;
    PixelRect px;
  };
  // clang-format off
  const Case cases[] = {
      // what                      anchor min  anchor max  pivot         position    size
      {"centred",                  {.5f, .5f}, {.5f, .5f}, {.5f, .5f},   {0, 0},     {200, 100},
       {250, 425, 100, 50}},
      {"from the bottom left",     {0, 0},     {0, 0},     {0, 0},       {100, 200}, {200, 100},
       {50, 750, 100, 50}},
      {"pinned to the top right",  {1, 1},     {1, 1},     {1, 1},       {-20, -40}, {100, 100},
       {540, 20, 50, 50}},
      {"stretched, inset",         {0, 0},     {1, 1},     {.5f, .5f},   {0, 0},     {-200, -400},
       {50, 100, 500, 700}},
      {"stretched across the top", {0, 1},     {1, 1},     {.5f, 1},     {0, 0},     {0, 300},
       {0, 0, 600, 150}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_rect(
        rect(root, c.anchor_min, c.anchor_max, c.pivot, c.position, c.size).screen_rect_px(), c.px);
  }
}

TEST_F(UiLayoutTest, AChildIsLaidOutInItsParentsRectangle) {
  // A 400 x 400 panel in the bottom-left quarter, and a button pinned to its top right.
  UiRect& panel = rect(root, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 400});
  UiRect& button = rect(panel.object(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
  expect_rect(button.screen_rect_px(), {195, 655, 50, 25});
  // Objects outside the UI in between are skipped: the canvas is the parent then.
  Object& group = scene.create_object("Group", &root);
  expect_rect(rect(group, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}).screen_rect_px(),
              {0, 850, 50, 50});
}

TEST_F(UiLayoutTest, TheTransformsPositionAndScaleJoinIn) {
  // What a move or scale tween on a UI object changes.
  UiRect& panel = rect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  UiRect& badge = rect(panel.object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {20, 20});
  panel.object().set_local_scale({2, 2, 1});
  expect_rect(panel.screen_rect_px(), {200, 350, 200, 200});
  // The badge is scaled with the panel and its offset too.
  expect_rect(badge.screen_rect_px(), {340, 440, 20, 20});
  panel.object().set_local_position({10, 0, 0});
  expect_rect(badge.screen_rect_px(), {345, 440, 20, 20});
  // Scaled to nothing, a rectangle is empty and holds no point.
  panel.object().set_local_scale({0, 0, 1});
  EXPECT_FALSE(panel.screen_rect_px().contains({300, 450}));
}

TEST(UiLayout, WithoutACanvasTheScreenIsTheParentAtAPixelPerUnit) {
  Runtime rt;
  rt.set_screen_size_px({600, 900});
  auto& r = rt.create_empty_scene("Test").create_object("Loose").add<UiRect>();
  r.size = {100, 60};
  expect_rect(r.screen_rect_px(), {250, 420, 100, 60});
}
