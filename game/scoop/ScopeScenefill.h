// The scoop route's big bowl and freezer ("0.ScopeFill"). The bowl and the colour bottle of the
// child's colour hop in; the child drags the bottle onto the bowl "BowlLarge" and it pours
// (ColorCol), the camera closes in and the freezer "Freezer" jumps in beside the bowl; a tap on
// the bowl hops it into the freezer (Bowljump), a tap on the freezer freezes it (FreezerBtn): it
// shakes in the snow, the bowl comes out frozen and Next slides in; Next opens the next scene in
// the build order (the scoops).
//
//   at creation  Movingbj[0] jumps to PSTS[0] (1 s), Movingbj[1] to PSTS[1] 1 s later; the
//                bowl's contents take Mixtures[ColorVal]; Colors[ColorVal], the bottle of the
//                child's colour, comes on (the others keep their scene state)
//   Bowljump     the hint hand goes, the door opens, the bowl hops in and shrinks (1.5 s); the
//                door closes (1 s); the freezer hint comes and the freezer takes presses
//   FreezerBtn   snow, the freezer's sound, the bowl goes into the freezer and it shakes (3 s);
//                the bowl comes back to this object, the done sound, the frozen looks (1 s); the
//                door opens, the bowl jumps out and grows back, Next slides in with a burst
// The bowl's press button starts Bowljump and the freezer's FreezerBtn; both start disabled in
// the scene (the pour switches the bowl's on). Per-colour lists need one entry per colour.
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/core/List.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class AudioSource;
}

namespace game {

class ScopeScenefill : public engine::Component {
 public:
  ENGINE_COMPONENT(ScopeScenefill)

  // The colour bottles, per colour; each carries ColorCol.
  engine::List<engine::Ref<engine::Object>> Colors;
  // The bowl's contents at creation, per colour.
  engine::List<engine::SpriteRef> Mixtures;
  // The bowl's contents (a sprite); takes the frozen look.
  engine::Ref<engine::Object> MixtureObj;
  // The big bowl, with a press button.
  engine::Ref<engine::Object> BowlLarge;
  engine::Ref<engine::Object> FreezerDoor;
  // The door's frosted look after freezing.
  engine::SpriteRef DoorSp;
  // The freezer, with a press button.
  engine::Ref<engine::Object> Freezer;
  // The frozen contents, per colour.
  engine::List<engine::SpriteRef> Afterfreeze;
  // Slid in at the end.
  engine::Ref<engine::Object> NextBtn;
  // Hint hands: at the bowl, at the freezer.
  engine::Ref<engine::Object> Hand;
  engine::Ref<engine::Object> Hand1;
  // [0] when the freezing starts, [2] when it ends.
  engine::List<engine::Ref<engine::AudioSource>> Ovensounds;
  // Objects that jump into place at creation, and where to.
  engine::List<engine::Ref<engine::Object>> Movingbj;
  engine::List<engine::Vec2> PSTS;
  // The freezer's snow, shown when the freezing starts.
  engine::Ref<engine::Object> Snow;

  void on_create() override;
  // The bowl goes into the freezer (table above).
  engine::Sequence Bowljump();
  // The freezing (table above).
  engine::Sequence FreezerBtn();
  // The next scene in the build order.
  void Next();

  static void describe(engine::TypeBuilder<ScopeScenefill>& t);
};

}  // namespace game
