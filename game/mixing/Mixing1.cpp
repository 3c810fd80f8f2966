/*
 * Opens the scene by one of two routes that both end in bring_ingredients: directly from
 * on_create, or through the callback that CrossBtn hands to the recipe card's closing sequence.
 */
#include "game/mixing/Mixing1.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/common/ThemeDressing.h"
#include "game/state/GameManager.h"
#include "game/state/ThemeList.h"

namespace game {
namespace {

// Where the counter and the card go, world units.
constexpr float kCounterX = 0.73f;
constexpr engine::Vec3 kPageCentre{0.0f, 0.6f, 0.0f};

}  // namespace

// EggMermaid lives in the shared GameManager and Mixing2 sets it to true, so it has to be written
// on each creation; StopAni::StopEgg reads it to choose the egg handling.
void Mixing1::on_create() {
  GameManager& game = GameManager::Instance();
  // 1. This is not the mermaid scene's egg set-up.
  game.EggMermaid = false;
  // 2. The theme's dressing.
  show_theme_dressing(Unicorn);
  // 4. The recipe card, until it has been closed once.
  if (!recipe_card_closed(runtime())) {
    start(PageMove(), "PageMove");
    return;
  }
  // 5. Otherwise straight to the ingredients.
  fade_out_cover(*Black, 3.0f);
  bring_ingredients();
}

// The slide is not awaited: items and button are active at once, while the counter still has a
// second to travel.
void Mixing1::bring_ingredients() {
  engine::tween::move_x(*Counter, kCounterX, 1.0f).ease(engine::Ease::OutBack);
  for (engine::Ref<engine::Object>& item : Items) item->set_active(true);
  RecipeBtn->set_active(true);
}

// Filled by position, so the order must match RecipeCard's declaration. Several neighbours share
// one type, and swapping them would still compile.
RecipeCard Mixing1::card() const {
  return RecipeCard{Page, Mask, MaskAll, Text, Cross, Black, KeyBoard};
}

engine::Sequence Mixing1::PageMove() {
  return play_recipe_card(card(), kPageCentre);
}

// The callback runs after the waits of 0.3, 1, 2 and 1 s, about 4.3 s after the press, and uses
// this controller then.
engine::Sequence Mixing1::CrossBtn() {
  return close_recipe_card(runtime(), card(), [this] { bring_ingredients(); });
}

void Mixing1::Next() {
  runtime().load_scene(runtime().active_scene_index() + 1);
}

void Mixing1::describe(engine::TypeBuilder<Mixing1>& t) {
  t.field("CheckAni", &Mixing1::CheckAni);
  t.field("A", &Mixing1::A);
  t.field("B", &Mixing1::B);
  theme_list(t, "Unicorn", &Mixing1::Unicorn);
  t.field("Counter", &Mixing1::Counter);
  t.field("Page", &Mixing1::Page);
  t.field("Mask", &Mixing1::Mask);
  t.field("MaskAll", &Mixing1::MaskAll);
  t.field("Text", &Mixing1::Text);
  t.field("Items", &Mixing1::Items);
  t.field("Cross", &Mixing1::Cross);
  t.field("Black", &Mixing1::Black);
  t.field("KeyBoard", &Mixing1::KeyBoard);
  t.field("RecipeBtn", &Mixing1::RecipeBtn);
  t.field("RecipeBoj", &Mixing1::RecipeBoj);
  t.op("PageMove", &Mixing1::PageMove);
  t.op("CrossBtn", &Mixing1::CrossBtn);
  t.op("Next", &Mixing1::Next);
}

}  // namespace game
