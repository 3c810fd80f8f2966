// Small steps that the stages' handlers share.
#pragma once

#include <string_view>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"

namespace game {

// Destroys the active scene object of that name (an engine error when there is none).
inline void destroy_named(engine::Runtime& runtime, std::string_view name) {
  runtime.require(name).destroy();
}

// The bowl's happy bounce: a punch of its scale by `by` for 0.5 s.
inline void bowl_bounce(engine::Object& bowl, float by) {
  engine::tween::punch_scale(bowl, {by, by, 0}, 0.5f, 1, 0.5f).ease(engine::Ease::InBack);
}

}  // namespace game
