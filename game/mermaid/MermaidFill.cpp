#include "game/mermaid/MermaidFill.h"

#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "game/common/AutoScroll.h"
#include "game/shell/LoadingScene.h"
#include "game/state/GameManager.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

// The flavour panel's scroll-in: normalised positions and seconds.
constexpr float kPanelStart = 1.0f;
constexpr float kPanelEnd = 0.0f;
constexpr float kPanelSec = 2.0f;
// The loading screen's destination for the topping scene.
constexpr int kToppingDestination = 3;

engine::SpriteRenderer& sprite_of(engine::Object& object) {
  return object.require<engine::SpriteRenderer>();
}

}  // namespace

void MermaidFill::on_create() {
  const int mould = GameManager::Instance().Mermaidval;
  // The cone of the mould baked, with its front.
  sprite_of(*ConeMain).sprite = Cones[mould];
  sprite_of(ConeMain->child(0)).sprite = ConesFront[mould];
  start(AutoScroll(runtime().require("Panel1").require<engine::ScrollView>(), kPanelStart,
                   kPanelEnd, kPanelSec),
        "AutoScroll");
}

void MermaidFill::AllIce(int Select) {
  tezlo_namespace::tezlo::click();
  // A flavour the scene has no pictures for stops here, before anything changes.
  const engine::SpriteRef picture = AllIceCreams[Select];
  const engine::SpriteRef scoop = AllIceCreamsScopes[Select];
  sprite_of(*Hand).set_enabled(true);
  GameManager::Instance().ColorVal = Select;
  // The flavour's picture takes the flavour panel's place: no second choice.
  Panels[0]->set_active(true);
  Panels[1]->set_active(false);
  Img->require<engine::Image>().sprite = picture;
  sprite_of(*Prefab).sprite = scoop;
}

void MermaidFill::Next() {
  LoadingScene::SceneNumber = kToppingDestination;
  runtime().load_scene("LoadingScene");
}

engine::Sequence MermaidFill::AutoScroll(engine::Ref<engine::ScrollView> scroll, float start,
                                         float end, float duration) {
  return scroll_panel_in(std::move(scroll), start, end, duration, Allbtn);
}

void MermaidFill::describe(engine::TypeBuilder<MermaidFill>& t) {
  t.field("Panels", &MermaidFill::Panels);
  t.field("AllIceCreams", &MermaidFill::AllIceCreams);
  t.field("Img", &MermaidFill::Img);
  t.field("AllIceCreamsScopes", &MermaidFill::AllIceCreamsScopes);
  t.field("Prefab", &MermaidFill::Prefab);
  t.field("Cones", &MermaidFill::Cones);
  t.field("ConesFront", &MermaidFill::ConesFront);
  t.field("ConeMain", &MermaidFill::ConeMain);
  t.field("Hand", &MermaidFill::Hand);
  t.field("Allbtn", &MermaidFill::Allbtn);
  t.op("AllIce", &MermaidFill::AllIce);
  t.op("Next", &MermaidFill::Next);
}

}  // namespace game
