/*
 * Opens the scene by one of two paths that end in the same hops. Either on_create starts them
 * itself, or it starts the recipe card and leaves them to the callback in CrossBtn. Both card
 * sequences take their parts from card(), so they work on the same objects.
 */
#include "game/mixing/UnicornMixing.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {

// Where the card settles, world units.
constexpr engine::Vec3 kPageCentre{0.0f, 0.6f, 0.0f};
// The hops of Movingbj: height (world units), length and the second one's delay (seconds).
constexpr float kHopPower = 1.0f;
constexpr float kHopSec = 1.0f;
// Equal to kHopSec, so the second object takes off as the first lands: 0 to 1 s, then 1 to 2 s.
constexpr float kSecondHopDelaySec = 1.0f;

}  // namespace

void UnicornMixing::on_create() {
  // 1. The recipe card, until it has been closed once.
  if (!recipe_card_closed(runtime())) {
    start(PageMove(), "PageMove");
    // Without this return the hops and the fade would already run behind the card.
    return;
  }
  // 2. Otherwise the recipe button, the kitchen brightening and the hops.
  RecipeBtn->set_active(true);
  fade_out_cover(*Black, 3.0f);
  jump_items_in();
}

void UnicornMixing::jump_items_in() {
  // Movingbj and PSTS are paired by index and need two entries each; further ones are ignored.
  for (int i = 0; i < 2; ++i) {
    const engine::Vec2 to = PSTS[i];
    engine::tween::jump(*Movingbj[i], {to.x, to.y, 0}, kHopPower, 1, kHopSec)
        .ease(engine::Ease::OutBack)
        .delay(i * kSecondHopDelaySec);
  }
}

RecipeCard UnicornMixing::card() const {
  // Filled by position: several parts share one Ref type, so two swapped here would still compile.
  return RecipeCard{Page, Mask, MaskAll, Text, Cross, Black, KeyBoard};
}

engine::Sequence UnicornMixing::PageMove() {
  return play_recipe_card(card(), kPageCentre);
}

engine::Sequence UnicornMixing::CrossBtn() {
  // The callback captures this, so the component must still exist when the card code calls it.
  return close_recipe_card(runtime(), card(), [this] {
    jump_items_in();
    RecipeBtn->set_active(true);
    for (engine::Ref<engine::Object>& item : Items) item->set_active(true);
  });
}

void UnicornMixing::Next() {
  // Relative to the build order, so a scene inserted after this one becomes the new target.
  runtime().load_scene(runtime().active_scene_index() + 1);
}

void UnicornMixing::describe(engine::TypeBuilder<UnicornMixing>& t) {
  t.field("CheckAni", &UnicornMixing::CheckAni);
  t.field("Movingbj", &UnicornMixing::Movingbj);
  t.field("PSTS", &UnicornMixing::PSTS);
  t.field("Page", &UnicornMixing::Page);
  t.field("Mask", &UnicornMixing::Mask);
  t.field("MaskAll", &UnicornMixing::MaskAll);
  t.field("Text", &UnicornMixing::Text);
  t.field("Items", &UnicornMixing::Items);
  t.field("Cross", &UnicornMixing::Cross);
  t.field("Black", &UnicornMixing::Black);
  t.field("KeyBoard", &UnicornMixing::KeyBoard);
  t.field("RecipeBtn", &UnicornMixing::RecipeBtn);
  t.field("RecipeObj", &UnicornMixing::RecipeObj);
  t.op("PageMove", &UnicornMixing::PageMove);
  t.op("CrossBtn", &UnicornMixing::CrossBtn);
  t.op("Next", &UnicornMixing::Next);
}

}  // namespace game
