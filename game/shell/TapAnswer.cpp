#include "game/shell/TapAnswer.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"

namespace game {
namespace {

// The wiggle: a world thing rocks (degrees), an interface element, which does not turn, pulses
// (scale); seconds, swings, elasticity.
constexpr engine::Vec3 kRockDeg{0.0f, 0.0f, 14.0f};
constexpr engine::Vec3 kPulse{0.12f, 0.12f, 0.0f};
constexpr float kWiggleSec = 0.4f;
constexpr int kWiggleSwings = 6;
constexpr float kWiggleElasticity = 0.8f;

}  // namespace

void TapAnswer::on_create() {
  object().keep_across_loads();
  runtime().input().set_refused_press_handler(
      [self = engine::Ref<TapAnswer>(this)](engine::Object& refused) {
        if (TapAnswer* answer = self.get(); answer && answer->is_live()) answer->answer(refused);
      });
}

void TapAnswer::answer(engine::Object& refused) {
  engine::Runtime& rt = runtime();
  // 1. The soft "boing".
  object().require<engine::AudioSource>().play();
  // 2. The wiggle, unless it is still wiggling.
  if (wiggling_.get() == &refused && rt.time_sec() < wiggle_ends_sec_) return;
  wiggling_.reset(&refused);
  wiggle_ends_sec_ = rt.time_sec() + static_cast<double>(kWiggleSec);
  if (refused.get<engine::UiRect>()) {
    engine::tween::punch_scale(refused, kPulse, kWiggleSec, kWiggleSwings, kWiggleElasticity);
  } else {
    engine::tween::punch_rotation(refused, kRockDeg, kWiggleSec, kWiggleSwings, kWiggleElasticity);
  }
}

void TapAnswer::describe(engine::TypeBuilder<TapAnswer>& /*t*/) {}

}  // namespace game
