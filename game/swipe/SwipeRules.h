// The swipe rules of the scoop pictures: which way the finger has gone from where it pressed.
//
// `swipe` is the finger's offset from its press point in screen pixels with y up (a finger gone
// down has a negative y). H and W are the screen's height and width in pixels, H4 = H div 4 and
// W4 = W div 4 (whole quarters). The rules are tested in this order, each only when its direction
// is allowed; a rule first compares the offset's y with its threshold and, when that passes,
// turns `swipe` into its unit vector (in place: a later rule sees the unit vector) and tests it:
//
//   rule   threshold on y      test on the unit vector (nx, ny)
//   down   y < -0.5 * H4       ny < 0 and -0.5 < nx < 0.5     more than H/8 down, within 30 deg
//   up     y < H4              ny > 0 and -0.5 < nx < 0.5     up, within 30 deg, under H/4
//   left   y < W4              nx < 0 and -0.5 < ny < 0.5
//   right  y < -W4             nx > 0 and -1 < ny < 1         more than W/4 down, to the right
//
// The left and right rules compare the vertical offset (not the horizontal one) with a quarter of
// the width, so a right swipe is a finger gone well down and to the right. Every comparison is
// strict. Several rules can match in one frame; the first one decides the scoop's size.
#pragma once

#include "engine/math/Vec.h"

namespace game::swipe {

enum class Direction { Down, Up, Left, Right };

// Which directions an item allows.
struct Allowed {
  bool down = false;
  bool up = false;
  bool left = false;
  bool right = false;
};

// The rules that matched, in the order they were tested.
struct Matches {
  bool down = false;
  bool up = false;
  bool left = false;
  bool right = false;

  bool any() const { return down || up || left || right; }
  // The first that matched (only meaningful when any()).
  Direction first() const;
};

// Runs the rules over `swipe` (see above), normalising it in place as they do.
Matches test_swipe(engine::Vec2& swipe, engine::Vec2 screen_px, Allowed allowed);

// The rule's name in the log: "down swipe", "up swipe", "left swipe", "right swipe".
const char* log_text(Direction direction);

}  // namespace game::swipe
