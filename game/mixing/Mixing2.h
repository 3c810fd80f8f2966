// The mermaid batter scene, "0.Mixing1": stages the scene around the bowl. The ingredients are
// the bowl's business (BowlCol1), the blender the drag component's (Drag, tool "Blender1") and
// the end of the mixing the animation-event handlers' (StopAni.StopMixing1).
//
// At creation the scene is set up for the mermaid eggs and then either the recipe card plays
// (until the player has closed it once, in any batter scene, ever) or the four things of the
// kitchen jump to their places at once (JumpItems). The chain starts on the floor: a spoon lies
// in a spill, and tapping it (FloorSpoon) lifts it, wipes the floor clean and makes the butter
// usable; after the butter come the eggs, after the eggs the water, after the water the blender.
// The controller does no per-frame work.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/List.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "game/mixing/RecipeCard.h"

namespace game {

class Mixing2 : public engine::Component {
 public:
  ENGINE_COMPONENT(Mixing2)

  // Set by the blender the first time mixing starts in the scene.
  bool CheckAni = false;
  // Set when "egg0" / "egg1" has finished cracking.
  bool A = false;
  bool B = false;
  // The spoon lying on the floor: an animator, a press button calling FloorSpoon, and three
  // children (1 the batter on it, faded in and out; 2 a sparkle and a sound).
  engine::Ref<engine::Object> Spoon;
  // The clean shine that spreads over the floor as the spoon wipes it (grows to full size).
  engine::Ref<engine::Object> FloorLayer;
  // The spill on the floor, which slides away once wiped.
  engine::Ref<engine::Object> Floor;
  // The butter, usable (collider and animator on) once the floor is clean.
  engine::Ref<engine::Object> Butter;
  // Four things that jump to their places, Movingbj[i] to the world point PSTS[i].
  engine::List<engine::Ref<engine::Object>> Movingbj;
  engine::List<engine::Vec2> PSTS;
  // The recipe card page (a sprite) and the sprite mask that covers and uncovers it.
  engine::Ref<engine::Object> Page;
  engine::Ref<engine::Object> Mask;
  // One mask per line of the card, in reading order; the lines are the children of Text.
  engine::List<engine::Ref<engine::Object>> MaskAll;
  engine::Ref<engine::Object> Text;
  // Switched on when the card is closed.
  engine::List<engine::Ref<engine::Object>> Items;
  // The card's close cross; its press button calls CrossBtn.
  engine::Ref<engine::Object> Cross;
  // A full-screen dark cover, faded out.
  engine::Ref<engine::Object> Black;
  // Typing while the card's lines are written.
  engine::Ref<engine::AudioSource> KeyBoard;
  // The recipe button for play, and the card it shows.
  engine::Ref<engine::Object> RecipeBtn;
  engine::Ref<engine::Object> RecipeObj;

  void on_create() override;
  // The recipe card introduction (RecipeCard.h), settling in the middle of the screen.
  engine::Sequence PageMove();
  // Closing the card: remembered at once, then the card leaves and the kitchen comes.
  engine::Sequence CrossBtn();
  // Movingbj[0..3] jump to PSTS[0..3], half a second apart.
  engine::Sequence JumpItems();
  // The spoon tapped: picked up, the floor wiped, the butter made usable (5 s in all).
  engine::Sequence FloorSpoon();
  // Loads the scene after this one in the build order.
  void Next();

  static void describe(engine::TypeBuilder<Mixing2>& t);

 private:
  RecipeCard card() const;
};

}  // namespace game
