// The cone choice, "2.ConeSelection", on the plain and unicorn routes. The child taps a cone in
// the panel of the theme (plain waffle cones, or the unicorn cones for the unicorn theme); the
// choice is kept in GameManager.ConeVal, the panel goes, the cone takes that look and hops onto
// the stand, the camera glides down and closes in, and the next button slides in.
//
// At creation the theme's dressing shows (Unicorn, per theme), and the unicorn theme its panel
// (Panl1 for Panl); then the active panel named "Panel1" (the theme's) scrolls in from 1 to 0
// over 2 s. This scroll-in enables no buttons: the cone buttons work as the scene sets them, also
// while the panel glides.
//
// Next: the unicorn route goes through the loading screen to "Topping" (destination 3), every
// other theme to the scene after this one in the build order.
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/core/List.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace game {

class ConeSelection : public engine::Component {
 public:
  ENGINE_COMPONENT(ConeSelection)

  // The chosen cone (a sprite), waiting below the stand.
  engine::Ref<engine::Object> Cone;
  // The plain cones' looks, per cone.
  engine::List<engine::SpriteRef> ConeSp;
  // The plain cone panel, and the unicorn one.
  engine::Ref<engine::Object> Panl;
  engine::Ref<engine::Object> Panl1;
  engine::Ref<engine::Camera> Cam;
  // The dressings: 0 plain, 1 unicorn.
  engine::List<engine::Ref<engine::Object>> Unicorn;
  // Slides in once the camera has closed in.
  engine::Ref<engine::Object> NextBtn;
  // The scene's cone buttons; the scroll-in leaves them as they are.
  engine::List<engine::Ref<engine::Button>> Allbtn;
  // The unicorn cones' looks, per cone.
  engine::List<engine::SpriteRef> UnicornConeSp;

  // The theme's dressing and panel, and the panel's scroll-in.
  void on_create() override;
  // A plain cone button, and a unicorn cone button. A cone without a look is an engine error
  // that changes nothing: the panel stays for another try.
  void CoinSelection(int Select);
  void UnicorSelection(int Select);
  // The camera glides down to y = -0.7 (1 s, from 0.5 s on) and closes in by 5 x 0.065 within
  // 0.25 s; then the next button slides in to x = 1.88.
  engine::Sequence CamPst();
  // Leaves the scene (above).
  void Next();
  // The panel scroll-in (game/common/AutoScroll.h), in its variant that enables no buttons.
  engine::Sequence AutoScroll(engine::Ref<engine::ScrollView> scroll, float start, float end,
                              float duration);

  static void describe(engine::TypeBuilder<ConeSelection>& t);

 private:
  // Both selections: the panel goes, the cone takes its look and hops up, the camera follows.
  void choose(int Select, const engine::List<engine::SpriteRef>& looks, engine::Object& panel);
};

}  // namespace game
