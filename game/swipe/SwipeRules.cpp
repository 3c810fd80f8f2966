/*
 * Decides which allowed directions a finger's offset matches. Each rule checks a pixel threshold,
 * then the angle on the unit vector, which it writes back into the caller's swipe. SwipeItem
 * rebuilds the offset from the press point before each call, so no unit vector carries over.
 */
#include "game/swipe/SwipeRules.h"

#include <cmath>

namespace game::swipe {
namespace {

// The zero vector stays zero.
void normalise(engine::Vec2& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  // Without the check a still finger would divide by zero and give NaN.
  if (length > 0.0f) v = {v.x / length, v.y / length};
}

// Within 30 degrees of the vertical: |n.x| below a half.
bool near_vertical(engine::Vec2 n) {
  return -0.5f < n.x && n.x < 0.5f;
}

}  // namespace

// Right is also the answer when nothing matched, so ask any() first.
Direction Matches::first() const {
  if (down) return Direction::Down;
  if (up) return Direction::Up;
  if (left) return Direction::Left;
  return Direction::Right;
}

Matches test_swipe(engine::Vec2& swipe, engine::Vec2 screen_px, Allowed allowed) {
  const int quarter_h = static_cast<int>(screen_px.y) / 4;
  const int quarter_w = static_cast<int>(screen_px.x) / 4;
  Matches m;
  // On a 1080 px high screen the limit is -135: (30, -200) becomes about (0.15, -0.99) and
  // matches, while (30, -100) stays in pixels.
  if (allowed.down && swipe.y < -0.5f * static_cast<float>(quarter_h)) {
    normalise(swipe);
    m.down = swipe.y < 0.0f && near_vertical(swipe);
  }
  if (allowed.up && swipe.y < static_cast<float>(quarter_h)) {
    normalise(swipe);
    m.up = swipe.y > 0.0f && near_vertical(swipe);
  }
  if (allowed.left && swipe.y < static_cast<float>(quarter_w)) {
    normalise(swipe);
    m.left = swipe.x < 0.0f && -0.5f < swipe.y && swipe.y < 0.5f;
  }
  if (allowed.right && swipe.y < -static_cast<float>(quarter_w)) {
    normalise(swipe);
    m.right = swipe.x > 0.0f && -1.0f < swipe.y && swipe.y < 1.0f;
  }
  return m;
}

const char* log_text(Direction direction) {
  switch (direction) {
    case Direction::Down:
      return "down swipe";
    case Direction::Up:
      return "up swipe";
    case Direction::Left:
      return "left swipe";
    case Direction::Right:
      break;
  }
  return "right swipe";
}

}  // namespace game::swipe
