// The unicorn route's batter scene, "0.UnicornMix": stages the scene around the bowl. The
// ingredients are the bowl's business (UnicornCol), the mixer "Mixer-1" the drag component's
// and the end of the mixing StopAni.StopMixingunicorn's.
//
// At creation either the recipe card plays (RecipeCard.h; until the player has closed it once,
// in any batter scene) or the kitchen brightens at once: the recipe button shows and the two
// objects of Movingbj hop to PSTS, the second a second later. Closing the card ends the same
// way, with every object of Items switched on. No per-frame work.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/List.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "game/mixing/RecipeCard.h"

namespace game {

class UnicornMixing : public engine::Component {
 public:
  ENGINE_COMPONENT(UnicornMixing)

  // Set by the mixer the first time mixing starts in the scene.
  bool CheckAni = false;
  // Two objects that hop into place when the ingredients come, and their world points.
  engine::List<engine::Ref<engine::Object>> Movingbj;
  engine::List<engine::Vec2> PSTS;
  // The recipe card's parts (RecipeCard.h).
  engine::Ref<engine::Object> Page;
  engine::Ref<engine::Object> Mask;
  engine::List<engine::Ref<engine::Object>> MaskAll;
  engine::Ref<engine::Object> Text;
  // Switched on when the card is closed.
  engine::List<engine::Ref<engine::Object>> Items;
  engine::Ref<engine::Object> Cross;
  engine::Ref<engine::Object> Black;
  engine::Ref<engine::AudioSource> KeyBoard;
  // The recipe button for play, and the card it shows.
  engine::Ref<engine::Object> RecipeBtn;
  engine::Ref<engine::Object> RecipeObj;

  void on_create() override;
  // The recipe card introduction.
  engine::Sequence PageMove();
  // Closing the card: remembered at once, then the card leaves and the ingredients come.
  engine::Sequence CrossBtn();
  // Loads the scene after this one in the build order.
  void Next();

  static void describe(engine::TypeBuilder<UnicornMixing>& t);

 private:
  RecipeCard card() const;
  // Movingbj[0] and, a second later, Movingbj[1] hop to their PSTS points.
  void jump_items_in();
};

}  // namespace game
