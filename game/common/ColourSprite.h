// Dresses a sprite in the player's colour: at creation the object's sprite becomes
// sprites[GameManager.ColorVal]. For pictures that show the chosen colour and that no stage
// controller sets, such as the soft serve filling the machine's cup. The picture is the object's
// SpriteRenderer or, on a user-interface element, its Image. A colour outside the list is an
// engine error (the picture keeps its scene look).
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace game {

class ColourSprite : public engine::Component {
 public:
  ENGINE_COMPONENT(ColourSprite)

  // One per colour index.
  engine::List<engine::SpriteRef> sprites;

  void on_create() override;

  static void describe(engine::TypeBuilder<ColourSprite>& t);
};

}  // namespace game
