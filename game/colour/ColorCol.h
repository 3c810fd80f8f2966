// The pour trigger: on the bowl of the colour scene (ColorMixing), where the colour bottle
// "ColorBot" dragged onto it tips over and pours the chosen colour into the batter; and on the
// colour bottle of the scoop route's freezer scene (ScopeScenefill), which pours when it touches
// the big bowl, and of the unicorn mould scene (UnicornMoldFill), which pours when it touches the
// mould. Each entry of another collider starts its own pour sequence, chosen by the
// entering object's exact name, tested in this order:
//
//   "ColorBot"    the colour bottle enters the bowl (below)
//   "BowlLarge"   this bottle touches the big bowl (below)
//   "mold"        ColorCol is on the colour bottle "Color1" of the unicorn mould scene and the
//                 mould has touched it (below)
//
// "ColorBot": the bottle is taken from the finger for good (no drag, no collider), hops over the
// bowl and tips (1 s); 0.5 s in, its child ColorVal pours (particles and sound) while the drop of
// the scene's ColorMixing fades in over 3 s; then the pour sound pauses, a happy reaction from
// Sounds plays, the bottle flies off to x = 8, the bowl bounces and the "Blender" hops in to
// (0.27, 0.84). The bottle needs one child per colour, each with a particle emitter and an audio
// source; all of it is scene data and not checked.
//
// "BowlLarge": the scene's ScopeScenefill hint hand goes; the bottle is taken from the finger for
// good, hops over the big bowl and tips (1 s); 0.5 s in, its child 1 (the stream) slides out along
// the bottle for 4 s, AllPart[ColorVal] and the sound on its object play, and "Downcream" fades
// in over 3 s from 1 s on; the bottle sways four times over the bowl (4 s); then the praise and a
// burst, the bottle flies off, the bowl bounces, the camera Cam glides down and closes in, the
// "Freezer" jumps in beside the bowl (1 s later), the camera rises a little and steps back out
// (ending 0.13 closer than it began), the hint hand comes back and, 0.5 s later, the bowl's press
// button comes on (it starts ScopeScenefill.Bowljump).
//
// "mold": the bottle is taken from the finger for good and hops over the mould to (-0.82, 2.96),
// tipping to 80 degrees (1 s); 0.5 s in, its child 1 (the stream) slides out along the bottle
// over 4 s, AllPart[ColorVal] and its sound play and "Downcream" fades in (1 s, after 2 s); 3 s
// later praise and sparkles, the bottle flies off to x = 8, the mould comes forward to
// (0, -0.2) at full size and then steps aside to (1.79, -1.24) at 0.72 while "freezer" drops
// in to y = 1.62 (out-bounce, after 2 s); 2 s later the scene's UnicornMoldFill.Hand shows and
// the mould's press button works.
#pragma once

#include "engine/core/List.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

namespace game {

class ColorCol : public engine::Component {
 public:
  ENGINE_COMPONENT(ColorCol)

  // For the large bowl's pour.
  engine::Ref<engine::Camera> Cam;
  // For the large bowl's and the mould's pours: the stream of each colour; each emitter's object
  // also carries the stream's sound.
  engine::List<engine::Ref<engine::ParticleEmitter>> AllPart;
  // Children 0 to 5 each carry a happy reaction sound; one plays at random after a pour. The
  // colour scene's end of mixing plays from the same set.
  engine::Ref<engine::Object> Sounds;

  void on_trigger_enter(engine::Object& other) override;

  static void describe(engine::TypeBuilder<ColorCol>& t);

 private:
  // The pour for the object that entered (table above).
  engine::Sequence Pour(engine::Ref<engine::Object> other);
};

}  // namespace game
