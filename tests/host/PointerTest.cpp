#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/HostFixture.h"

using namespace host_test;
using engine::Vec2;

namespace {

struct MappingCase {
  std::string name;
  Vec2 window;
  Vec2 drawable;
  // A window point (mouse coordinates).
  Vec2 point;
  // Where a press there lands, in screen pixels.
  Vec2 screen_px;
};

// Phone shapes from 3:4 to 9:21, a wide desktop window, and a window whose drawable has twice its
// pixels. The whole window is the game: there are no bars to miss.
const std::vector<MappingCase> kMappingCases{
    {"tall centre", {540, 960}, {540, 960}, {270, 480}, {270, 480}},
    {"tall top edge, once a bar", {540, 960}, {540, 960}, {100, 40}, {100, 40}},
    {"tall bottom right", {540, 960}, {540, 960}, {539, 959}, {539, 959}},
    {"9:21 top left", {360, 840}, {360, 840}, {0, 0}, {0, 0}},
    {"3:4 right edge", {768, 1024}, {768, 1024}, {760, 512}, {760, 512}},
    {"wide left side", {1600, 900}, {1600, 900}, {400, 450}, {400, 450}},
    {"dense centre", {540, 960}, {1080, 1920}, {270, 480}, {540, 960}},
    {"dense top edge", {540, 960}, {1080, 1920}, {270, 70}, {540, 140}},
};

}  // namespace

TEST_F(HostTest, MouseAndFingerLandOnTheSameScreenPixelInEveryWindowShape) {
  for (const MappingCase& c : kMappingCases) {
    for (const bool touch : {false, true}) {
      SCOPED_TRACE(c.name + (touch ? " (finger)" : " (mouse)"));
      host->set_window_size(c.window, c.drawable);
      // The drawable is the runtime's screen, whatever its shape.
      expect_px(runtime.screen_size_px(), c.drawable);

      const Vec2 normalised{c.point.x / c.window.x, c.point.y / c.window.y};
      feed(touch ? finger(SDL_FINGERDOWN, 7, normalised)
                 : mouse_button(SDL_MOUSEBUTTONDOWN, c.point));
      step();
      EXPECT_TRUE(held());
      expect_px(pointer(), c.screen_px);

      feed(touch ? finger(SDL_FINGERUP, 7, normalised) : mouse_button(SDL_MOUSEBUTTONUP, c.point));
      step();
      EXPECT_FALSE(held());
    }
  }
}

TEST_F(HostTest, AHeldFingerThatWandersOutOfTheWindowStaysOnItsEdge) {
  host->set_window_size({540, 960}, {540, 960});
  feed(mouse_button(SDL_MOUSEBUTTONDOWN, {270, 480}));
  feed(mouse_motion({600, 10}));  // past the right edge
  step();
  EXPECT_TRUE(held());
  expect_px(pointer(), {540, 10});

  feed(mouse_button(SDL_MOUSEBUTTONUP, {-20, 990}));
  step();
  EXPECT_FALSE(held());
  expect_px(pointer(), {0, 960});
}

TEST_F(HostTest, TheMouseHoversWithoutPressing) {
  feed(mouse_motion({120, 300}));
  step();
  EXPECT_FALSE(held());
  expect_px(pointer(), {120, 300});
  // Buttons other than the left one are not the finger.
  SDL_Event right = mouse_button(SDL_MOUSEBUTTONDOWN, {120, 300});
  right.button.button = SDL_BUTTON_RIGHT;
  feed(right);
  step();
  EXPECT_FALSE(held());
}

TEST_F(HostTest, MouseEventsSdlMadeFromATouchAreNotASecondFinger) {
  // 600 x 900: normalised (0.5, 0.5) is game pixel (300, 450).
  feed(finger(SDL_FINGERDOWN, 1, {0.5f, 0.5f}));
  feed(mouse_button(SDL_MOUSEBUTTONDOWN, {10, 10}, kTouchMouseId));
  feed(mouse_motion({20, 20}, kTouchMouseId));
  step();
  EXPECT_TRUE(held());
  expect_px(pointer(), {300, 450});

  feed(finger(SDL_FINGERUP, 1, {0.5f, 0.5f}));
  // SDL's copies of the lift and of the touch arrive late: they must not press again.
  feed(mouse_button(SDL_MOUSEBUTTONUP, {300, 450}, kTouchMouseId));
  feed(mouse_button(SDL_MOUSEBUTTONDOWN, {300, 450}, kTouchMouseId));
  step();
  EXPECT_FALSE(held());
  step();
  EXPECT_FALSE(held());
}

TEST_F(HostTest, TouchesSdlMadeFromTheMouseAreDropped) {
  feed(finger(SDL_FINGERDOWN, 0, {0.1f, 0.1f}, kMouseTouchId));
  step();
  EXPECT_FALSE(held());

  // The real mouse press is the one that counts, and its made-up touch lift does not end it.
  feed(mouse_button(SDL_MOUSEBUTTONDOWN, {300, 300}));
  feed(finger(SDL_FINGERUP, 0, {0.5f, 0.33f}, kMouseTouchId));
  step();
  EXPECT_TRUE(held());
  expect_px(pointer(), {300, 300});
}

TEST_F(HostTest, WhileOneFingerIsDownOtherFingersAndTheMouseAreIgnored) {
  feed(finger(SDL_FINGERDOWN, 1, {0.5f, 0.5f}));
  feed(finger(SDL_FINGERDOWN, 2, {0.1f, 0.1f}));
  feed(finger(SDL_FINGERMOTION, 2, {0.2f, 0.2f}));
  feed(mouse_motion({30, 30}));
  step();
  EXPECT_TRUE(held());
  expect_px(pointer(), {300, 450});

  feed(finger(SDL_FINGERUP, 2, {0.2f, 0.2f}));
  step();
  EXPECT_TRUE(held()) << "the second finger's lift is not the first one's";

  feed(finger(SDL_FINGERMOTION, 1, {0.25f, 0.5f}));
  step();
  expect_px(pointer(), {150, 450});
  feed(finger(SDL_FINGERUP, 1, {0.25f, 0.5f}));
  step();
  EXPECT_FALSE(held());
}

TEST_F(HostTest, ATapBetweenTwoFramesStillPresses) {
  feed(mouse_button(SDL_MOUSEBUTTONDOWN, {200, 200}));
  feed(mouse_button(SDL_MOUSEBUTTONUP, {200, 200}));
  step();
  EXPECT_TRUE(runtime.input().button_pressed_this_frame("Fire1"));
}
