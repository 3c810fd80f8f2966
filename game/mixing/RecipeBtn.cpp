/*
 * Shows and hides one card object, using the enabled state of its close button to accept a single
 * press per showing.
 */
#include "game/mixing/RecipeBtn.h"

#include "engine/input/PressButton.h"
#include "engine/scene/Object.h"

namespace game {

void RecipeBtn::RecipeBtnn() {
  MainObj->set_active(true);
  // Cross leaves this button disabled, so a reopened card could not be closed without this line.
  CrossBtn->require<engine::PressButton>().set_enabled(true);
}

engine::Sequence RecipeBtn::Cross() {
  // 1. One press closes it.
  CrossBtn->require<engine::PressButton>().set_enabled(false);
  co_await engine::wait(0.2f);
  // 2. The card goes.
  MainObj->set_active(false);
}

void RecipeBtn::describe(engine::TypeBuilder<RecipeBtn>& t) {
  t.field("CrossBtn", &RecipeBtn::CrossBtn);
  t.field("MainObj", &RecipeBtn::MainObj);
  t.op("RecipeBtnn", &RecipeBtn::RecipeBtnn);
  t.op("Cross", &RecipeBtn::Cross);
}

}  // namespace game
