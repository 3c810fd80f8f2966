#include "game/mixing/RecipeCard.h"

#include "engine/input/PressButton.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {

// Where the card goes, world units (the masks: local units).
constexpr float kPagePeekX = 3.63f;
constexpr float kPageGoneX = 12.0f;
constexpr float kMaskOpenY = -7.1f;
constexpr float kMaskClosedY = -0.05f;
constexpr float kLineOpenX = 3.27f;

engine::SpriteRenderer& sprite_of(engine::Object& object) {
  return object.require<engine::SpriteRenderer>();
}

}  // namespace

bool recipe_card_closed(engine::Runtime& runtime) {
  return runtime.prefs().get_int(kPageMoveKey) != 0;
}

void fade_out_cover(engine::Object& black, float seconds) {
  engine::tween::fade(sprite_of(black), 0.0f, seconds);
}

engine::Sequence play_recipe_card(RecipeCard card, engine::Vec3 centre) {
  // 1. A moment to look at the kitchen.
  co_await engine::wait(0.5f);
  // 2. The card peeks in from the side and wobbles.
  engine::tween::move_x(*card.Page, kPagePeekX, 1.0f).ease(engine::Ease::OutBack);
  engine::tween::punch_rotation(*card.Page, {0, 0, 5}, 0.4f, 1, 0.4f)
      .ease(engine::Ease::Linear)
      .loops(3, engine::LoopKind::Yoyo);
  co_await engine::wait(2.0f);
  // 3. To the middle, straightening up.
  engine::tween::move(*card.Page, centre, 1.0f).ease(engine::Ease::InBack);
  engine::tween::rotate(*card.Page, {0, 0, 0}, 1.0f).ease(engine::Ease::InBack);
  co_await engine::wait(1.0f);
  // 4. The cover slides off the page.
  engine::tween::move_y(*card.Mask, kMaskOpenY, 1.0f).local().ease(engine::Ease::Linear);
  co_await engine::wait(2.0f);
  // 5. The page whole, the lines ready, the typing.
  sprite_of(*card.Page).mask_interaction = engine::MaskInteraction::None;
  card.Text->set_active(true);
  card.KeyBoard->play();
  // 6. One line after another is written.
  for (int i = 0; i < card.MaskAll.size(); ++i) {
    engine::tween::move_x(*card.MaskAll[i], kLineOpenX, 2.0f).local().ease(engine::Ease::Linear);
    co_await engine::wait(1.0f);
  }
  // 7. Done writing: the cross to close it.
  card.KeyBoard->stop();
  card.Cross->set_active(true);
}

engine::Sequence close_recipe_card(engine::Runtime& runtime, RecipeCard card,
                                   std::function<void()> then) {
  // 1. Closed for good, even if the player leaves before the card is gone; one press only.
  runtime.prefs().set_int(kPageMoveKey, 1);
  card.Cross->require<engine::PressButton>().set_enabled(false);
  co_await engine::wait(0.3f);
  // 2. The cross and the lines go.
  card.Cross->set_active(false);
  for (int i = 0; i < card.Text->child_count(); ++i) card.Text->child(i).set_active(false);
  co_await engine::wait(1.0f);
  // 3. The cover slides back over the page.
  sprite_of(*card.Page).mask_interaction = engine::MaskInteraction::VisibleOutsideMask;
  engine::tween::move_y(*card.Mask, kMaskClosedY, 1.0f).local().ease(engine::Ease::Linear);
  co_await engine::wait(2.0f);
  // 4. The card flies away.
  engine::tween::move_x(*card.Page, kPageGoneX, 1.0f).ease(engine::Ease::InBack);
  co_await engine::wait(1.0f);
  // 5. The kitchen brightens and the ingredients come.
  fade_out_cover(*card.Black, 2.0f);
  then();
}

}  // namespace game
