#include "game/mould/UnicornMoldFill.h"

#include "engine/input/PressButton.h"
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

// The freezer door's local x when shut.
constexpr float kDoorShutX = -0.11f;
// Where the mould sits inside the freezer, world units, and how small it is there.
constexpr engine::Vec3 kMouldInFreezer{-1.08f, 0.87f, 0.0f};
constexpr float kMouldInFreezerScale = 0.3302284f;
// Where the mould comes out, world units.
constexpr engine::Vec3 kMouldOut{0.0f, -0.2f, 0.0f};
// Where Next arrives, world x.
constexpr float kNextX = 1.86f;

int colour() {
  return GameManager::Instance().ColorVal;
}
engine::SpriteRenderer& sprite_of(engine::Object& object) {
  return object.require<engine::SpriteRenderer>();
}
void show_hint(engine::Ref<engine::Object>& hand, bool shown) {
  sprite_of(*hand).set_enabled(shown);
}

}  // namespace

void UnicornMoldFill::on_create() {
  // 1, 2. The two hops into place, the second a second later.
  for (int i = 0; i < 2; ++i) {
    const engine::Vec2 to = PSTS[i];
    engine::tween::jump(*Movingbj[i], {to.x, to.y, 0}, 1.0f, 1, 1.0f)
        .ease(Ease::OutBack)
        .delay(static_cast<float>(i));
  }
  // 3, 4. The colour waiting to be poured, and its bottle.
  sprite_of(*DownCream).sprite = Layers[colour()];
  sprite_of(runtime().require("Color1")).sprite = AllColors[colour()];
}

engine::Sequence UnicornMoldFill::Bowljump() {
  engine::Object& mould = *BowlLarge;
  // 1. The door opens and the mould hops in, shrinking; one tap only.
  show_hint(Hand, false);
  freeze::open_door(*FreezerDoor);
  freeze::hop_in(mould, kMouldInFreezer, kMouldInFreezerScale);
  co_await engine::wait(1.5f);
  // 2. In the freezer for good: the door shuts and the freezer comes to the middle with it.
  mould.set_parent(Freezer.get());
  freeze::close_door(*FreezerDoor, kDoorShutX);
  engine::tween::move_x(*Freezer, 0.0f, 0.4f).ease(Ease::InBack).delay(1.0f);
  co_await engine::wait(2.0f);
  // 3. Now the freezer wants a tap.
  show_hint(Hand1, true);
  freeze::set_pressable(*Freezer, true);
}

engine::Sequence UnicornMoldFill::FreezerBtn() {
  engine::Object& mould = *BowlLarge;
  // 1. Freezing: snow, the bar, the sound, the freezer shaking; one tap only.
  Bar->set_active(true);
  show_hint(Hand1, false);
  freeze::start_freezing(*Freezer, *Snow, *Ovensounds[0]);
  co_await engine::wait(3.0f);
  // 2. Frozen (the freezer is still shaking): the mould is the scene's again, so it stays when
  //    the freezer goes.
  mould.set_parent(&object());
  freeze::finish_freezing(*MixtureObj, Afterfreeze[colour()], *FreezerDoor, DoorSp, *Ovensounds[1]);
  co_await engine::wait(1.0f);
  // 3. Out it comes, upside down, and the freezer leaves.
  Bar->set_active(false);
  freeze::open_door(*FreezerDoor);
  engine::tween::move_x(*Freezer, -10.0f, 1.0f).ease(Ease::InBack).delay(1.0f);
  freeze::hop_out(mould, kMouldOut);
  engine::tween::rotate(mould, {0, 0, 180}, 1.0f).ease(Ease::InBack).delay(0.5f);
  tezlo_namespace::tezlo::good_job();
  co_await engine::wait(1.0f);
  // 4. A tap on the mould will turn the ice cream out.
  show_hint(Hand, true);
  mould.require<engine::PressButton>().press_down_action = "BowlBtn";
  freeze::set_pressable(mould, true);
}

engine::Sequence UnicornMoldFill::BowlBtn() {
  engine::Object& mould = *BowlLarge;
  // 1. One tap only.
  show_hint(Hand, false);
  freeze::set_pressable(mould, false);
  co_await engine::wait(0.3f);
  // 2. The mould lifts off: the unicorn stands there in the chosen colour.
  sprite_of(mould).set_enabled(false);
  sprite_of(mould.child(0)).set_enabled(false);
  engine::SpriteRenderer& shape = sprite_of(mould.child(1));
  shape.set_enabled(true);
  shape.sprite = Unicornshape[colour()];
  tezlo_namespace::tezlo::particles_1();
  tezlo_namespace::tezlo::amazing();
  engine::tween::move_x(runtime().require("Next"), kNextX, 1.0f).ease(Ease::OutBack);
}

void UnicornMoldFill::Next() {
  runtime().load_scene("2.ConeSelection");
}

void UnicornMoldFill::describe(engine::TypeBuilder<UnicornMoldFill>& t) {
  t.field("Layers", &UnicornMoldFill::Layers);
  t.field("DownCream", &UnicornMoldFill::DownCream);
  t.field("AllColors", &UnicornMoldFill::AllColors);
  t.field("Mixtures", &UnicornMoldFill::Mixtures);
  t.field("MixtureObj", &UnicornMoldFill::MixtureObj);
  t.field("BowlLarge", &UnicornMoldFill::BowlLarge);
  t.field("FreezerDoor", &UnicornMoldFill::FreezerDoor);
  t.field("DoorSp", &UnicornMoldFill::DoorSp);
  t.field("Freezer", &UnicornMoldFill::Freezer);
  t.field("Afterfreeze", &UnicornMoldFill::Afterfreeze);
  t.field("Ovensounds", &UnicornMoldFill::Ovensounds);
  t.field("Bar", &UnicornMoldFill::Bar);
  t.field("Unicornshape", &UnicornMoldFill::Unicornshape);
  t.field("Hand", &UnicornMoldFill::Hand);
  t.field("Hand1", &UnicornMoldFill::Hand1);
  t.field("Movingbj", &UnicornMoldFill::Movingbj);
  t.field("PSTS", &UnicornMoldFill::PSTS);
  t.field("Snow", &UnicornMoldFill::Snow);
  t.op("Bowljump", &UnicornMoldFill::Bowljump);
  t.op("FreezerBtn", &UnicornMoldFill::FreezerBtn);
  t.op("BowlBtn", &UnicornMoldFill::BowlBtn);
  t.op("Next", &UnicornMoldFill::Next);
}

}  // namespace game
