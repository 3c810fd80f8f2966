// The bowl of the unicorn batter scene: when an ingredient touches the bowl's trigger it takes
// the ingredient out of the player's hand (with the sparkle), pours it, fills a layer in the
// bowl, sends the empty off and hops the next ingredient into place. After the last one the
// recipe button and card go and the mixer "Mixer-1" hops in. The camera is left alone here
// (the end of the mixing closes in).
//
// The recipe, by the names of the objects that enter, in the order they are tested:
//   "Milk"          BowlInItems[0] fades in          Items[1] hops to (2.4, -1.25)
//   "BakingPowder"  pours, no layer                  Items[2] hops to (1.95, -2.05)
//   "Butter"        BowlInItems[1] appears           Items[3] (the eggs' parent) hops to
//                                                    (-7.89, 0.08)
//   "egg0", "egg1"  crack over the bowl              StopAni.StopEggUnicorn shows the yolks
//                                                    (BowlInItems[2], [3]) and, after both,
//                                                    hops "Sugar" in
//   "Sugar"         BowlInItems[4] fades in and       Items[5] hops to (2.4, -1.6)
//                   "Mask" uncovers the sugar
//   "Vanila"        BowlInItems[5] grows              Items[6], the mixer, hops to (2.07, -1.02)
// Any other name does nothing. Every ingredient but the eggs ends with the unicorn bowl punch:
// a punch of rotation (20, 20, 0) and of scale (0.2, 0.2), 0.5 s each, out-back.
#pragma once

#include "engine/core/List.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

namespace game {

class UnicornCol : public engine::Component {
 public:
  ENGINE_COMPONENT(UnicornCol)

  // Layers inside the bowl: 0 and 4 fade in, 1 appears, 2 and 3 are the yolks, 5 grows.
  engine::List<engine::Ref<engine::Object>> BowlInItems;
  // Objects that hop into place after an ingredient (1, 2, 3, 5; 6 is the mixer).
  engine::List<engine::Ref<engine::Object>> Items;
  // Children 0 to 5 each carry a happy reaction sound.
  engine::Ref<engine::Object> Sounds;
  // Set by the egg handler when "egg0" / "egg1" has cracked.
  bool A = false;
  bool B = false;

  void on_trigger_enter(engine::Object& other) override;

  static void describe(engine::TypeBuilder<UnicornCol>& t);

 private:
  engine::Sequence Ingredient(engine::Ref<engine::Object> item);
};

// The unicorn bowl's punch: a wobble of rotation and a squash of scale together.
void unicorn_bowl_punch(engine::Object& bowl);

}  // namespace game
