// The scoop route's cup scene ("1.ScopeFill"): the scoops are swiped from the picture of ice
// cream in the child's colour into the cup (Drag_Item on each picture); the third brings Next,
// which goes to the toppings through the loading screen.
//
// At creation the scoop template takes AllScopes[ColorVal] and the picture Img takes
// Bars[ColorVal]. Hand, the hint hand, is the swipe's to hide when the cup is full.
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/core/List.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace game {

class SCopFill : public engine::Component {
 public:
  ENGINE_COMPONENT(SCopFill)

  // The picture's look, per colour.
  engine::List<engine::SpriteRef> Bars;
  // The scoop's look, per colour.
  engine::List<engine::SpriteRef> AllScopes;
  // The scoop template (a sprite) the pictures copy.
  engine::Ref<engine::Object> Prefab;
  // The picture of ice cream the scoops come from.
  engine::Ref<engine::Image> Img;
  // The hint hand (a sprite).
  engine::Ref<engine::Object> Hand;

  void on_create() override;
  // To the toppings, through the loading screen.
  void Next();

  static void describe(engine::TypeBuilder<SCopFill>& t);
};

}  // namespace game
