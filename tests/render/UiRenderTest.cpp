/*
 * Builds small UI scenes, draws them and checks the frames at single pixels or by the box of
 * everything that is not background. Each test makes its elements through the fixture's helpers
 * and calls draw(), which returns an image that can be sampled by position. Coordinates are screen
 * pixels from the top left with y down, and the expected numbers take one canvas unit as one pixel
 * until a test sets a reference resolution. Several tests change a component and draw the same
 * scene again, so what one step sets stays in force for the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace render_test;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Screen pixels (top left, y down) whose colour is not the background, as a box.
struct Box {
  // The start values are inside out, so the first pixel found replaces all four through min and
  // max, and a box that never met a pixel still has right < left. The right and bottom edges are
  // inclusive: a lone pixel at (5, 7) gives left = right = 5 and top = bottom = 7.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool empty() const { return right < left; }
  // The middles mean nothing for an empty box, so callers check empty() first.
  float centre_x() const { return (left + right) * 0.5f; }
  float centre_y() const { return (top + bottom) * 0.5f; }
};

// Scans x0 to x1 - 1 and y0 to y1 - 1, the far ends excluded, so passing the window's width and
// height covers the whole frame.
Box ink_box(const RgbaImage& frame, int x0, int y0, int x1, int y1) {
  Box b;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (near(frame.at(x, y), kBackground, 24)) continue;
      b.left = std::min(b.left, x);
      b.right = std::max(b.right, x);
      b.top = std::min(b.top, y);
      b.bottom = std::max(b.bottom, y);
    }
  }
  return b;
}

class UiRenderTest : public RenderTest {
 protected:
  // A plain image (no sprite: a rectangle of its colour).
  Image& image(Object& parent, Vec2 top_left, Vec2 size, Color colour = {1, 1, 1, 1},
               const std::string& sprite_name = {}) {
    Object& o = ui("Image", parent, top_left, size);
    auto& img = o.add<Image>();
    img.color = colour;
    img.sprite.name = sprite_name;
    return img;
  }
};

}  // namespace

TEST_F(UiRenderTest, TheUiDrawsOverTheWorldAndHigherCanvasesOverLowerOnes) {
  // Order 1000 is far above the canvases' 2 and 1: if the world and the UI shared one ordering,
  // this sprite would cover both images.
  sprite("World", "red", {0, 0}, 1000).object().set_local_scale({4, 4, 1});
  Object& top = canvas(2);
  Object& bottom = canvas(1);
  // Green covers x 150 to 199 and blue 150 to 249, so the sample at 175 lies in the overlap, 225
  // in blue alone and 300 beyond both.
  image(top, {150, 250}, {50, 100}, {0, 1, 0, 1});
  image(bottom, {150, 250}, {100, 100}, {0, 0, 1, 1});

  const RgbaImage frame = draw();
  EXPECT_TRUE(near(frame.at(175, 300), kGreen)) << "the higher canvas, written first";
  EXPECT_TRUE(near(frame.at(225, 300), kBlue)) << "the lower canvas, over the world";
  EXPECT_TRUE(near(frame.at(300, 300), kRed)) << "the world where no UI is";
}

TEST_F(UiRenderTest, AnImageFillsExactlyItsRectangleInItsColour) {
  Object& c = canvas();
  image(c, {100, 200}, {120, 80}, {1, 0, 0, 1});
  image(c, {100, 400}, {120, 80}, {0, 0, 1, 0.5f}, "white");
  const RgbaImage frame = draw();
  // The image covers x 100 to 219 and y 200 to 279. The samples take its first and last pixel and
  // then the nearest ones outside each edge, so a shift of a single pixel fails.
  EXPECT_TRUE(near(frame.at(100, 200), kRed));
  EXPECT_TRUE(near(frame.at(219, 279), kRed));
  EXPECT_TRUE(near(frame.at(99, 240), kBackground));
  EXPECT_TRUE(near(frame.at(220, 240), kBackground));
  EXPECT_TRUE(near(frame.at(160, 199), kBackground));
  EXPECT_TRUE(near(frame.at(160, 280), kBackground));
  // Red and green come to half the background's values because blue adds nothing there, while the
  // blue channel moves halfway to 255.
  const Rgba8 half_blue{120, 115, 233, 255};  // halfway from the background to blue
  EXPECT_TRUE(near(frame.at(160, 440), half_blue));
}

TEST_F(UiRenderTest, FillAmountShowsPartOfTheImageByItsFillMethod) {
  // A 200 x 200 px image at (100, 100); samples at the middles of its quarters and eighths.
  struct Sample {
    int x, y;
    bool filled;
  };
  struct Case {
    const char* name;
    FillMethod method;
    bool from_end;
    float amount;
    std::vector<Sample> samples;
  };
  // A quarter of 200 px is 50, so the straight edges fall at 150 or 250 and the samples at 148 and
  // 152, or 248 and 252, straddle them. Horizontal fills grow from the left, vertical ones from
  // the bottom and radial ones clockwise from the top; from_end reverses each.
  const std::vector<Case> cases = {
      {"horizontal quarter",
       FillMethod::Horizontal,
       false,
       0.25f,
       {{110, 200, true}, {148, 200, true}, {152, 200, false}, {290, 200, false}}},
      {"horizontal quarter from the end",
       FillMethod::Horizontal,
       true,
       0.25f,
       {{110, 200, false}, {248, 200, false}, {252, 200, true}, {290, 200, true}}},
      {"vertical quarter",
       FillMethod::Vertical,
       false,
       0.25f,
       {{200, 110, false}, {200, 248, false}, {200, 252, true}, {200, 290, true}}},
      {"vertical quarter from the end",
       FillMethod::Vertical,
       true,
       0.25f,
       {{200, 110, true}, {200, 148, true}, {200, 152, false}}},
      {"radial quarter",
       FillMethod::Radial,
       false,
       0.25f,
       {{250, 150, true}, {150, 150, false}, {250, 250, false}, {150, 250, false}}},
      {"radial three quarters",
       FillMethod::Radial,
       false,
       0.75f,
       {{250, 150, true}, {250, 250, true}, {150, 250, true}, {150, 150, false}}},
      // From twelve o'clock: 16 degrees round is in an eighth, 67 degrees is not.
      {"radial eighth",
       FillMethod::Radial,
       false,
       0.125f,
       {{220, 130, true}, {270, 170, false}, {180, 130, false}}},
      {"radial quarter anticlockwise",
       FillMethod::Radial,
       true,
       0.25f,
       {{150, 150, true}, {250, 150, false}, {150, 250, false}}},
      {"nothing", FillMethod::Horizontal, false, 0.0f, {{110, 200, false}, {200, 200, false}}},
      {"none ignores the amount",
       FillMethod::None,
       false,
       0.1f,
       {{110, 200, true}, {290, 290, true}}},
  };
  Object& c = canvas();
  Image& img = image(c, {100, 100}, {200, 200}, {1, 1, 1, 1}, "green");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The same image serves all cases, so each one sets all three fill fields; leaving one out
    // would carry it over from the case before.
    img.fill_method = k.method;
    img.fill_from_end = k.from_end;
    img.set_fill_amount(k.amount);
    const RgbaImage frame = draw();
    // Comparing floats exactly is fine here: 0.75 has an exact binary form and comes unchanged
    // from the table.
    if (k.method == FillMethod::Radial && k.amount == 0.75f) keep(frame, "radial_fill");
    for (const Sample& s : k.samples) {
      EXPECT_TRUE(near(frame.at(s.x, s.y), s.filled ? kGreen : kBackground))
          << "at " << s.x << ", " << s.y;
    }
  }
}

TEST_F(UiRenderTest, ANineSlicedImageKeepsItsBordersAndCropsThemWithTheFill) {
  // 30 x 30 px: a red border 10 px wide around a green middle.
  RgbaImage framed(30, 30, kRed);
  for (int y = 10; y < 20; ++y) {
    for (int x = 10; x < 20; ++x) framed.set(x, y, kGreen);
  }
  ASSERT_TRUE(renderer->add_sprite("framed", framed, {0.5f, 0.5f}, {10, 10, 10, 10}));
  Object& c = canvas();
  Image& img = image(c, {100, 100}, {200, 100}, {1, 1, 1, 1}, "framed");

  RgbaImage frame = draw();
  keep(frame, "nine_slice");
  // Stretched whole, the border would be 67 px wide across and 33 px down; sliced, it stays
  // 10. (The middle's first texels blend with the border's over a few pixels, as filtering
  // does: the samples keep clear of that.)
  EXPECT_TRUE(near(frame.at(105, 150), kRed));
  // The image spans x 100 to 299. Borders stretched to 67 px would be red up to 166 and again from
  // 233, so green at 130 and 270 can only come from slicing.
  EXPECT_TRUE(near(frame.at(130, 150), kGreen));
  EXPECT_TRUE(near(frame.at(270, 150), kGreen));
  EXPECT_TRUE(near(frame.at(295, 150), kRed));
  EXPECT_TRUE(near(frame.at(200, 105), kRed));
  // A border 33 px high would reach y 132 and make this sample red.
  EXPECT_TRUE(near(frame.at(200, 125), kGreen));
  EXPECT_TRUE(near(frame.at(200, 195), kRed));

  // Half filled from the left: the right border is cut off with the rest.
  img.fill_method = FillMethod::Horizontal;
  img.set_fill_amount(0.5f);
  frame = draw();
  EXPECT_TRUE(near(frame.at(105, 150), kRed));
  // The cut is at x = 200. Had the nine slices been squeezed into the filled half instead, the
  // right border would lie at 190 to 199 and this sample would be red.
  EXPECT_TRUE(near(frame.at(195, 150), kGreen));
  EXPECT_TRUE(near(frame.at(205, 150), kBackground));
  EXPECT_TRUE(near(frame.at(295, 150), kBackground));
}

TEST_F(UiRenderTest, AScrollViewShowsItsContentOnlyInsideItsViewport) {
  Object& c = canvas();
  Object& list = ui("List", c, {100, 100}, {200, 200});
  auto& view = list.add<ScrollView>();
  Object& content = ui("Content", list, {0, 0}, {400, 400});
  view.content = Ref<UiRect>(content.require<UiRect>());
  // Vertical 1 shows the top of the content and horizontal 0 its left side, so the red row at the
  // content's top is expected at y 100 to 119.
  view.set_vertical_normalized_position(1.0f);
  view.set_horizontal_normalized_position(0.0f);
  content.add<Image>().color = {0, 0, 1, 1};
  // A row deeper down is clipped by the same viewport.
  image(content, {0, 0}, {400, 20}, {1, 0, 0, 1});

  const RgbaImage frame = draw();
  keep(frame, "scroll_view");
  EXPECT_TRUE(near(frame.at(150, 150), kBlue));
  EXPECT_TRUE(near(frame.at(150, 110), kRed));
  EXPECT_TRUE(near(frame.at(299, 299), kBlue));
  // The content is 400 px each way and would reach x and y 499 unclipped, so these samples would
  // be blue or red if the viewport at 100 to 299 did not cut it.
  EXPECT_TRUE(near(frame.at(305, 150), kBackground)) << "right of the viewport";
  EXPECT_TRUE(near(frame.at(350, 110), kBackground)) << "the row, right of the viewport";
  EXPECT_TRUE(near(frame.at(150, 305), kBackground)) << "below the viewport";
}

TEST_F(UiRenderTest, APressedButtonLooksDarkerAndSmallerUntilReleased) {
  Object& c = canvas();
  Image& img = image(c, {100, 100}, {200, 100}, {1, 1, 1, 1});
  img.object().add<Button>();
  // White at four fifths: 255 * 0.8 = 204.
  const Rgba8 shaded{204, 204, 204, 255};

  RgbaImage frame = draw();
  EXPECT_TRUE(near(frame.at(200, 150), kWhite));
  EXPECT_TRUE(near(frame.at(103, 150), kWhite));

  rt->input().set_pointer({200, 150}, true);
  // A frame has to run between the pointer change and the draw, so that the button can react to
  // it.
  rt->step_frame(kDt);
  frame = draw();
  EXPECT_TRUE(near(frame.at(200, 150), shaded));
  EXPECT_TRUE(near(frame.at(103, 150), kBackground)) << "6 px smaller each way";
  // The left edge has moved from 100 to 106, which leaves 103 outside and 108 inside.
  EXPECT_TRUE(near(frame.at(108, 150), shaded));

  rt->input().set_pointer({200, 150}, false);
  rt->step_frame(kDt);
  frame = draw();
  EXPECT_TRUE(near(frame.at(200, 150), kWhite));
}

TEST_F(UiRenderTest, TextIsWrittenInItsColourWhereItsAlignmentPutsIt) {
  struct Case {
    TextAlignment alignment;
    // Where the ink's middle is in the 300 x 200 px rectangle: 0 left / top, 1 middle,
    // 2 right / bottom, in thirds.
    int column, row;
  };
  const Case cases[] = {
      {TextAlignment::TopLeft, 0, 0}, {TextAlignment::Centre, 1, 1},
      {TextAlignment::Right, 2, 1},   {TextAlignment::BottomLeft, 0, 2},
      {TextAlignment::Top, 1, 0},     {TextAlignment::BottomRight, 2, 2},
  };
  Object& c = canvas();
  Object& label = ui("Label", c, {50, 100}, {300, 200});
  auto& text = label.add<Text>();
  text.text = "Hi";
  text.font_size = 48;
  text.color = {90 / 255.0f, 45 / 255.0f, 82 / 255.0f, 1};
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.alignment));
    text.alignment = k.alignment;
    const RgbaImage frame = draw();
    if (k.alignment == TextAlignment::Centre) keep(frame, "text");
    const Box ink = ink_box(frame, 0, 0, kWindowW, kWindowH);
    // Stops the test here, since the middle of an empty box would make the checks below
    // meaningless.
    ASSERT_FALSE(ink.empty());
    // Each column is 100 px wide and starts at x 50: a middle at 200 gives 1.5, cut to column 1.
    // The cast cuts towards zero, so ink slightly left of the rectangle would also count as column
    // 0; the check on ink.left catches that.
    EXPECT_EQ(static_cast<int>((ink.centre_x() - 50) / 100), k.column);
    EXPECT_EQ(static_cast<int>((ink.centre_y() - 100) / (200 / 3.0f)), k.row);
    EXPECT_GE(ink.left, 50);
    EXPECT_LE(ink.right, 350);
    // The strokes' insides are fully covered: the colour itself.
    bool found = false;
    for (int y = ink.top; y <= ink.bottom && !found; ++y) {
      for (int x = ink.left; x <= ink.right && !found; ++x) {
        // The tolerance of 2 is far tighter than the 24 used to find ink, because edge pixels
        // mixed with the background must not pass for the text's colour.
        found = near(frame.at(x, y), {90, 45, 82, 255}, 2);
      }
    }
    EXPECT_TRUE(found) << "no pixel in the text's colour";
  }
}

TEST_F(UiRenderTest, ChangedTextIsRedrawnAndAMissingFontIsLoggedOnce) {
  Object& c = canvas();
  auto& text = ui("Label", c, {0, 100}, {400, 100}).add<Text>();
  text.text = "Hi";
  const Box short_ink = ink_box(draw(), 0, 0, kWindowW, kWindowH);
  text.text = "Hello there";
  const Box long_ink = ink_box(draw(), 0, 0, kWindowW, kWindowH);
  ASSERT_FALSE(short_ink.empty());
  // Text left over from the first draw would have the same width and fail this.
  EXPECT_GT(long_ink.right - long_ink.left, 2 * (short_ink.right - short_ink.left));

  // Canvas scale: a reference resolution twice the screen's halves the text.
  c.require<Canvas>().reference_resolution = {2.0f * kWindowW, 2.0f * kWindowH};
  const Box half_ink = ink_box(draw(), 0, 0, kWindowW, kWindowH);
  EXPECT_NEAR(half_ink.right - half_ink.left, (long_ink.right - long_ink.left) / 2.0f, 4.0f);

  text.font = "No Such Font";
  EXPECT_TRUE(ink_box(draw(), 0, 0, kWindowW, kWindowH).empty());
  // The font is still missing in this second draw, and the single warning expected below shows
  // that it is not logged again.
  draw();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("font \"No Such Font\" is missing"), std::string::npos) << warnings[0];
}
