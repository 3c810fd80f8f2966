// Re-skins a cone and its layers from the earlier choices (GameManager), once, when its object is
// created: for a picture of the child's ice cream in a later scene (a sign, a poster). The object
// has a sprite renderer and children with sprite renderers.
//
//   theme            own sprite               child 0                      child 1, 2, 3
//   mermaid          ConeSps[Mermaidval]      ConefrontSps[Mermaidval]     1: ConeUp[ColorVal]
//   plain, unicorn   ConeSps[ConeVal]         ConefrontSps[ConeVal]        1: ConeUp[ColorVal]
//   scoop            as in the scene          as in the scene              all ConeSps[ColorVal]
//
// (for the scoop theme ConeSps holds scoop looks, per colour). No theme: nothing changes. An index
// without an entry is an engine error: what follows it keeps its scene look.
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace game {

class ChangeSpriter : public engine::Component {
 public:
  ENGINE_COMPONENT(ChangeSpriter)

  // Cone looks per mould or cone; for the scoop theme, scoop looks per colour.
  engine::List<engine::SpriteRef> ConeSps;
  // The cone's front part, indexed like the cone.
  engine::List<engine::SpriteRef> ConefrontSps;
  // The ice cream on top, per colour.
  engine::List<engine::SpriteRef> ConeUp;

  void on_create() override;

  static void describe(engine::TypeBuilder<ChangeSpriter>& t);
};

}  // namespace game
