#include "game/shell/ConsentScript.h"

#include "engine/input/Input.h"
#include "engine/input/PressButton.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/ads/AdMediation.h"
#include "engine/tween/Tweens.h"
#include "game/ads/TezloAds.h"
#include "game/shell/Settings.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

// Seconds between the accept tap and the popup going.
constexpr float kAcceptDelaySec = 0.2f;
// Seconds the exit popup takes to grow in and to shrink away.
constexpr float kExitGrowSec = 1.0f;
constexpr float kExitShrinkSec = 0.5f;

}  // namespace

void ConsentScript::on_create() {
  if (!consent_stored()) return;
  ConsentPopup->set_active(false);
  set_buttons_enabled(true);
}

void ConsentScript::on_step(float /*dt_sec*/) {
  // One press opens the popup once, in the frame after it; a key still held from the scene
  // before does not.
  if (!runtime().input().back_key_pressed_this_frame()) return;
  // 1. With consent stored the consent popup has no business under the exit popup.
  if (consent_stored()) ConsentPopup->set_active(false);
  // 2. The exit popup grows into view.
  scale_exit_popup({1.0f, 1.0f, 0.0f}, kExitGrowSec);
  // 3. Nothing behind it can be pressed.
  set_buttons_enabled(false);
}

engine::Sequence ConsentScript::Accept() {
  // 1. The tick clicks; remember the answer.
  tezlo_namespace::tezlo::click();
  runtime().prefs().set_int(kConsentKey, 1);
  // 2. Let the tap show.
  co_await engine::wait(kAcceptDelaySec);
  // 3. The popup goes and the title works.
  ConsentPopup->set_active(false);
  set_buttons_enabled(true);
  // 4. Tell the ad layer, which may start its networks now.
  engine::ads::AdMediation::instance().record_consent(true);
  TezloAds::XStart();
}

void ConsentScript::Prvivacy() {
  tezlo_namespace::tezlo::click();
  open_privacy_policy();
}

void ConsentScript::ExitBtns(int Select) {
  tezlo_namespace::tezlo::click();
  if (Select == 1) {
    runtime().quit();
  } else if (Select == 2) {
    scale_exit_popup({0.0f, 0.0f, 0.0f}, kExitShrinkSec);
    set_buttons_enabled(true);
  }
}

void ConsentScript::scale_exit_popup(engine::Vec3 to, float duration_sec) {
  // Only the newest scaling of the popup may run: a grow left over from the back key would
  // otherwise outlast the shrink of "stay" and bring the popup back over a working title.
  exit_popup_tween_.kill();
  exit_popup_tween_ =
      engine::tween::scale(*ExitPopup, to, duration_sec).ease(engine::Ease::InOutBack);
}

bool ConsentScript::consent_stored() const {
  return runtime().prefs().get_int(kConsentKey) == 1;
}

void ConsentScript::set_buttons_enabled(bool enabled) {
  PrivacyBtn->require<engine::PressButton>().set_enabled(enabled);
  PlayBtn->require<engine::PressButton>().set_enabled(enabled);
}

void ConsentScript::describe(engine::TypeBuilder<ConsentScript>& t) {
  t.field("PlayBtn", &ConsentScript::PlayBtn);
  t.field("PrivacyBtn", &ConsentScript::PrivacyBtn);
  t.field("ExitPopup", &ConsentScript::ExitPopup);
  t.field("ConsentPopup", &ConsentScript::ConsentPopup);
  t.op("Accept", &ConsentScript::Accept);
  t.op("Prvivacy", &ConsentScript::Prvivacy);
  t.op("ExitBtns", &ConsentScript::ExitBtns);
}

}  // namespace game
