// The batter scene of the plain and scoop themes, "0.Mixing": stages the scene around the bowl.
// The ingredients are the bowl's business (BowlCol), the mixer the drag component's (Drag) and
// the end of the mixing the animation-event handlers' (StopAni).
//
// At creation the scene is dressed for the theme and then either the recipe card plays (until
// the player has closed it once, in any batter scene, ever: the stored "PageMove" is 1 from then
// on) or the ingredients come on stage at once. The controller does no per-frame work.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/List.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "game/mixing/RecipeCard.h"

namespace game {

class Mixing1 : public engine::Component {
 public:
  ENGINE_COMPONENT(Mixing1)

  // Set by the mixer the first time mixing starts in the scene.
  bool CheckAni = false;
  // Set when "egg0" / "egg1" has finished cracking.
  bool A = false;
  bool B = false;
  // The kitchen's dressings, per theme.
  engine::List<engine::Ref<engine::Object>> Unicorn;
  // The counter that slides in with the ingredients.
  engine::Ref<engine::Object> Counter;
  // The recipe card page (a sprite) and the sprite mask that covers and uncovers it.
  engine::Ref<engine::Object> Page;
  engine::Ref<engine::Object> Mask;
  // One mask per line of the card, in reading order; the lines are the children of Text.
  engine::List<engine::Ref<engine::Object>> MaskAll;
  engine::Ref<engine::Object> Text;
  // Switched on when the ingredients come on stage.
  engine::List<engine::Ref<engine::Object>> Items;
  // The card's close cross; its press button calls CrossBtn.
  engine::Ref<engine::Object> Cross;
  // A full-screen dark cover, faded out.
  engine::Ref<engine::Object> Black;
  // Typing while the card's lines are written.
  engine::Ref<engine::AudioSource> KeyBoard;
  // The recipe button for play, and the card it shows.
  engine::Ref<engine::Object> RecipeBtn;
  engine::Ref<engine::Object> RecipeBoj;

  void on_create() override;
  // The recipe card introduction (RecipeCard.h).
  engine::Sequence PageMove();
  // Closing the card: remembered at once, then the card leaves and the ingredients come.
  engine::Sequence CrossBtn();
  // Loads the scene after this one in the build order.
  void Next();

  static void describe(engine::TypeBuilder<Mixing1>& t);

 private:
  // The card's parts among the fields above.
  RecipeCard card() const;
  // The counter with the bowl slides in, the ingredients and the recipe button appear.
  void bring_ingredients();
};

}  // namespace game
