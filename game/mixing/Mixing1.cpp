#include "game/mixing/Mixing1.h"

#include "engine/input/PressButton.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/common/ThemeDressing.h"
#include "game/state/GameManager.h"
#include "game/state/ThemeList.h"

namespace game {
namespace {

// Where the card and the counter go, world units (the masks: local units).
constexpr float kCounterX = 0.73f;
constexpr float kPagePeekX = 3.63f;
constexpr engine::Vec3 kPageCentre{0.0f, 0.6f, 0.0f};
constexpr float kPageGoneX = 12.0f;
constexpr float kMaskOpenY = -7.1f;
constexpr float kMaskClosedY = -0.05f;
constexpr float kLineOpenX = 3.27f;

engine::SpriteRenderer& sprite_of(engine::Object& object) {
  return object.require<engine::SpriteRenderer>();
}

}  // namespace

void Mixing1::on_create() {
  GameManager& game = GameManager::Instance();
  // 1. This is not the mermaid scene's egg set-up.
  game.EggMermaid = false;
  // 2. The theme's dressing.
  show_theme_dressing(Unicorn);
  // 4. The recipe card, until it has been closed once.
  if (runtime().prefs().get_int(kPageMoveKey) == 0) {
    start(PageMove(), "PageMove");
    return;
  }
  // 5. Otherwise straight to the ingredients.
  engine::tween::fade(sprite_of(*Black), 0.0f, 3.0f);
  bring_ingredients();
}

void Mixing1::bring_ingredients() {
  engine::tween::move_x(*Counter, kCounterX, 1.0f).ease(engine::Ease::OutBack);
  for (engine::Ref<engine::Object>& item : Items) item->set_active(true);
  RecipeBtn->set_active(true);
}

engine::Sequence Mixing1::PageMove() {
  // 1. A moment to look at the kitchen.
  co_await engine::wait(0.5f);
  // 2. The card peeks in from the side and wobbles.
  engine::tween::move_x(*Page, kPagePeekX, 1.0f).ease(engine::Ease::OutBack);
  engine::tween::punch_rotation(*Page, {0, 0, 5}, 0.4f, 1, 0.4f)
      .ease(engine::Ease::Linear)
      .loops(3, engine::LoopKind::Yoyo);
  co_await engine::wait(2.0f);
  // 3. To the middle, straightening up.
  engine::tween::move(*Page, kPageCentre, 1.0f).ease(engine::Ease::InBack);
  engine::tween::rotate(*Page, {0, 0, 0}, 1.0f).ease(engine::Ease::InBack);
  co_await engine::wait(1.0f);
  // 4. The cover slides off the page.
  engine::tween::move_y(*Mask, kMaskOpenY, 1.0f).local().ease(engine::Ease::Linear);
  co_await engine::wait(2.0f);
  // 5. The page whole, the lines ready, the typing.
  sprite_of(*Page).mask_interaction = engine::MaskInteraction::None;
  Text->set_active(true);
  KeyBoard->play();
  // 6. One line after another is written.
  for (int i = 0; i < MaskAll.size(); ++i) {
    engine::tween::move_x(*MaskAll[i], kLineOpenX, 2.0f).local().ease(engine::Ease::Linear);
    co_await engine::wait(1.0f);
  }
  // 7. Done writing: the cross to close it.
  KeyBoard->stop();
  Cross->set_active(true);
}

engine::Sequence Mixing1::CrossBtn() {
  // 1. Closed for good, even if the player leaves before the card is gone; one press only.
  runtime().prefs().set_int(kPageMoveKey, 1);
  Cross->require<engine::PressButton>().set_enabled(false);
  co_await engine::wait(0.3f);
  // 2. The cross and the lines go.
  Cross->set_active(false);
  for (int i = 0; i < Text->child_count(); ++i) Text->child(i).set_active(false);
  co_await engine::wait(1.0f);
  // 3. The cover slides back over the page.
  sprite_of(*Page).mask_interaction = engine::MaskInteraction::VisibleOutsideMask;
  engine::tween::move_y(*Mask, kMaskClosedY, 1.0f).local().ease(engine::Ease::Linear);
  co_await engine::wait(2.0f);
  // 4. The card flies away.
  engine::tween::move_x(*Page, kPageGoneX, 1.0f).ease(engine::Ease::InBack);
  co_await engine::wait(1.0f);
  // 5. The kitchen brightens and the ingredients come.
  engine::tween::fade(sprite_of(*Black), 0.0f, 2.0f);
  bring_ingredients();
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
