// The end of eating: on the ice cream's tap object, it watches the bites. What sat where a bite
// went (a topping, an eye, an ear) goes with the ice cream under it, so nothing hangs in the
// air; and when the bites have taken nearly all of the ice cream, the child gets an "all gone"
// moment: praise and sparkles, the last slivers melt away, and the eat-again button comes in.
//
// The ice cream's edible area is a box in world units (`size` around `centre`); it counts as
// gone when `gone_share` of the points of a grid over it lie under bites. A bite is a round
// hole of `bite_radius` world units around its point (the bite mask's shape).
#pragma once

#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace game {

class AllGone : public engine::Component {
 public:
  ENGINE_COMPONENT(AllGone)

  engine::Vec2 centre{0.0f, 0.3f};
  engine::Vec2 size{2.2f, 4.6f};
  float bite_radius = 0.7f;
  float gone_share = 0.85f;

  // A bite at world (x, y) has been taken (EatRect calls this after every bite).
  void bitten(float x, float y);
  // Eating again: the ice cream is whole again.
  void restore();
  bool all_gone() const { return all_gone_; }

  static void describe(engine::TypeBuilder<AllGone>& t);

 private:
  // Hides every topping and part whose middle a bite at (x, y) took.
  void drop_what_sat_at(float x, float y);
  float share_eaten() const;
  void celebrate();

  std::vector<engine::Vec2> bites_;
  bool all_gone_ = false;
};

}  // namespace game
