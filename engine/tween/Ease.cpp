/*
 * Turns a curve and a time into progress by closed formulas, with no state between calls.
 * apply_ease settles the ends first, so the formulas and helpers below it only see t strictly
 * between 0 and 1. One name table serves the lookups in both directions and is also the source of
 * the list of all curves.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/math/Vec.h"

namespace engine {
namespace {

constexpr float kBackOvershoot = 1.70158f;
// In-out back overshoots by the same amount on each side of its midpoint.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// Four parabolas of equal steepness, each moved to its own low point by the shift of t. The added
// constants make neighbours meet at 1: at t = 2/2.75 the third piece gives 7.5625 * (0.25/2.75)^2
// + 0.9375 = 0.0625 + 0.9375. Changing one constant alone opens a jump at a seam.
float out_bounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The in-out curves run the in curve to the midpoint and the out curve after it.
float in_out_power(float t, float power) {
  // The factor 2^(power-1) makes both halves meet at 0.5. With power 2, t = 0.25 gives 2 * 0.0625
  // = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
  return t < 0.5f ? std::pow(2.0f, power - 1.0f) * std::pow(t, power)
                  : 1.0f - std::pow(-2.0f * t + 2.0f, power) / 2.0f;
}

// A sine of rising frequency fades out as p nears 1, is added to p, and the sum is stretched by a
// factor falling from 2.2 to 1. At p = 0.5 this is already about 1.05. p must not exceed 1, as a
// negative base with the power 2.2 gives NaN.
float spring(float p) {
  const float swing = std::sin(p * kPi * (0.2f + 2.5f * p * p * p)) * std::pow(1.0f - p, 2.2f);
  return (swing + p) * (1.0f + 1.2f * (1.0f - p));
}

// Keep one entry per enumerator, in enum order, because all_eases takes its order from here. With
// too few entries the array still compiles and its tail repeats Linear.
constexpr std::array<std::pair<Ease, std::string_view>, 32> kNames{{
    {Ease::Linear, "linear"},
    {Ease::InSine, "in-sine"},
    {Ease::OutSine, "out-sine"},
    {Ease::InOutSine, "in-out-sine"},
    {Ease::InQuad, "in-quad"},
    {Ease::OutQuad, "out-quad"},
    {Ease::InOutQuad, "in-out-quad"},
    {Ease::InCubic, "in-cubic"},
    {Ease::OutCubic, "out-cubic"},
    {Ease::InOutCubic, "in-out-cubic"},
    {Ease::InQuart, "in-quart"},
    {Ease::OutQuart, "out-quart"},
    {Ease::InOutQuart, "in-out-quart"},
    {Ease::InQuint, "in-quint"},
    {Ease::OutQuint, "out-quint"},
    {Ease::InOutQuint, "in-out-quint"},
    {Ease::InExpo, "in-expo"},
    {Ease::OutExpo, "out-expo"},
    {Ease::InOutExpo, "in-out-expo"},
    {Ease::InCirc, "in-circ"},
    {Ease::OutCirc, "out-circ"},
    {Ease::InOutCirc, "in-out-circ"},
    {Ease::InBack, "in-back"},
    {Ease::OutBack, "out-back"},
    {Ease::InOutBack, "in-out-back"},
    {Ease::InElastic, "in-elastic"},
    {Ease::OutElastic, "out-elastic"},
    {Ease::InOutElastic, "in-out-elastic"},
    {Ease::InBounce, "in-bounce"},
    {Ease::OutBounce, "out-bounce"},
    {Ease::InOutBounce, "in-out-bounce"},
    {Ease::Spring, "spring"},
}};

constexpr std::array<Ease, kNames.size()> kAll = [] {
  std::array<Ease, kNames.size()> all{};
  for (std::size_t i = 0; i < kNames.size(); ++i) all[i] = kNames[i].first;
  return all;
}();

}  // namespace

// A NaN time fails the first comparison and returns 0. The two guards also keep the square roots
// and fractional powers below within their domain.
float apply_ease(Ease ease, float t) {
  // The ends are exact for every curve; formulas like 1 - 2^-10t only come close.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;

  constexpr float c1 = kBackOvershoot;
  constexpr float c2 = kBackInOutOvershoot;
  constexpr float c3 = c1 + 1.0f;
  // Both values are radians per unit of scaled time, not durations: the sine repeats every 3 units
  // of 10t, or 0.3 of t, and for in-out every 4.5 units of 20t, or 0.225 of t.
  constexpr float elastic_period = 2.0f * kPi / 3.0f;
  constexpr float elastic_in_out_period = 2.0f * kPi / 4.5f;

  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      return in_out_power(t, 2.0f);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
      return in_out_power(t, 3.0f);
    case Ease::InQuart:
      return std::pow(t, 4.0f);
    case Ease::OutQuart:
      return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart:
      return in_out_power(t, 4.0f);
    case Ease::InQuint:
      return std::pow(t, 5.0f);
    case Ease::OutQuint:
      return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint:
      return in_out_power(t, 5.0f);
    case Ease::InExpo:
      // Progress doubles with each tenth of the time: t = 0.9 gives 2^-1 = 0.5.
      return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                      : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack:
      // c3 - c1 is 1, which brings the curve to 1 at the end; at t = 0.5 it is about 0.338 - 0.425
      // = -0.088.
      return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutBack: {
      const float u = 2.0f * t;
      if (t < 0.5f) return u * u * ((c2 + 1.0f) * u - c2) / 2.0f;
      const float v = u - 2.0f;
      return (v * v * ((c2 + 1.0f) * v + c2) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * elastic_period);
    case Ease::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * elastic_period) + 1.0f;
    case Ease::InOutElastic: {
      // Both halves share this sine. At t = 0.5 it is -1, so each half gives 0.5 and they join
      // without a step.
      const float s = std::sin((20.0f * t - 11.125f) * elastic_in_out_period);
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                      : std::pow(2.0f, -20.0f * t + 10.0f) * s / 2.0f + 1.0f;
    }
    case Ease::InBounce:
      return 1.0f - out_bounce(1.0f - t);
    case Ease::OutBounce:
      return out_bounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - out_bounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + out_bounce(2.0f * t - 1.0f)) / 2.0f;
    case Ease::Spring:
      return spring(t);
  }
  // Every enumerator returns above; only a value outside the enum gets here, and it runs linearly.
  return t;
}

std::string_view ease_name(Ease ease) {
  for (const auto& [e, name] : kNames) {
    if (e == ease) return name;
  }
  return "linear";
}

// The match is exact, including case and hyphens.
std::optional<Ease> ease_from_name(std::string_view name) {
  for (const auto& [e, n] : kNames) {
    if (n == name) return e;
  }
  return std::nullopt;
}

std::span<const Ease> all_eases() {
  return kAll;
}

}  // namespace engine
