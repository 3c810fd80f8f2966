// The mermaid route's cone baking, "1.ConeMaking". The child picks a cone mould from the panel
// "Panel1" (SelectMould: the mould is kept in GameManager.Mermaidval, the panel goes, the closed
// cone machine hops onto the counter and a hand points at it); tapping the closed machine opens
// it with both halves dressed for that mould and slides the bowl of batter in (MachineMethod);
// the bowl is dragged onto the open machine twice and pours into each half (BowlCol1); tapping
// the open machine closes it, it shakes and smokes for 4 s and opens on the baked cones
// (MachineMethod1); Next slides in and leads to the scene after this one in the build order.
//
// Machines[0] is the closed machine and Machines[1] the open one; both are named "Machine" so a
// replay taps whichever shows. Each machine's press button works only at its own step: the
// closed one's once a mould is chosen (until it is tapped), the open one's once the second pour
// is in (until it is tapped), so no touch in the middle of a step's motion starts another.
// The mould buttons work once the panel has scrolled in.
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/core/List.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace game {

class ConeMaking : public engine::Component {
 public:
  ENGINE_COMPONENT(ConeMaking)

  // [0] the closed machine, [1] the open one (its children 0 and 1 are the halves).
  engine::List<engine::Ref<engine::Object>> Machines;
  // The bowl of batter; slides in when the machine opens.
  engine::Ref<engine::Object> Bowl;
  // Per mould: the batter in the right and the left half (child 0 of each half).
  engine::List<engine::SpriteRef> RightSp;
  engine::List<engine::SpriteRef> LeftSp;
  // Per mould: the right and the left half themselves.
  engine::List<engine::SpriteRef> RighMold;
  engine::List<engine::SpriteRef> LeftMold;
  // Changed by the mould choice: [0] goes, [2] shows, [1] hops into place.
  engine::List<engine::Ref<engine::Object>> GameStart;
  // The open machine's halves: [0] right, [1] left; the right one's child 1 is the bake layer.
  engine::List<engine::Ref<engine::Object>> MachinesIn;
  // Kept for the scene; the steps here do not read it.
  int A = 0;
  // Per mould: the bake layer's look.
  engine::List<engine::SpriteRef> BakeLayer;
  engine::Ref<engine::Object> NextBtn;
  // Per mould: the baked cones, shown when the machine opens again.
  engine::List<engine::Ref<engine::Object>> ConesAll;
  // The hint hands: [0] at the closed machine, [1] at the open one.
  engine::List<engine::Ref<engine::Object>> Hands;
  // The mould buttons, enabled when the panel is in.
  engine::List<engine::Ref<engine::Button>> Allbtn;
  // Shown when baking starts.
  engine::Ref<engine::Object> Smoke;

  // "Panel1" scrolls in from 1 to 0 over 2 s, then the mould buttons work.
  void on_create() override;
  // A mould button: mould Select is the one baked.
  void SelectMould(int Select);
  // The closed machine tapped: it opens, dressed for the mould, and the bowl comes.
  engine::Sequence MachineMethod();
  // The open machine tapped (both halves full): it closes, bakes for 4 s and opens on the cones.
  engine::Sequence MachineMethod1();
  void Next();
  // The panel scroll-in (game/common/AutoScroll.h), ending with Allbtn enabled.
  engine::Sequence AutoScroll(engine::Ref<engine::ScrollView> scroll, float start, float end,
                              float duration);

  static void describe(engine::TypeBuilder<ConeMaking>& t);
};

}  // namespace game
