// The swipe rules on their own: finger offsets (screen pixels, y up) against each rule, on a
// 540 x 960 screen, where H/8 is 120 px, H/4 240 px and W/4 135 px.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "game/swipe/SwipeRules.h"

namespace {

using game::swipe::Allowed;
using game::swipe::Direction;
using game::swipe::Matches;
using game::swipe::test_swipe;

constexpr engine::Vec2 kScreen{540.0f, 960.0f};

const Allowed kDown{true, false, false, false};
const Allowed kUp{false, true, false, false};
const Allowed kLeft{false, false, true, false};
const Allowed kRight{false, false, false, true};
const Allowed kAll{true, true, true, true};

// The offset for `length` px at `deg` degrees from straight down, turned towards +x.
engine::Vec2 from_down(float length, float deg) {
  const float rad = deg * 3.14159265f / 180.0f;
  return {length * std::sin(rad), -length * std::cos(rad)};
}

struct Case {
  const char* what;
  engine::Vec2 offset;
  Allowed allowed;
  bool matches;
  Direction first;
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
  return os << c.what;
}

class SwipeRule : public testing::TestWithParam<Case> {};

TEST_P(SwipeRule, MatchesOnlyPastItsThresholdAndWithinItsDirection) {
  const Case& c = GetParam();
  engine::Vec2 swipe = c.offset;
  const Matches m = test_swipe(swipe, kScreen, c.allowed);
  EXPECT_EQ(m.any(), c.matches);
  if (c.matches) {
    EXPECT_EQ(m.first(), c.first);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SwipeRule,
    testing::Values(
        Case{"down by exactly H/8 is not yet a swipe", {0, -120}, kDown, false, Direction::Down},
        Case{"down just past H/8 is", {0, -121}, kDown, true, Direction::Down},
        Case{"down 29 degrees off the vertical is", from_down(200, 29), kDown, true,
             Direction::Down},
        Case{"down 31 degrees off the vertical is not", from_down(200, 31), kDown, false,
             Direction::Down},
        Case{"down, but that direction is not allowed", {0, -300}, kUp, false, Direction::Down},
        Case{"up by one pixel is", {0, 1}, kUp, true, Direction::Up},
        Case{"up just under H/4 is", {0, 239}, kUp, true, Direction::Up},
        Case{"up by H/4 or more never is", {0, 240}, kUp, false, Direction::Up},
        Case{"up 31 degrees off the vertical is not",
             {-0.515f * 100, 85.7f},
             kUp,
             false,
             Direction::Up},
        Case{"left, level, is", {-50, 0}, kLeft, true, Direction::Left},
        Case{"left but 40 degrees up is not", {-76.6f, 64.3f}, kLeft, false, Direction::Left},
        Case{"left with the finger W/4 above the press is not",
             {-1000, 135},
             kLeft,
             false,
             Direction::Left},
        Case{"right needs the finger more than W/4 below",
             {100, -135},
             kRight,
             false,
             Direction::Right},
        Case{"right, W/4 below and to the right, is", {100, -136}, kRight, true, Direction::Right},
        Case{"right straight down has no x and is not", {0, -300}, kRight, false, Direction::Right},
        Case{"everything allowed: straight down is a down swipe first",
             {0, -300},
             kAll,
             true,
             Direction::Down},
        Case{"a finger that has not moved is nothing", {0, 0}, kAll, false, Direction::Down}));

TEST(SwipeRules, ALaterRuleSeesTheUnitVectorAnEarlierRuleLeftBehind) {
  // Alone, the right rule sees 200 px down and fires.
  engine::Vec2 alone{300, -200};
  EXPECT_TRUE(test_swipe(alone, kScreen, kRight).right);
  // After the down rule has looked (and failed: too far to the side), the right rule compares the
  // unit vector's y, about -0.55, with -W/4 and does not fire.
  engine::Vec2 after_down{300, -200};
  const Matches m = test_swipe(after_down, kScreen, {true, false, false, true});
  EXPECT_FALSE(m.any());
  EXPECT_NEAR(after_down.x, 300.0f / std::sqrt(300.0f * 300.0f + 200.0f * 200.0f), 1e-5f);
  EXPECT_NEAR(std::hypot(after_down.x, after_down.y), 1.0f, 1e-5f);
}

TEST(SwipeRules, AnOffsetNoRuleLooksAtIsLeftAsItWasAndZeroStaysZero) {
  engine::Vec2 small_down{3, -40};
  test_swipe(small_down, kScreen, kDown);
  EXPECT_FLOAT_EQ(small_down.x, 3.0f);
  EXPECT_FLOAT_EQ(small_down.y, -40.0f);
  engine::Vec2 zero{0, 0};
  test_swipe(zero, kScreen, kAll);
  EXPECT_EQ(zero.x, 0.0f);
  EXPECT_EQ(zero.y, 0.0f);
}

}  // namespace
