#include "game/mixing/BowlCol1.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/PressButton.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/common/SceneLookup.h"
#include "game/drag/Drag.h"
#include "game/mermaid/ConeMaking.h"
#include "game/mixing/BowlCol.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

using engine::Ease;
using engine::Object;
using engine::Vec3;

// The two pours into the cone machine: where the bowl tips (local to its parent, which is the
// scene root), how far, and how far "mask" has slid over the batter when each is done.
constexpr Vec3 kFirstPourAt{-0.37f, 1.7f, 0.0f};
constexpr float kFirstPourTiltDeg = -47.03f;
constexpr float kFirstPourMaskX = 1.01f;
constexpr Vec3 kSecondPourAt{-2.16f, 2.18f, 0.0f};
constexpr float kSecondPourTiltDeg = -101.64f;
constexpr float kSecondPourScale = 0.72686f;
constexpr float kSecondPourMaskX = 3.01f;
// Where the bowl waits between the pours (world), and where it goes when empty (world x).
constexpr Vec3 kBowlWaitsAt{1.44f, 2.43f, 0.0f};
constexpr float kBowlGoneX = -5.0f;
// Seconds: the tip over, the pour, the batter's fade-in delay.
constexpr float kTipSec = 1.0f;
constexpr float kPourSec = 3.0f;
constexpr float kBatterDelaySec = 0.5f;

// Out of the player's hand while it pours: no dragging (no snapping back), no new touches.
void take_bowl(Object& bowl) {
  if (Drag* drag = bowl.get<Drag>()) bowl.remove(*drag);
  bowl.require<engine::BoxCollider>().set_enabled(false);
}

void tip_bowl(Object& bowl, Vec3 at, float tilt_deg) {
  engine::tween::move(bowl, at, kTipSec).local().ease(Ease::InOutBack);
  engine::tween::rotate(bowl, {0, 0, tilt_deg}, kTipSec).ease(Ease::InOutBack);
}

void stream(Object& bowl, bool on) {
  Object& pour = bowl.child(2);
  if (on) {
    pour.require<engine::ParticleEmitter>().play();
    pour.require<engine::AudioSource>().play();
  } else {
    pour.require<engine::AudioSource>().stop();
  }
}

// The batter filling one half of the machine: the sprite on child 0 of that half.
void fill_half(Object& machine, int half) {
  engine::tween::fade(machine.child(half).child(0).require<engine::SpriteRenderer>(), 1.0f,
                      kPourSec)
      .delay(kBatterDelaySec);
}

}  // namespace

void BowlCol1::on_trigger_enter(engine::Object& other) {
  if (other.name() == "machineee") start(MachinePour(engine::Ref<Object>(&other)), "MachinePour");
}

engine::Sequence BowlCol1::MachinePour(engine::Ref<engine::Object> mouth) {
  engine::Runtime& rt = runtime();
  Object& bowl = object();
  // The machine whose mouth touched the bowl: its halves are children 0 and 1.
  Object& machine = *mouth->parent();
  // 1. One more touch, and a sparkle at the machine.
  ++A;
  tezlo_namespace::tezlo::hit(machine);
  if (A == 1) {
    // 2.1 Out of the hand and tipped over the first half.
    take_bowl(bowl);
    tip_bowl(bowl, kFirstPourAt, kFirstPourTiltDeg);
    co_await engine::wait(kTipSec);
    // 2.2 The batter runs out of the bowl into the half.
    stream(bowl, true);
    engine::tween::move_x(rt.require("mask"), kFirstPourMaskX, kPourSec).local().ease(Ease::Linear);
    fill_half(machine, 1);
    co_await engine::wait(kPourSec);
    // 2.3 Back up, upright, to wait for the second pour.
    stream(bowl, false);
    engine::tween::jump(bowl, kBowlWaitsAt, 1.0f, 1, kTipSec).ease(Ease::InOutBack);
    engine::tween::rotate(bowl, {0, 0, 0}, kTipSec).ease(Ease::InOutBack);
    co_await engine::wait(kTipSec);
    // 2.4 Draggable again (following and springing back, nothing more).
    bowl.add<Drag>();
    bowl.require<engine::BoxCollider>().set_enabled(true);
    play_random_reaction(*Sounds);
  } else if (A == 2) {
    // 3.1 Out of the hand, smaller, and tipped right over the other half.
    take_bowl(bowl);
    tip_bowl(bowl, kSecondPourAt, kSecondPourTiltDeg);
    engine::tween::scale(bowl, {kSecondPourScale, kSecondPourScale}, 0.5f).ease(Ease::InBack);
    co_await engine::wait(kTipSec);
    // 3.2 The rest of the batter runs out.
    fill_half(machine, 0);
    engine::tween::move_x(rt.require("mask"), kSecondPourMaskX, kPourSec)
        .local()
        .ease(Ease::Linear);
    stream(bowl, true);
    co_await engine::wait(kPourSec);
    // 3.3 The empty bowl goes; the machine can be closed now, and the hand shows where.
    stream(bowl, false);
    machine.require<engine::PressButton>().set_enabled(true);
    engine::tween::move_x(bowl, kBowlGoneX, 1.0f).ease(Ease::InBack);
    scene_component<ConeMaking>(rt).Hands[1]->require<engine::SpriteRenderer>().set_enabled(true);
    play_random_reaction(*Sounds);
    tezlo_namespace::tezlo::particles_3();
  }
  // 4. Any later touch: the sparkle only.
}

void BowlCol1::describe(engine::TypeBuilder<BowlCol1>& t) {
  t.field("Allitems", &BowlCol1::Allitems);
  t.field("BowlItems", &BowlCol1::BowlItems);
  t.field("Cam", &BowlCol1::Cam);
  t.field("WaterSp", &BowlCol1::WaterSp);
  t.field("A", &BowlCol1::A);
  t.field("Sounds", &BowlCol1::Sounds);
}

}  // namespace game
