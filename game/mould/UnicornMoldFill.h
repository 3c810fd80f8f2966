// The unicorn route's mould scene, "2.UnicornMold": the colour bottle "Color1" dragged onto the
// mould "mold" pours into it (ColorCol's mould pour), which then steps aside while the freezer
// "freezer" drops in; a tap on the mould hops it into the freezer (Bowljump); a tap on the
// freezer shakes it and freezes the mould (FreezerBtn), which comes out upside down; a tap on
// the mould turns out the unicorn ice cream in the chosen colour (BowlBtn) and Next comes.
//
//   creation    Movingbj[0] hops to PSTS[0], Movingbj[1] a second later to PSTS[1] (1 s each,
//               out-back); DownCream and "Color1" take the chosen colour
//   Bowljump    1. hand off, door open, the mould's button off, the mould hops to (-1.08, 0.87)
//                  shrinking to 0.33 (into the freezer); wait 1.5 s
//               2. the mould goes with the freezer, the door shuts, the freezer slides to x = 0
//                  a second later; wait 2 s
//               3. Hand1 on, the freezer's button on
//   FreezerBtn  1. snow and the bar, Hand1 off, the freezing sound, the freezer's button off, the
//                  freezer shakes for 4 s; wait 3 s
//               2. the mould is the scene's again, the done sound, the frozen look, the frosty
//                  door; wait 1 s
//               3. bar off, door open, the freezer leaves to x = -10 a second later, the mould
//                  hops out to (0, -0.2) growing back and turning upside down; praise; wait 1 s
//               4. Hand on, the mould's button now turns it out (BowlBtn) and works again
//   BowlBtn     1. hand off, the mould's button off; wait 0.3 s
//               2. the mould and its contents (child 0) hide, the shape (child 1) shows in the
//                  chosen colour; particles, praise; "Next" slides to x = 1.86
//   Next        loads "2.ConeSelection"
// Every press starts with its own button switched off, so a second tap during a step does
// nothing; the mould's button does nothing between Bowljump and the end of FreezerBtn.
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/List.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

namespace game {

class UnicornMoldFill : public engine::Component {
 public:
  ENGINE_COMPONENT(UnicornMoldFill)

  // The look of DownCream for each colour.
  engine::List<engine::SpriteRef> Layers;
  // The poured colour in the mould ("Downcream").
  engine::Ref<engine::Object> DownCream;
  // The look of the bottle "Color1" for each colour.
  engine::List<engine::SpriteRef> AllColors;
  // Kept for the scene data; not read.
  engine::List<engine::SpriteRef> Mixtures;
  // The mould's contents, which take the frozen look.
  engine::Ref<engine::Object> MixtureObj;
  // The mould: a sprite, a press button, child 0 its contents, child 1 the turned-out shape.
  engine::Ref<engine::Object> BowlLarge;
  // The freezer's door (slides along its local x), and its look after freezing.
  engine::Ref<engine::Object> FreezerDoor;
  engine::SpriteRef DoorSp;
  // The freezer, with a press button.
  engine::Ref<engine::Object> Freezer;
  // The frozen look of MixtureObj for each colour.
  engine::List<engine::SpriteRef> Afterfreeze;
  // [0] as the freezing starts, [1] as it ends.
  engine::List<engine::Ref<engine::AudioSource>> Ovensounds;
  // Shown only while the freezer runs.
  engine::Ref<engine::Object> Bar;
  // The turned-out unicorn for each colour.
  engine::List<engine::SpriteRef> Unicornshape;
  // Hint hands: at the mould, and at the freezer (sprite renderers switched on and off).
  engine::Ref<engine::Object> Hand;
  engine::Ref<engine::Object> Hand1;
  // Two objects that hop into place when the scene starts, and their world points.
  engine::List<engine::Ref<engine::Object>> Movingbj;
  engine::List<engine::Vec2> PSTS;
  // Switched on when freezing starts, and left on.
  engine::Ref<engine::Object> Snow;

  void on_create() override;
  engine::Sequence Bowljump();
  engine::Sequence FreezerBtn();
  engine::Sequence BowlBtn();
  void Next();

  static void describe(engine::TypeBuilder<UnicornMoldFill>& t);
};

}  // namespace game
