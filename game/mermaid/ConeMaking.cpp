#include "game/mermaid/ConeMaking.h"

#include <utility>

#include "engine/input/PressButton.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/common/AutoScroll.h"
#include "game/state/GameManager.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

using engine::Ease;
using tezlo_namespace::tezlo;

// Where the closed machine lands on the counter, world units.
constexpr engine::Vec3 kMachineOnCounter{-0.32f, -1.69f, 0.0f};
// Where the bowl of batter waits, world x; where Next comes to, world x.
constexpr float kBowlInX = 1.44f;
constexpr float kNextBtnX = 2.56f;
// The bake: a little shake, 20 times 0.2 s, in seconds and degrees.
constexpr float kShakeDeg = 3.0f;
constexpr float kShakeSec = 0.2f;
constexpr int kShakes = 20;
constexpr float kBakeSec = 4.0f;
// The hand's tap and the machine's lid, seconds.
constexpr float kLidSec = 0.3f;
// The mould panel's scroll-in: normalised positions and seconds.
constexpr float kPanelStart = 1.0f;
constexpr float kPanelEnd = 0.0f;
constexpr float kPanelSec = 2.0f;

engine::SpriteRenderer& sprite_of(engine::Object& object) {
  return object.require<engine::SpriteRenderer>();
}
engine::PressButton& button_of(engine::Ref<engine::Object>& object) {
  return object->require<engine::PressButton>();
}

}  // namespace

void ConeMaking::on_create() {
  start(AutoScroll(runtime().require("Panel1").require<engine::ScrollView>(), kPanelStart,
                   kPanelEnd, kPanelSec),
        "AutoScroll");
}

void ConeMaking::SelectMould(int Select) {
  // 1. The click.
  tezlo::click();
  // A mould the scene has no pictures for stops here, before anything changes.
  (void)RighMold[Select];
  // 2. The choice.
  GameManager::Instance().Mermaidval = Select;
  // 3. The panel goes (so no second mould can be picked) and the hand shows.
  GameStart[0]->destroy();
  GameStart[2]->set_active(true);
  // 4. The closed machine hops onto the counter, ready to be tapped.
  engine::tween::jump(*GameStart[1], kMachineOnCounter, 1.0f, 1, 1.0f).ease(Ease::InBack);
  button_of(Machines[0]).set_enabled(true);
}

engine::Sequence ConeMaking::MachineMethod() {
  const int m = GameManager::Instance().Mermaidval;
  // 1. The hand has done its job; one tap only.
  tezlo::hit(*Hands[0]);
  sprite_of(*Hands[0]).set_enabled(false);
  button_of(Machines[0]).set_enabled(false);
  co_await engine::wait(kLidSec);
  // 2. Open, with both halves, their batter and the bake layer of the chosen mould; the bowl
  //    of batter comes.
  Machines[0]->set_active(false);
  Machines[1]->set_active(true);
  sprite_of(*MachinesIn[0]).sprite = RighMold[m];
  sprite_of(*MachinesIn[1]).sprite = LeftMold[m];
  sprite_of(MachinesIn[0]->child(0)).sprite = RightSp[m];
  sprite_of(MachinesIn[1]->child(0)).sprite = LeftSp[m];
  sprite_of(MachinesIn[0]->child(1)).sprite = BakeLayer[m];
  engine::tween::move_x(*Bowl, kBowlInX, 1.0f).ease(Ease::OutBack);
}

engine::Sequence ConeMaking::MachineMethod1() {
  const int m = GameManager::Instance().Mermaidval;
  // 1. The hand has done its job; one tap only.
  sprite_of(*Hands[1]).set_enabled(false);
  tezlo::hit(*Hands[1]);
  button_of(Machines[1]).set_enabled(false);
  co_await engine::wait(kLidSec);
  // 2. Closed and baking: smoke, and a little shake for 4 s.
  Smoke->set_active(true);
  Machines[1]->set_active(false);
  Machines[0]->set_active(true);
  engine::tween::punch_rotation(*Machines[0], {0, 0, kShakeDeg}, kShakeSec, 5, 0.2f)
      .ease(Ease::Linear)
      .loops(kShakes, engine::LoopKind::Incremental);
  co_await engine::wait(kBakeSec);
  // 3. Open on the baked cones; the batter layers have become the cones.
  Machines[0]->set_active(false);
  Machines[1]->set_active(true);
  sprite_of(Machines[1]->child(0).child(0)).set_enabled(false);
  sprite_of(Machines[1]->child(1).child(0)).set_enabled(false);
  ConesAll[m]->set_active(true);
  engine::tween::move_x(*NextBtn, kNextBtnX, 1.0f).ease(Ease::OutBack);
  tezlo::particles_1();
}

void ConeMaking::Next() {
  runtime().load_scene(runtime().active_scene_index() + 1);
}

engine::Sequence ConeMaking::AutoScroll(engine::Ref<engine::ScrollView> scroll, float start,
                                        float end, float duration) {
  return scroll_panel_in(std::move(scroll), start, end, duration, Allbtn);
}

void ConeMaking::describe(engine::TypeBuilder<ConeMaking>& t) {
  t.field("Machines", &ConeMaking::Machines);
  t.field("Bowl", &ConeMaking::Bowl);
  t.field("RightSp", &ConeMaking::RightSp);
  t.field("LeftSp", &ConeMaking::LeftSp);
  t.field("RighMold", &ConeMaking::RighMold);
  t.field("LeftMold", &ConeMaking::LeftMold);
  t.field("GameStart", &ConeMaking::GameStart);
  t.field("MachinesIn", &ConeMaking::MachinesIn);
  t.field("A", &ConeMaking::A);
  t.field("BakeLayer", &ConeMaking::BakeLayer);
  t.field("NextBtn", &ConeMaking::NextBtn);
  t.field("ConesAll", &ConeMaking::ConesAll);
  t.field("Hands", &ConeMaking::Hands);
  t.field("Allbtn", &ConeMaking::Allbtn);
  t.field("Smoke", &ConeMaking::Smoke);
  t.op("SelectMould", &ConeMaking::SelectMould);
  t.op("MachineMethod", &ConeMaking::MachineMethod);
  t.op("MachineMethod1", &ConeMaking::MachineMethod1);
  t.op("Next", &ConeMaking::Next);
}

}  // namespace game
