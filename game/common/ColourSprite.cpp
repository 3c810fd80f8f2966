#include "game/common/ColourSprite.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "game/state/GameManager.h"

namespace game {

void ColourSprite::on_create() {
  object().require<engine::SpriteRenderer>().sprite = sprites[GameManager::Instance().ColorVal];
}

void ColourSprite::describe(engine::TypeBuilder<ColourSprite>& t) {
  t.field("sprites", &ColourSprite::sprites);
}

}  // namespace game
