#include "game/cone/ConeFill.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "game/common/ThemeDressing.h"
#include "game/shell/LoadingScene.h"
#include "game/state/GameManager.h"
#include "game/state/ThemeList.h"

namespace game {
namespace {

// The loading screen's destination for the topping scene.
constexpr int kToppingDestination = 3;

void show(engine::Object& object, const engine::SpriteRef& look) {
  object.require<engine::SpriteRenderer>().sprite = look;
}

}  // namespace

void ConeFill::on_create() {
  const GameManager& game = GameManager::Instance();
  // 1. The theme's dressing.
  show_theme_dressing(Unicorn);
  // 2. The child's cone, filled with the child's colour.
  const int cone = game.ConeVal;
  const int colour = game.ColorVal;
  show(*Cone, ConeSp[cone]);
  show(Cone->child(0), ConeFrontSp[cone]);
  show(Cone->child(1), Ic2creamSp[colour]);
  // 3. The spare cone of the same kind.
  show(*Cone1, ConeSp[cone]);
  show(Cone1->child(0), ConeFrontSp[cone]);
  // 4. The rest of the mixture.
  show(*Top, Mixture[colour]);
}

void ConeFill::Next() {
  LoadingScene::SceneNumber = kToppingDestination;
  runtime().load_scene("LoadingScene");
}

void ConeFill::describe(engine::TypeBuilder<ConeFill>& t) {
  t.field("ConeSp", &ConeFill::ConeSp);
  t.field("ConeFrontSp", &ConeFill::ConeFrontSp);
  t.field("Ic2creamSp", &ConeFill::Ic2creamSp);
  t.field("Mixture", &ConeFill::Mixture);
  t.field("Cone", &ConeFill::Cone);
  t.field("Cone1", &ConeFill::Cone1);
  theme_list(t, "Unicorn", &ConeFill::Unicorn);
  t.field("Top", &ConeFill::Top);
  t.op("Next", &ConeFill::Next);
}

}  // namespace game
