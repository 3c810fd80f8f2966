// The colour scene of the plain and scoop routes, dressed for the plain, scoop or unicorn theme:
// the child taps a colour, the colour bottle takes that colour's look and hops up, the camera
// glides down and closes in; the bottle dragged into the bowl pours (ColorCol), the blender held
// in the bowl blends the colour in (Drag), and the colour's mixing animation ends in
// StopAni.StopColor, which brings in the next button.
//
// Colour index i is the same everywhere: the button that passes i, Bottles[i], Drops[i],
// AllAni[i], the bottle's child i and, in later scenes, every per-colour list. It is kept in
// GameManager.ColorVal: 0 from the moment the scene starts, so a bottle poured before any choice
// pours colour 0.
//
// At creation: the bowl slides to x = 0, ColorVal = 0, the scene is dressed for the theme and
// "Panel1" scrolls in from 1 to 0 over 2 s, after which Allbtn work (the scene starts them off).
//
// Next, by theme: scoop loads "0.ScopeFill"; plain and unicorn the scene after this one in the
// build order; mermaid (which never comes here) nothing.
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/core/List.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace game {

class ColorMixing : public engine::Component {
 public:
  ENGINE_COMPONENT(ColorMixing)

  // The bottle's look, per colour.
  engine::List<engine::SpriteRef> Bottles;
  // The colour bottle (a sprite), expected to be the draggable "ColorBot".
  engine::Ref<engine::Object> MainObj;
  // The colour buttons' panel; hidden once a colour is chosen.
  engine::Ref<engine::Object> Panls;
  engine::Ref<engine::Camera> Cam;
  // The colour's mixing animation (sprite and animator), per colour.
  engine::List<engine::Ref<engine::Object>> AllAni;
  // The colour drop's look, per colour.
  engine::List<engine::SpriteRef> Drops;
  // The colour drop in the bowl (a sprite), faded in while the bottle pours.
  engine::Ref<engine::Object> Drop;
  // Set by the blender the first time it mixes in this scene.
  bool CheckAni = false;
  // The kitchen's dressings, per theme.
  engine::List<engine::Ref<engine::Object>> Unicorn;
  // The colour buttons: disabled in the scene, enabled when the panel has scrolled in.
  engine::List<engine::Ref<engine::Button>> Allbtn;

  // The bowl comes in, ColorVal is 0, the dressing and the panel scroll-in.
  void on_create() override;
  // A colour button. A colour without an entry in every per-colour list is an engine error that
  // changes nothing: not the colour, not the bottle, not the panel.
  void Bot(int Select);
  // The camera glides down to y = -0.7 (1 s, from 0.5 s on) and closes in by 5 x 0.065 within
  // 0.25 s.
  engine::Sequence CamPst();
  // Leaves the scene (table above).
  void Next();
  // The panel scroll-in (game/common/AutoScroll.h), ending with Allbtn enabled.
  engine::Sequence AutoScroll(engine::Ref<engine::ScrollView> scroll, float start, float end,
                              float duration);

  static void describe(engine::TypeBuilder<ColorMixing>& t);
};

}  // namespace game
