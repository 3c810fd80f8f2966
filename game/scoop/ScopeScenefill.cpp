#include "game/scoop/ScopeScenefill.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/freeze/Freezer.h"
#include "game/state/GameManager.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

using engine::Ease;

// Where the bowl sits in the freezer and how small it gets there; world units.
constexpr engine::Vec3 kBowlInFreezer{0.1f, 1.38f, 0.0f};
constexpr float kBowlInFreezerScale = 0.61373f;
// The door's local x when shut on the bowl.
constexpr float kDoorShutX = -0.05f;
// Where the frozen bowl lands, world units.
constexpr engine::Vec3 kBowlOut{0.1f, -2.25f, 0.0f};
// Next's world x once it is in.
constexpr float kNextInX = 2.04f;

void hop_to(engine::Object& object, engine::Vec2 to, float delay_sec) {
  engine::tween::jump(object, {to.x, to.y, 0}, 1.0f, 1, 1.0f).ease(Ease::OutBack).delay(delay_sec);
}

}  // namespace

void ScopeScenefill::on_create() {
  const int colour = GameManager::Instance().ColorVal;
  // The bowl and the bottles hop into place, one after the other.
  hop_to(*Movingbj[0], PSTS[0], 0.0f);
  hop_to(*Movingbj[1], PSTS[1], 1.0f);
  // The batter in the child's colour, and the bottle of that colour.
  MixtureObj->require<engine::SpriteRenderer>().sprite = Mixtures[colour];
  Colors[colour]->set_active(true);
}

engine::Sequence ScopeScenefill::Bowljump() {
  // 1. The hint goes, the door opens and the bowl hops in, shrinking.
  Hand->set_active(false);
  freeze::open_door(*FreezerDoor);
  freeze::hop_in(*BowlLarge, kBowlInFreezer, kBowlInFreezerScale);
  co_await engine::wait(1.5f);
  // 2. The door shuts on it.
  freeze::close_door(*FreezerDoor, kDoorShutX);
  co_await engine::wait(1.0f);
  // 3. Now the freezer: its hint, and it takes a press.
  Hand1->require<engine::SpriteRenderer>().set_enabled(true);
  freeze::set_pressable(*Freezer, true);
}

engine::Sequence ScopeScenefill::FreezerBtn() {
  // 1. Snow and the freezer's hum; the bowl shakes with the freezer.
  Hand1->require<engine::SpriteRenderer>().set_enabled(false);
  freeze::start_freezing(*Freezer, *Snow, *Ovensounds[0]);
  BowlLarge->set_parent(Freezer.get());
  co_await engine::wait(3.0f);
  // 2. Frozen: the bowl is ours again, the ice cream and the door frosted.
  const int colour = GameManager::Instance().ColorVal;
  BowlLarge->set_parent(&object());
  freeze::finish_freezing(*MixtureObj, Afterfreeze[colour], *FreezerDoor, DoorSp, *Ovensounds[2]);
  co_await engine::wait(1.0f);
  // 3. The door opens, the frozen bowl jumps out and grows back, Next comes with a burst.
  freeze::open_door(*FreezerDoor);
  freeze::hop_out(*BowlLarge, kBowlOut);
  engine::tween::move_x(*NextBtn, kNextInX, 1.0f).ease(Ease::OutBack);
  tezlo_namespace::tezlo::particles_1();
}

void ScopeScenefill::Next() {
  runtime().load_scene(runtime().active_scene_index() + 1);
}

void ScopeScenefill::describe(engine::TypeBuilder<ScopeScenefill>& t) {
  t.field("Colors", &ScopeScenefill::Colors);
  t.field("Mixtures", &ScopeScenefill::Mixtures);
  t.field("MixtureObj", &ScopeScenefill::MixtureObj);
  t.field("BowlLarge", &ScopeScenefill::BowlLarge);
  t.field("FreezerDoor", &ScopeScenefill::FreezerDoor);
  t.field("DoorSp", &ScopeScenefill::DoorSp);
  t.field("Freezer", &ScopeScenefill::Freezer);
  t.field("Afterfreeze", &ScopeScenefill::Afterfreeze);
  t.field("NextBtn", &ScopeScenefill::NextBtn);
  t.field("Hand", &ScopeScenefill::Hand);
  t.field("Hand1", &ScopeScenefill::Hand1);
  t.field("Ovensounds", &ScopeScenefill::Ovensounds);
  t.field("Movingbj", &ScopeScenefill::Movingbj);
  t.field("PSTS", &ScopeScenefill::PSTS);
  t.field("Snow", &ScopeScenefill::Snow);
  t.op("Bowljump", &ScopeScenefill::Bowljump);
  t.op("FreezerBtn", &ScopeScenefill::FreezerBtn);
  t.op("Next", &ScopeScenefill::Next);
}

}  // namespace game
