// A picture of ice cream on a scrolling panel that scoops are swiped out of: the finger presses
// the picture and, the moment it leaves in an allowed direction (SwipeRules.h), a scoop (a copy
// of the template preFabInst) appears under the finger and follows it while it stays down. Let go
// inside the target box, the scoop is placed and counted in GameManager.Value; let go anywhere
// else, it drops away under gravity at half size and is gone 1.5 s later.
//
// The two scoop scenes' items, Drag_Item (three scoops into the cup) and Drag_Item1 (one scoop on
// the cone), share all of this; each says what differs: its press sound, its rule for the scoop's
// size, its target box, how a scoop is placed and what the last one does.
//
//   finger down on the picture  the press sound; firstPressPos; objGen on, objDrag and inst off
//   each frame, held            swipe detection (while objGen and not objDrag): secondPressPos,
//                               currentSwip = the offset, y up; when a rule matches (logged)
//                               and no copy is made yet: the copy, at the rule's scale; a left
//                               swipe sets objDrag, which stops further tests until the next
//                               press. Then the drag: the copy's centre on the finger, srct off
//   the frame it lifts          the drop (above), srct back on, objGen off, move none
// One press makes one copy at most (inst). Every item polls the finger; only the one that holds
// a copy does anything when it lifts. Positions are world units, swipes screen pixels.
#pragma once

#include "engine/core/List.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/ScrollView.h"
#include "game/swipe/SwipeRules.h"

namespace game::swipe {

// A box in world units, its edges outside.
struct Box {
  float min_x, max_x, min_y, max_y;
  bool contains(engine::Vec3 p) const {
    return min_x < p.x && p.x < max_x && min_y < p.y && p.y < max_y;
  }
};

// What one kind of item does differently.
struct ItemRules {
  // The object whose audio source plays on the press.
  const char* press_sound;
  // The copy's x and y scale for a down swipe (the others make 0.6).
  float down_scale;
  // Where a scoop let go is placed.
  Box target;
  // GameManager.Value at which the filling is done.
  int done_at;
};

class SwipeItem : public engine::Component {
 public:
  engine::Vec2 firstPressPos;
  engine::Vec2 secondPressPos;
  engine::Vec2 currentSwip;
  engine::Ref<engine::ScrollView> srct;
  engine::Ref<engine::Object> preFabInst;
  engine::Ref<engine::Object> move;
  bool objDrag = false;
  bool inst = true;
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;
  bool objGen = false;

  void on_create() override;
  void on_pointer_down() override;
  void on_step(float dt_sec) override;

  // Every field, for a kind's describe().
  template <typename T>
  static void describe_fields(engine::TypeBuilder<T>& t);

 protected:
  virtual const ItemRules& rules() const = 0;
  // Puts a scoop let go in the target box in its place.
  virtual void place(engine::Object& scoop) = 0;
  // After each placement: `placed` is GameManager.Value, already counted.
  virtual void placed(int placed) = 0;

 private:
  void SwipeDedection();
  void Drags();
  void EggsUp_Func();
  void MyElsePart(engine::Object& scoop);
  engine::Sequence gone_later(engine::Ref<engine::Object> scoop);
};

template <typename T>
void SwipeItem::describe_fields(engine::TypeBuilder<T>& t) {
  t.field("firstPressPos", static_cast<engine::Vec2 T::*>(&SwipeItem::firstPressPos));
  t.field("secondPressPos", static_cast<engine::Vec2 T::*>(&SwipeItem::secondPressPos));
  t.field("currentSwip", static_cast<engine::Vec2 T::*>(&SwipeItem::currentSwip));
  t.field("srct", static_cast<engine::Ref<engine::ScrollView> T::*>(&SwipeItem::srct));
  t.field("preFabInst", static_cast<engine::Ref<engine::Object> T::*>(&SwipeItem::preFabInst));
  t.field("move", static_cast<engine::Ref<engine::Object> T::*>(&SwipeItem::move));
  t.field("objDrag", static_cast<bool T::*>(&SwipeItem::objDrag));
  t.field("inst", static_cast<bool T::*>(&SwipeItem::inst));
  t.field("up", static_cast<bool T::*>(&SwipeItem::up));
  t.field("down", static_cast<bool T::*>(&SwipeItem::down));
  t.field("left", static_cast<bool T::*>(&SwipeItem::left));
  t.field("right", static_cast<bool T::*>(&SwipeItem::right));
  t.field("objGen", static_cast<bool T::*>(&SwipeItem::objGen));
}

}  // namespace game::swipe
