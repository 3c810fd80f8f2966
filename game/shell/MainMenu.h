// The title scene "0.Main" (build index 0): starts the music at full volume, makes the title's
// items jump into place one after another, opens the privacy-policy page and goes on to the theme
// selection when Play is pressed. The consent and exit popups are ConsentScript's.
//
// The scene needs the kept music object "BGS" with an AudioSource (created by the title itself
// with Dont, before this component runs), and ItemsAni and PST at least as long as Items.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/List.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/sequence/Sequence.h"

namespace game {

class MainMenu : public engine::Component {
 public:
  ENGINE_COMPONENT(MainMenu)

  // The title's items, in the order they jump in.
  engine::List<engine::Ref<engine::Object>> Items;
  // ItemsAni[i] animates Items[i]; disabled in the scene, enabled as the item jumps.
  engine::List<engine::Ref<engine::Animator>> ItemsAni;
  // PST[i] is the world point (z = 0) Items[i] lands on.
  engine::List<engine::Vec2> PST;

  // Music up, the ad layer made, the jump-in started.
  void on_create() override;
  // The Play button: the next scene in the build order (the theme selection).
  void Play();
  // The privacy button: the privacy-policy page in the browser.
  void Prvivacy();
  // Item i starts its 2 s jump 0.5 x (i + 1) s after the scene opens; the jumps overlap.
  engine::Sequence JumpItems();

  static void describe(engine::TypeBuilder<MainMenu>& t);
};

}  // namespace game
