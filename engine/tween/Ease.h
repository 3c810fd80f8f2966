// Easing curves. A tween runs on normalised time t in 0..1; a curve only remaps t to the progress
// that is applied between the start and the end value. Every curve gives exactly 0 at t = 0 and
// exactly 1 at t = 1, so a tween lands exactly on its end value; in between, back, elastic and
// spring overshoot (progress below 0 or above 1).
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,  // the back curves overshoot by the classic 1.70158
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  // Overshoots, swings back and settles: the effects toolkit's springy curve.
  Spring,
};

// The progress for normalised time t; t is clamped to 0..1.
float apply_ease(Ease ease, float t);

// The curve's name in data files: "linear", "in-quad", "out-back", "in-out-bounce", "spring".
std::string_view ease_name(Ease ease);
// The curve with this data name, or nothing when no curve has it.
std::optional<Ease> ease_from_name(std::string_view name);
// Every curve, in the order of the enum (for tools and data checks).
std::span<const Ease> all_eases();

}  // namespace engine
