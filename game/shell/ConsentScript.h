// The title's consent and exit popups. On the first run the consent popup is up and Play and
// Privacy stay disabled until the player accepts; the acceptance is stored ("Con" = 1) and
// passed on to the ad-mediation layer, which only then starts its networks. The back key on the
// title grows the exit popup, whose buttons quit (ExitBtns 1) or stay (ExitBtns 2).
//
// Stored preference "Con": absent or 0, consent not given yet; 1, given.
#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/TweenHandle.h"

namespace game {

class ConsentScript : public engine::Component {
 public:
  ENGINE_COMPONENT(ConsentScript)

  // Stored preference key of the consent.
  static constexpr const char* kConsentKey = "Con";

  // The Play button, with a PressButton disabled in the scene.
  engine::Ref<engine::Object> PlayBtn;
  // The privacy button, with a PressButton disabled in the scene.
  engine::Ref<engine::Object> PrivacyBtn;
  // Hidden at scale 0 in the scene; scaled to (1, 1) to show it.
  engine::Ref<engine::Object> ExitPopup;
  // Active in the scene; its accept button starts Accept.
  engine::Ref<engine::Object> ConsentPopup;

  // With consent stored: no popup, Play and Privacy work.
  void on_create() override;
  // At each press of the back key: the exit popup grows in over Play and Privacy.
  void on_step(float dt_sec) override;
  // The accept button: stores the consent, then 0.2 s later lets the title work and starts the
  // adverts.
  engine::Sequence Accept();
  // The privacy button, as MainMenu's.
  void Prvivacy();
  // The exit popup's buttons: 1 quits, 2 shrinks the popup away; anything else does nothing.
  void ExitBtns(int Select);

  static void describe(engine::TypeBuilder<ConsentScript>& t);

 private:
  bool consent_stored() const;
  void set_buttons_enabled(bool enabled);
  // Scales the exit popup, in-out-back, in place of any scaling of it still running.
  void scale_exit_popup(engine::Vec3 to, float duration_sec);

  engine::TweenHandle exit_popup_tween_;
};

}  // namespace game
