// The scoop picture of the scoop route's cup scene: three scoops swiped into the cup.
//
//   press sound   "click"
//   down swipe    a scoop of 0.6 (like every other swipe)
//   target box    -1.49 < x < 1.2, -1.8 < y < -0.93 (world units)
//   placed        at a random spot in the cup, x in [-0.83, 0.96], y in [-1.5, -0.93], at 0.7,
//                 hidden where the cup's mask covers it; "Layer 1" (the cup) sparkles
//   third scoop   this item makes no more down swipes; "Next" slides to x = 2.41 (1 s, after
//                 0.5 s); the hint hand of the scene's SCopFill goes; this component switches
//                 off; praise and a burst
// Scoops after the third (from another item still on) are placed and counted only. The rest is
// SwipeItem's.
#pragma once

#include "game/swipe/SwipeItem.h"

namespace game {

class Drag_Item : public swipe::SwipeItem {
 public:
  ENGINE_COMPONENT(Drag_Item)

  static void describe(engine::TypeBuilder<Drag_Item>& t);

 protected:
  const swipe::ItemRules& rules() const override;
  void place(engine::Object& scoop) override;
  void placed(int placed) override;
};

}  // namespace game
