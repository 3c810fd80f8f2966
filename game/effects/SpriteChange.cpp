/*
 * Copies one entry of Sp into the object's sprite mask at creation; later changes to ColorVal
 * leave the mask alone.
 */
#include "game/effects/SpriteChange.h"

#include "engine/render/SpriteMask.h"
#include "engine/scene/Object.h"
#include "game/state/GameManager.h"

namespace game {

void SpriteChange::on_create() {
  object().require<engine::SpriteMask>().sprite = Sp[GameManager::Instance().ColorVal];
}

void SpriteChange::describe(engine::TypeBuilder<SpriteChange>& t) {
  t.field("Sp", &SpriteChange::Sp);
}

}  // namespace game
