// Shapes a sprite mask like the child's cone, once, when its object is created: the mask on its
// object takes Sp[i], i being the baked mould (GameManager.Mermaidval) for the mermaid theme and
// the chosen cone (GameManager.ConeVal) for every other. An index without an entry is an engine
// error; the mask keeps its scene shape.
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace game {

class SpriteChange1 : public engine::Component {
 public:
  ENGINE_COMPONENT(SpriteChange1)

  // Mask shapes, per mould (mermaid) or cone.
  engine::List<engine::SpriteRef> Sp;

  void on_create() override;

  static void describe(engine::TypeBuilder<SpriteChange1>& t);
};

}  // namespace game
