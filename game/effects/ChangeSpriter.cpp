#include "game/effects/ChangeSpriter.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "game/shell/GameManager.h"

namespace game {
namespace {

void show(engine::Object& object, const engine::SpriteRef& look) {
  object.require<engine::SpriteRenderer>().sprite = look;
}

}  // namespace

void ChangeSpriter::on_create() {
  const GameManager& game = GameManager::Instance();
  engine::Object& cone = object();
  // 1. The mermaid's cone is the mould it baked.
  if (game.mermaidbool) {
    show(cone, ConeSps[game.Mermaidval]);
    show(cone.child(0), ConefrontSps[game.Mermaidval]);
    show(cone.child(1), ConeUp[game.ColorVal]);
  }
  // 2. The plain and unicorn cones are the ones chosen.
  if (game.NormalIcebool || game.Unicornbool) {
    show(cone, ConeSps[game.ConeVal]);
    show(cone.child(0), ConefrontSps[game.ConeVal]);
    show(cone.child(1), ConeUp[game.ColorVal]);
  }
  // 3. The scoop theme's three scoops, all of the chosen colour.
  if (game.Scopebool) {
    show(cone.child(1), ConeSps[game.ColorVal]);
    show(cone.child(2), ConeSps[game.ColorVal]);
    show(cone.child(3), ConeSps[game.ColorVal]);
  }
}

void ChangeSpriter::describe(engine::TypeBuilder<ChangeSpriter>& t) {
  t.field("ConeSps", &ChangeSpriter::ConeSps);
  t.field("ConefrontSps", &ChangeSpriter::ConefrontSps);
  t.field("ConeUp", &ChangeSpriter::ConeUp);
}

}  // namespace game
