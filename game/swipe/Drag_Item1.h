// The flavour picture of the mermaid route's cone scene: one scoop swiped onto the cone "cone0".
//
//   press sound   "Click"
//   down swipe    a scoop of full size (the other swipes make 0.6)
//   target box    -1.31 < x < 2.75, 0.13 < y < 1.38 (world units)
//   placed        on "cone0", at its local (-0.47, 2.83), at 1.1766, drawn at order 3 and hidden
//                 where the cone's masks cover it; the cone bounces
//   first scoop   this item makes no more down swipes; the panel's "Canvas" goes; the hint hand
//                 of the scene's MermaidFill goes; "Next" slides to x = 2.53 (1 s, after 0.5 s);
//                 a burst
// The rest is SwipeItem's.
#pragma once

#include "game/swipe/SwipeItem.h"

namespace game {

class Drag_Item1 : public swipe::SwipeItem {
 public:
  ENGINE_COMPONENT(Drag_Item1)

  static void describe(engine::TypeBuilder<Drag_Item1>& t);

 protected:
  const swipe::ItemRules& rules() const override;
  void place(engine::Object& scoop) override;
  void placed(int placed) override;
};

}  // namespace game
