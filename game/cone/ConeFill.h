// The plain route's filled cone, after the cone choice: the ice cream the child made. At
// creation the scene is dressed from the earlier choices, with cone index c = GameManager.ConeVal
// and colour index k = GameManager.ColorVal:
//
//   Cone            ConeSp[c]        its child 0 (the front)  ConeFrontSp[c]
//                                    its child 1 (the swirl)  Ic2creamSp[k]
//   Cone1           ConeSp[c]        its child 0 (the front)  ConeFrontSp[c]
//   Top             Mixture[k]       (the rest of the mixture in the bowl)
//
// and the theme's dressing shows (Unicorn, per theme; without a theme the dressings stay as the
// scene has them). Next goes through the loading screen to "Topping"
// (destination 3). An index without an entry is an engine error: the pieces after it keep their
// scene looks.
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace game {

class ConeFill : public engine::Component {
 public:
  ENGINE_COMPONENT(ConeFill)

  // Per cone: the cone's look and its front part's.
  engine::List<engine::SpriteRef> ConeSp;
  engine::List<engine::SpriteRef> ConeFrontSp;
  // Per colour: the swirl on the cone and the mixture in the bowl.
  engine::List<engine::SpriteRef> Ic2creamSp;
  engine::List<engine::SpriteRef> Mixture;
  // The filled cone (child 0 the front, child 1 the swirl) and the spare cone (child 0 the front).
  engine::Ref<engine::Object> Cone;
  engine::Ref<engine::Object> Cone1;
  // The parlour's dressings, per theme.
  engine::List<engine::Ref<engine::Object>> Unicorn;
  // The mixture in the bowl (a sprite).
  engine::Ref<engine::Object> Top;

  // The dressing and the looks (table above).
  void on_create() override;
  // Through the loading screen to the toppings.
  void Next();

  static void describe(engine::TypeBuilder<ConeFill>& t);
};

}  // namespace game
