/*
 * Reads the colour index once, at creation, and hands the matching sprite to one picture
 * component; a later change of ColorVal does not reach the picture.
 */
#include "game/common/ColourSprite.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "game/state/GameManager.h"

namespace game {

void ColourSprite::on_create() {
  const engine::SpriteRef look = sprites[GameManager::Instance().ColorVal];
  // With both components present the SpriteRenderer takes the sprite and the Image stays as it is.
  if (auto* image = object().get<engine::Image>();
      image && !object().get<engine::SpriteRenderer>()) {
    image->sprite = look;
  } else {
    object().require<engine::SpriteRenderer>().sprite = look;
  }
}

void ColourSprite::describe(engine::TypeBuilder<ColourSprite>& t) {
  t.field("sprites", &ColourSprite::sprites);
}

}  // namespace game
