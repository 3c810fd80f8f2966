// The recipe button of a batter scene: reopens the recipe card during play, and its close button
// hides it again. The scene controller switches the button on with the ingredients; the last
// ingredient switches it off with the card.
#pragma once

#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

namespace game {

class RecipeBtn : public engine::Component {
 public:
  ENGINE_COMPONENT(RecipeBtn)

  // The card's close button (a press button calling Cross).
  engine::Ref<engine::Object> CrossBtn;
  // The card as shown during play.
  engine::Ref<engine::Object> MainObj;

  // Shows the card with its close button working.
  void RecipeBtnn();
  // Closes it: the button stops working at once (a second quick press does nothing), the card
  // goes 0.2 s later.
  engine::Sequence Cross();

  static void describe(engine::TypeBuilder<RecipeBtn>& t);
};

}  // namespace game
