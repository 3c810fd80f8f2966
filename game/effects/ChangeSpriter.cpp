#include "game/effects/ChangeSpriter.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "game/state/GameManager.h"

namespace game {
namespace {

void show(engine::Object& object, const engine::SpriteRef& look) {
  object.require<engine::SpriteRenderer>().sprite = look;
}

}  // namespace

void ChangeSpriter::on_create() {
  const GameManager& game = GameManager::Instance();
  const std::optional<Theme> theme = game.theme();
  engine::Object& cone = object();
  // 1. The mermaid's cone is the mould it baked.
  if (theme == Theme::Mermaid) {
    show(cone, ConeSps[game.Mermaidval]);
    show(cone.child(0), ConefrontSps[game.Mermaidval]);
    show(cone.child(1), ConeUp[game.ColorVal]);
  }
  // 2. The plain and unicorn cones are the ones chosen.
  if (theme == Theme::Plain || theme == Theme::Unicorn) {
    show(cone, ConeSps[game.ConeVal]);
    show(cone.child(0), ConefrontSps[game.ConeVal]);
    show(cone.child(1), ConeUp[game.ColorVal]);
  }
  // 3. The scoop theme's three scoops, all of the chosen colour.
  if (theme == Theme::Scoop) {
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
