// Shapes a sprite mask like the chosen colour's picture, once, when its object is created: the
// mask on its object takes Sp[GameManager.ColorVal] (a shine that must follow the swirl's outline,
// say). A colour without an entry is an engine error; the mask keeps its scene shape.
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace game {

class SpriteChange : public engine::Component {
 public:
  ENGINE_COMPONENT(SpriteChange)

  // Mask shapes, per colour.
  engine::List<engine::SpriteRef> Sp;

  void on_create() override;

  static void describe(engine::TypeBuilder<SpriteChange>& t);
};

}  // namespace game
