#include "game/demo/DemoShow.h"

#include <string>

#include "engine/physics/RigidBody.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/HashTween.h"
#include "engine/tween/Tweens.h"

namespace game {

// Stored key: how many times the player asked for the demo again.
constexpr const char* kVisitsKey = "DemoVisits";

void DemoShow::on_create() {
  Visits->text = "Again: " + std::to_string(runtime().prefs().get_int(kVisitsKey));
  Bar->set_fill_amount(0.0f);
  start(Intro(), "Intro");
}

engine::Sequence DemoShow::Intro() {
  // 1. The ball jumps in from the left and lands in the middle.
  engine::tween::jump(*Ball, {0.0f, 1.5f, 0.0f}, 1.5f, 2, 1.2f).ease(engine::Ease::OutQuad);
  co_await engine::wait(1.2f);

  // 2. It pops: a squash, a sound and sparkles.
  engine::tween::punch_scale(*Ball, {0.3f, 0.3f, 0.0f}, 0.5f, 8, 0.8f);
  Pop->play();
  Sparkle->object().set_position(Ball->position());
  Sparkle->play();
  co_await engine::wait(0.5f);

  // 3. The bar fills; when it is full the drop is let go and falls into the bowl.
  engine::tween::fill(*Bar, 1.0f, 2.0f).on_complete([drop = Drop] {
    if (!drop) return;
    drop->set_active(true);
    drop->require<engine::RigidBody>().add_force({0.0f, -50.0f, 0.0f});
  });
}

void DemoShow::Spin() {
  engine::hash_tween::rotate_by(*Crate, {.z = 1.0f, .speed = 700.0f});
}

void DemoShow::Again() {
  engine::Preferences& prefs = runtime().prefs();
  prefs.set_int(kVisitsKey, prefs.get_int(kVisitsKey) + 1);
  runtime().load_scene(runtime().active_scene_name());
}

void DemoShow::describe(engine::TypeBuilder<DemoShow>& t) {
  t.field("Ball", &DemoShow::Ball);
  t.field("Crate", &DemoShow::Crate);
  t.field("Drop", &DemoShow::Drop);
  t.field("Pop", &DemoShow::Pop);
  t.field("Sparkle", &DemoShow::Sparkle);
  t.field("Bar", &DemoShow::Bar);
  t.field("Visits", &DemoShow::Visits);
  t.op("Intro", &DemoShow::Intro);
  t.op("Spin", &DemoShow::Spin);
  t.op("Again", &DemoShow::Again);
}

void DemoCatcher::on_trigger_enter(engine::Object& other) {
  Sparkle->object().set_position(other.position());
  Sparkle->play();
  Splash->play();
  other.destroy();
}

void DemoCatcher::describe(engine::TypeBuilder<DemoCatcher>& t) {
  t.field("Sparkle", &DemoCatcher::Sparkle);
  t.field("Splash", &DemoCatcher::Splash);
}

}  // namespace game
