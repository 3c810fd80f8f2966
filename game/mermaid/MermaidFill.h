// The mermaid route's scoop scene, "2.MermaidFill". The cone baked in the mould the child chose
// stands on the counter (Cones / ConesFront by GameManager.Mermaidval) while the flavours glide
// in on the panel "Panel1" (its buttons work once it is in). Choosing a flavour (AllIce) keeps it
// in GameManager.ColorVal, swaps the flavour panel for the picture of that flavour, gives the
// scoop template that flavour's look and shows the hand; the child then swipes a scoop out of the
// picture onto the cone (Drag_Item1 on the picture), which brings Next. Next goes through the
// loading screen to the toppings.
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/core/List.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace game {

class MermaidFill : public engine::Component {
 public:
  ENGINE_COMPONENT(MermaidFill)

  // [0] the chosen flavour's picture panel, shown on a choice; [1] the flavour panel, hidden.
  engine::List<engine::Ref<engine::Object>> Panels;
  // Per flavour: its picture in Img.
  engine::List<engine::SpriteRef> AllIceCreams;
  // The picture the scoops are swiped from (a UI image).
  engine::Ref<engine::Object> Img;
  // Per flavour: the look of one scoop.
  engine::List<engine::SpriteRef> AllIceCreamsScopes;
  // The scoop template the picture copies for each scoop.
  engine::Ref<engine::Object> Prefab;
  // Per mould: the cone and its front part.
  engine::List<engine::SpriteRef> Cones;
  engine::List<engine::SpriteRef> ConesFront;
  // The cone; its child 0 is the front part.
  engine::Ref<engine::Object> ConeMain;
  // The hint hand: shown once a flavour is chosen, hidden when the scoop is on the cone.
  engine::Ref<engine::Object> Hand;
  // The flavour buttons, enabled when the panel is in.
  engine::List<engine::Ref<engine::Button>> Allbtn;

  // The baked cone, and the flavour panel's scroll-in (1 to 0 over 2 s).
  void on_create() override;
  // A flavour button: flavour Select is the one scooped (it replaces any earlier colour).
  void AllIce(int Select);
  // Through the loading screen to "Topping".
  void Next();
  // The panel scroll-in (game/common/AutoScroll.h), ending with Allbtn enabled.
  engine::Sequence AutoScroll(engine::Ref<engine::ScrollView> scroll, float start, float end,
                              float duration);

  static void describe(engine::TypeBuilder<MermaidFill>& t);
};

}  // namespace game
