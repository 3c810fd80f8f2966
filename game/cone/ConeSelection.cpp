#include "game/cone/ConeSelection.h"

#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/common/AutoScroll.h"
#include "game/common/CameraCloseIn.h"
#include "game/common/ThemeDressing.h"
#include "game/shell/LoadingScene.h"
#include "game/state/GameManager.h"
#include "game/state/ThemeList.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

using engine::Ease;

// Where the chosen cone lands, world units.
constexpr engine::Vec3 kConeOnStand{-0.12f, -0.48f, 0.0f};
// The camera: world y it glides to, and how much each of its five steps closes in.
constexpr CloseIn kCloseIn{.glide_to_y = -0.7f,
                           .glide_sec = 1.0f,
                           .glide_delay_sec = 0.5f,
                           .zoom_steps = 5,
                           .zoom_step = 0.065f,
                           .zoom_step_sec = 0.05f};
// Where the next button comes to, world x.
constexpr float kNextBtnX = 1.88f;
// The cone panel's scroll-in: normalised positions and seconds.
constexpr float kPanelStart = 1.0f;
constexpr float kPanelEnd = 0.0f;
constexpr float kPanelSec = 2.0f;
// The loading screen's destination for the topping scene.
constexpr int kToppingDestination = 3;

}  // namespace

void ConeSelection::on_create() {
  // 1. The theme's dressing, and the unicorn theme's cones.
  show_theme_dressing(Unicorn);
  if (GameManager::Instance().theme() == Theme::Unicorn) {
    Panl->set_active(false);
    Panl1->set_active(true);
  }
  // 2. The panel that is on scrolls in.
  start(AutoScroll(runtime().require("Panel1").require<engine::ScrollView>(), kPanelStart,
                   kPanelEnd, kPanelSec),
        "AutoScroll");
}

void ConeSelection::CoinSelection(int Select) {
  choose(Select, ConeSp, *Panl);
}

void ConeSelection::UnicorSelection(int Select) {
  choose(Select, UnicornConeSp, *Panl1);
}

void ConeSelection::choose(int Select, const engine::List<engine::SpriteRef>& looks,
                           engine::Object& panel) {
  // 1. The click and the burst.
  tezlo_namespace::tezlo::click();
  tezlo_namespace::tezlo::particles_3();
  // A cone the scene has no look for stops here, before the choice is written anywhere.
  const engine::SpriteRef look = looks[Select];
  // 2. The choice.
  GameManager::Instance().ConeVal = Select;
  // 3. No second choice.
  panel.set_active(false);
  // 4. The cone takes its look and 5. hops onto the stand.
  Cone->require<engine::SpriteRenderer>().sprite = look;
  engine::tween::jump(*Cone, kConeOnStand, 1.0f, 1, 1.0f).ease(Ease::Linear);
  // 6. The camera closes in.
  start(CamPst(), "CamPst");
}

engine::Sequence ConeSelection::CamPst() {
  // The close-in, and right after it the next button comes.
  return close_in(Cam, kCloseIn,
                  [this] { engine::tween::move_x(*NextBtn, kNextBtnX, 1.0f).ease(Ease::OutBack); });
}

void ConeSelection::Next() {
  // The unicorn route decorates next; the plain route fills its cone.
  if (GameManager::Instance().theme() == Theme::Unicorn) {
    LoadingScene::SceneNumber = kToppingDestination;
    runtime().load_scene("LoadingScene");
  } else {
    runtime().load_scene(runtime().active_scene_index() + 1);
  }
}

engine::Sequence ConeSelection::AutoScroll(engine::Ref<engine::ScrollView> scroll, float start,
                                           float end, float duration) {
  return scroll_panel_in(std::move(scroll), start, end, duration);
}

void ConeSelection::describe(engine::TypeBuilder<ConeSelection>& t) {
  t.field("Cone", &ConeSelection::Cone);
  t.field("ConeSp", &ConeSelection::ConeSp);
  t.field("Panl", &ConeSelection::Panl);
  t.field("Panl1", &ConeSelection::Panl1);
  t.field("Cam", &ConeSelection::Cam);
  theme_list(t, "Unicorn", &ConeSelection::Unicorn);
  t.field("NextBtn", &ConeSelection::NextBtn);
  t.field("Allbtn", &ConeSelection::Allbtn);
  t.field("UnicornConeSp", &ConeSelection::UnicornConeSp);
  t.op("CoinSelection", &ConeSelection::CoinSelection);
  t.op("UnicorSelection", &ConeSelection::UnicorSelection);
  t.op("CamPst", &ConeSelection::CamPst);
  t.op("Next", &ConeSelection::Next);
}

}  // namespace game
