// The unicorn route's colour scene, "1.UnicornColor": the child taps a colour, the bottle takes
// that colour's look and hops up; a tap on the bottle pours it (BotJump): it tips over the bowl,
// the chosen colour streams while the drop spreads on the batter, then the bottle flies off, the
// bowl bounces and the mixer "MixerColorUnicorn" hops in. Holding the mixer over the bowl mixes
// the colour in (Drag); the colour's mixing animation changes the layers (UnicornColorStop) and
// ends in StopAni.StopMixingunicorn1, which brings in the next button.
//
// Colour index i is the same everywhere: the button that passes i, Bottles[i], AllDrops[i],
// AllAni[i] and the bottle's child i (its stream: particle emitter and audio source).
//
//   creation          the bowl hops to (-0.86, 0) (1 s, in-back); "Panel1" scrolls in from 1 to
//                     0 over 2 s, after which Allbtn work (the scene starts them off)
//   BottleMethod(i)   click; bottle look i; the buttons' canvas goes (no second choice);
//                     ColorVal = i; the bottle hops to (2.28, -0.42); drop look i; the mixer
//                     (the scene's first drag component) will mix AllAni[i]; the hint hand
//                     points at the bottle
//   BotJump           1. the hint goes; sparkle, the bottle's button off, hop to (0.92, 1.49)
//   tipping to 103.33
//                        degrees; wait 1 s
//                     2. child ColorVal pours, the drop fades in over 3 s; wait 3 s
//                     3. the stream's sound pauses, the bottle flies to x = 10, the bowl bounces
//                        (0.2, 1 s), the mixer hops to (1.97, -1.35)
//   Next              the scene after this one in the build order
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/core/List.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace game {

class UnicornColor : public engine::Component {
 public:
  ENGINE_COMPONENT(UnicornColor)

  // The bottle's look for each colour.
  engine::List<engine::SpriteRef> Bottles;
  // The bottle: sprite, a press button starting BotJump, one stream child per colour.
  engine::Ref<engine::Object> BottleObj;
  // The colour drop on the batter, faded in while pouring, and its look for each colour.
  engine::Ref<engine::Object> Drop;
  engine::List<engine::SpriteRef> AllDrops;
  engine::Ref<engine::Object> Bowl;
  // The colour buttons; enabled once the panel is in.
  engine::List<engine::Ref<engine::Button>> Allbtn;
  // The colour mixing animation of each colour (active from the start, faded out).
  engine::List<engine::Ref<engine::Object>> AllAni;
  // The mixer, "MixerColorUnicorn"; hops in after the pour.
  engine::Ref<engine::Object> Mixer;
  // The canvas holding the colour buttons.
  engine::Ref<engine::Object> Canvas;
  // Set by the mixer the first time mixing starts in the scene.
  bool CheckAni = false;
  // A hint hand that points at the bottle while it waits to be tapped (optional): shown when a
  // colour is chosen, gone when the bottle is tapped.
  engine::Ref<engine::Object> Hand;

  void on_create() override;
  // A colour button: the colour index it passes.
  void BottleMethod(int Select);
  // The tapped bottle pours.
  engine::Sequence BotJump();
  engine::Sequence AutoScroll(engine::Ref<engine::ScrollView> scroll, float start, float end,
                              float duration);
  void Next();

  static void describe(engine::TypeBuilder<UnicornColor>& t);
};

}  // namespace game
