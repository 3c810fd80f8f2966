/*
 * Picks an index by theme and sets the object's mask from Sp once, at creation.
 */
#include "game/effects/SpriteChange1.h"

#include "engine/render/SpriteMask.h"
#include "engine/scene/Object.h"
#include "game/state/GameManager.h"

namespace game {

void SpriteChange1::on_create() {
  const GameManager& game = GameManager::Instance();
  // With no theme set the comparison is false, so ConeVal is used.
  const int shape = game.theme() == Theme::Mermaid ? game.Mermaidval : game.ConeVal;
  object().require<engine::SpriteMask>().sprite = Sp[shape];
}

void SpriteChange1::describe(engine::TypeBuilder<SpriteChange1>& t) {
  t.field("Sp", &SpriteChange1::Sp);
}

}  // namespace game
