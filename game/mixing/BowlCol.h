// The bowl of the plain and scoop batter scene: when an ingredient touches the bowl's trigger it
// takes the ingredient out of the player's hand, pours it, fills a layer in the bowl, sends the
// empty container off and makes the next ingredient usable. After the last one the recipe button
// goes, the mixer jumps in and the camera closes in on the bowl.
//
// The recipe, by the names of the objects that enter, in the order they are tested:
//   "BakingPowder"  BowlItems[0] grows           unlocks Allitems[1] (the milk)
//   "Milk"          BowlItems[1] grows           unlocks Allitems[2] (the butter)
//   "Butter"        BowlItems[2] appears         Allitems[3..5] move to PST[3..5]
//   "egg0", "egg1"  crack over the bowl          StopAni.StopEgg shows the yolks and, after
//                                                both, unlocks Allitems[4] (the sugar)
//   "Sugar"         "Mask" uncovers the sugar    unlocks Allitems[5] (the vanilla)
//   "Vanila"        BowlItems[5] grows           Allitems[6], "Mixer", jumps in
// Any other name (the mixer passing over the bowl, say) does nothing. Each entry runs its own
// sequence; several can run at once. Each ingredient can enter once: taking it removes its drag
// component and switches off its collider.
//
// An ingredient carries a box collider, the drag component and an animator; the pouring ones
// have a child 0 with a sprite and a child 1 with a particle emitter and an audio source (the
// stream and its sound). All of it is scene data and is not checked.
#pragma once

#include "engine/core/List.h"
#include "engine/math/Vec.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "game/mixing/IngredientSteps.h"

namespace game {

class BowlCol : public engine::Component {
 public:
  ENGINE_COMPONENT(BowlCol)

  // Ingredients unlocked or brought in (1 to 5) and the mixing tool (6).
  engine::List<engine::Ref<engine::Object>> Allitems;
  // Layers inside the bowl (0 to 5; 3 and 4 are the yolks, shown by the egg handler).
  engine::List<engine::Ref<engine::Object>> BowlItems;
  // World points for Allitems[3..5].
  engine::List<engine::Vec2> PST;
  engine::Ref<engine::Camera> Cam;
  // Children 0 to 5 each carry a happy reaction sound.
  engine::Ref<engine::Object> Sounds;

  void on_trigger_enter(engine::Object& other) override;

  static void describe(engine::TypeBuilder<BowlCol>& t);

 private:
  // The recipe step for the object that entered.
  engine::Sequence Ingredient(engine::Ref<engine::Object> item);
};

}  // namespace game
