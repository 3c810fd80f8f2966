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
  // Whether a press there lands in the game area, and where, in game-area pixels.
  bool inside;
  Vec2 game_px;
};

// Tall, wide and exactly 2:3 windows, and a window whose drawable has twice its pixels.
const std::vector<MappingCase> kMappingCases{
    // 540 x 960: a 540 x 810 game area with 75 px bars above and below.
    {"tall centre", {540, 960}, {540, 960}, {270, 480}, true, {270, 405}},
    {"tall top left of the area", {540, 960}, {540, 960}, {0, 75}, true, {0, 0}},
    {"tall bottom right of the area", {540, 960}, {540, 960}, {539, 884}, true, {539, 809}},
    {"tall top bar", {540, 960}, {540, 960}, {100, 40}, false, {}},
    {"tall bottom bar", {540, 960}, {540, 960}, {100, 900}, false, {}},
    // 1600 x 900: a 600 x 900 area with 500 px bars left and right.
    {"wide centre", {1600, 900}, {1600, 900}, {800, 450}, true, {300, 450}},
    {"wide area corner", {1600, 900}, {1600, 900}, {500, 0}, true, {0, 0}},
    {"wide left bar", {1600, 900}, {1600, 900}, {400, 450}, false, {}},
    {"wide right bar", {1600, 900}, {1600, 900}, {1200, 10}, false, {}},
    // 600 x 900: the area is the window.
    {"exact origin", {600, 900}, {600, 900}, {0, 0}, true, {0, 0}},
    {"exact far corner", {600, 900}, {600, 900}, {599, 899}, true, {599, 899}},
    // High density: 540 x 960 points, 1080 x 1920 pixels; the area is 1080 x 1620 at y 150.
    {"dense centre", {540, 960}, {1080, 1920}, {270, 480}, true, {540, 810}},
    {"dense top bar", {540, 960}, {1080, 1920}, {270, 70}, false, {}},
};

}  // namespace

TEST_F(HostTest, MouseAndFingerLandOnTheSameGamePixelInEveryWindowShape) {
  for (const MappingCase& c : kMappingCases) {
    for (const bool touch : {false, true}) {
      SCOPED_TRACE(c.name + (touch ? " (finger)" : " (mouse)"));
      host->set_window_size(c.window, c.drawable);
      // The game area is the runtime's screen, whatever the window.
      expect_px(runtime.screen_size_px(), engine::letterbox_for(c.drawable).size_px);

      const Vec2 normalised{c.point.x / c.window.x, c.point.y / c.window.y};
      feed(touch ? finger(SDL_FINGERDOWN, 7, normalised)
                 : mouse_button(SDL_MOUSEBUTTONDOWN, c.point));
      step();
      EXPECT_EQ(held(), c.inside);
      if (c.inside) expect_px(pointer(), c.game_px);

      feed(touch ? finger(SDL_FINGERUP, 7, normalised) : mouse_button(SDL_MOUSEBUTTONUP, c.point));
      step();
      EXPECT_FALSE(held());
    }
  }
}

TEST_F(HostTest, AHeldFingerThatWandersIntoTheBarsStaysOnTheAreasEdge) {
  host->set_window_size({540, 960}, {540, 960});
  feed(mouse_button(SDL_MOUSEBUTTONDOWN, {270, 480}));
  feed(mouse_motion({600, 10}));  // past the right edge, in the top bar
  step();
  EXPECT_TRUE(held());
  expect_px(pointer(), {540, 0});

  feed(mouse_button(SDL_MOUSEBUTTONUP, {-20, 950}));
  step();
  EXPECT_FALSE(held());
  expect_px(pointer(), {0, 810});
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
