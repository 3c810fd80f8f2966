#include "game/mixing/Mixing2.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/PressButton.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/common/SceneLookup.h"
#include "game/mixing/BowlCol1.h"
#include "game/mixing/IngredientSteps.h"
#include "game/state/GameManager.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

using engine::Ease;

// Where the card settles, world units.
constexpr engine::Vec3 kPageCentre{0.0f, 0.0f, 0.0f};
// Where the spoon is lifted to (world units) and how it leans there (degrees).
constexpr engine::Vec3 kSpoonUp{0.9f, 0.76f, 0.0f};
constexpr float kSpoonLeanDeg = 24.36f;
constexpr float kWiggleDeg = 10.0f;
// Where the spoon and the spill go once the floor is clean, world x.
constexpr float kSpoonGoneX = 10.0f;
constexpr float kFloorGoneX = -10.0f;

engine::SpriteRenderer& sprite_of(engine::Object& object) {
  return object.require<engine::SpriteRenderer>();
}

}  // namespace

void Mixing2::on_create() {
  // 1. The mermaid scene's egg set-up.
  GameManager::Instance().EggMermaid = true;
  // 2. The recipe card, until it has been closed once.
  if (!recipe_card_closed(runtime())) {
    start(PageMove(), "PageMove");
    return;
  }
  // 3. Otherwise straight to the kitchen.
  fade_out_cover(*Black, 3.0f);
  RecipeBtn->set_active(true);
  start(JumpItems(), "JumpItems");
}

RecipeCard Mixing2::card() const {
  return RecipeCard{Page, Mask, MaskAll, Text, Cross, Black, KeyBoard};
}

engine::Sequence Mixing2::PageMove() {
  return play_recipe_card(card(), kPageCentre);
}

engine::Sequence Mixing2::CrossBtn() {
  return close_recipe_card(runtime(), card(), [this] {
    start(JumpItems(), "JumpItems");
    for (engine::Ref<engine::Object>& item : Items) item->set_active(true);
    RecipeBtn->set_active(true);
  });
}

engine::Sequence Mixing2::JumpItems() {
  // Each thing hops to its place half a second after the one before.
  for (int i = 0; i < 4; ++i) {
    co_await engine::wait(0.5f);
    const engine::Vec2 to = PSTS[i];
    engine::tween::jump(*Movingbj[i], {to.x, to.y, 0}, 1.0f, 1, 1.0f).ease(Ease::OutBack);
  }
}

engine::Sequence Mixing2::FloorSpoon() {
  engine::Object& spoon = *Spoon;
  // 1. Picked up, once: no more idle rocking, the batter on it shows, and it leaves the floor
  //    it lay on (which slides away later).
  spoon.remove(spoon.require<engine::Animator>());
  tezlo_namespace::tezlo::click();
  spoon.require<engine::PressButton>().set_enabled(false);
  engine::tween::fade(sprite_of(spoon.child(1)), 1.0f, 1.0f).delay(0.3f);
  spoon.set_parent(object().parent());
  // 2. A wiggle, once.
  engine::tween::rotate(spoon, {0, 0, kWiggleDeg}, 1.0f).ease(Ease::Linear);
  co_await engine::wait(0.5f);
  engine::tween::rotate(spoon, {0, 0, 0}, 1.0f).ease(Ease::Linear);
  co_await engine::wait(0.5f);
  // 3. Up over the bowl, full size, leaning.
  engine::tween::jump(spoon, kSpoonUp, 1.0f, 1, 1.0f).ease(Ease::Linear);
  engine::tween::scale(spoon, {1, 1}, 1.0f).ease(Ease::InBack);
  engine::tween::rotate(spoon, {0, 0, kSpoonLeanDeg}, 1.0f).delay(1.0f);
  co_await engine::wait(1.0f);
  // 4. The batter drips off the spoon, it sparkles, and the floor shines clean.
  engine::tween::fade(sprite_of(spoon.child(1)), 0.0f, 3.0f).delay(0.3f);
  spoon.child(2).require<engine::ParticleEmitter>().play();
  spoon.child(2).require<engine::AudioSource>().play();
  engine::tween::scale(*FloorLayer, {1, 1}, 3.0f).ease(Ease::Linear);
  co_await engine::wait(3.0f);
  // 5. The spoon and the spill go; the butter can be dragged now.
  engine::tween::move_x(spoon, kSpoonGoneX, 1.0f);
  engine::tween::move_x(*Floor, kFloorGoneX, 1.0f);
  unlock(*Butter);
  play_random_reaction(*scene_component<BowlCol1>(runtime()).Sounds);
}

void Mixing2::Next() {
  runtime().load_scene(runtime().active_scene_index() + 1);
}

void Mixing2::describe(engine::TypeBuilder<Mixing2>& t) {
  t.field("CheckAni", &Mixing2::CheckAni);
  t.field("A", &Mixing2::A);
  t.field("B", &Mixing2::B);
  t.field("Spoon", &Mixing2::Spoon);
  t.field("FloorLayer", &Mixing2::FloorLayer);
  t.field("Floor", &Mixing2::Floor);
  t.field("Butter", &Mixing2::Butter);
  t.field("Movingbj", &Mixing2::Movingbj);
  t.field("PSTS", &Mixing2::PSTS);
  t.field("Page", &Mixing2::Page);
  t.field("Mask", &Mixing2::Mask);
  t.field("MaskAll", &Mixing2::MaskAll);
  t.field("Text", &Mixing2::Text);
  t.field("Items", &Mixing2::Items);
  t.field("Cross", &Mixing2::Cross);
  t.field("Black", &Mixing2::Black);
  t.field("KeyBoard", &Mixing2::KeyBoard);
  t.field("RecipeBtn", &Mixing2::RecipeBtn);
  t.field("RecipeObj", &Mixing2::RecipeObj);
  t.op("PageMove", &Mixing2::PageMove);
  t.op("CrossBtn", &Mixing2::CrossBtn);
  t.op("JumpItems", &Mixing2::JumpItems);
  t.op("FloorSpoon", &Mixing2::FloorSpoon);
  t.op("Next", &Mixing2::Next);
}

}  // namespace game
