/*
 * Starts the tweens, sounds and sprite swaps of a freezing sequence and returns while they still
 * run. No state is kept between calls, so the caller must space them by the durations used here.
 * Buttons are only switched off by these steps; switching one on again is left to a caller of
 * set_pressable.
 */
#include "game/freeze/Freezer.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/PressButton.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"

namespace game::freeze {
namespace {

using engine::Ease;

// One jump, whatever its height, takes a second.
constexpr float kHopSec = 1.0f;
constexpr float kHopOutPower = 3.0f;
constexpr float kGrowBackDelaySec = 0.5f;

}  // namespace

void set_pressable(engine::Object& object, bool pressable) {
  object.require<engine::PressButton>().set_enabled(pressable);
}

void open_door(engine::Object& door) {
  engine::tween::move_x(door, kDoorOpenX, kDoorSlideSec).local().ease(Ease::Linear);
}

void close_door(engine::Object& door, float closed_x) {
  engine::tween::move_x(door, closed_x, kDoorSlideSec).local().ease(Ease::Linear);
}

void hop_in(engine::Object& container, engine::Vec3 to, float scale) {
  set_pressable(container, false);
  engine::tween::jump(container, to, 1.0f, 1, kHopSec).ease(Ease::Linear);
  engine::tween::scale(container, {scale, scale}, kHopSec).ease(Ease::InBack);
}

void start_freezing(engine::Object& freezer, engine::Object& snow, engine::AudioSource& sound) {
  snow.set_active(true);
  sound.play();
  set_pressable(freezer, false);
  // Each loop is one 0.1 s punch, so 40 of them last 4 s; finish_freezing does not stop a shake
  // still running.
  engine::tween::punch_rotation(freezer, {0, 0, kShakeDeg}, kShakeSwingSec, 10, 0.1f)
      .ease(Ease::Linear)
      .loops(kShakeSwings, engine::LoopKind::Incremental);
}

void finish_freezing(engine::Object& contents, engine::SpriteRef frozen, engine::Object& door,
                     engine::SpriteRef frosted_door, engine::AudioSource& done) {
  done.play();
  contents.require<engine::SpriteRenderer>().sprite = frozen;
  door.require<engine::SpriteRenderer>().sprite = frosted_door;
}

void hop_out(engine::Object& container, engine::Vec3 to) {
  engine::tween::jump(container, to, kHopOutPower, 1, kHopSec).ease(Ease::Linear);
  // Growth runs from 0.5 s to 1.5 s, half a second past the landing at 1 s, so a step that needs
  // the full size must wait for the longer tween.
  engine::tween::scale(container, {1, 1}, kHopSec).ease(Ease::InBack).delay(kGrowBackDelaySec);
}

}  // namespace game::freeze
