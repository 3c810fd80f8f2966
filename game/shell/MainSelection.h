// The theme selection, scene "1.Selection" (build index 1). Lowers the music, clears the last
// play-through's theme and modes, asks for the bottom banner, scrolls the theme panel "Panel (1)"
// in and only then lets the theme buttons work. Theme button i calls Selection(i):
//
//   Select  theme            flag set        SceneNumber  first scene, via "LoadingScene"
//   0       plain ice cream  NormalIcebool   0            "0.Mixing"
//   1       scoop ice cream  Scopebool       0            "0.Mixing"
//   2       unicorn          Unicornbool     2            "0.UnicornMix"
//   3       mermaid          mermaidbool     1            "0.Mixing1"
//
// The colour, cone and mould choices (ColorVal, ConeVal, Mermaidval, EggMermaid) are kept: each
// route writes them again before it reads them.
#pragma once

#include "engine/core/List.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace game {

class MainSelection : public engine::Component {
 public:
  ENGINE_COMPONENT(MainSelection)

  // The theme buttons: disabled in the scene, enabled when the panel has scrolled in.
  engine::List<engine::Ref<engine::Button>> Allbtn;

  // Music down, the record cleared, the banner asked for, the panel scrolling in.
  void on_create() override;
  // A theme button (table above); any other value only clicks.
  void Selection(int Select);
  // The panel scroll-in (game/common/AutoScroll.h): waits 0.5 s, glides both normalised
  // positions of the scroll view linearly from start to end over duration seconds (one step a
  // frame, landing exactly on end), then enables Allbtn.
  engine::Sequence AutoScroll(engine::Ref<engine::ScrollView> scroll, float start, float end,
                              float duration);

  static void describe(engine::TypeBuilder<MainSelection>& t);
};

}  // namespace game
