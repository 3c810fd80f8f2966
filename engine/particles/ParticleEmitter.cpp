/*
 * Simulates particles in closed form, so births and motion follow elapsed time and not the frame
 * rate. Each frame first ages the living particles, then runs the emission clock through the same
 * time span, giving each newborn the age it has reached by the frame's end. play() resets that
 * clock and stop() halts it, while living particles carry on until their lifetime ends. The preset
 * is read afresh at each step and must be present for everything past on_animate()'s check.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/scene/Object.h"

namespace engine {
namespace {

// Constant acceleration, so one step of any length lands exactly where the motion would be.
void move(Particle& p, Vec2 gravity, float dt_sec) {
  const Vec3 g{gravity.x, gravity.y, 0.0f};
  // Position uses the velocity from before the step, so it must be updated before velocity is.
  p.position = p.position + p.velocity * dt_sec + g * (0.5f * dt_sec * dt_sec);
  p.velocity = p.velocity + g * dt_sec;
}

Color lerp_color(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

}  // namespace

void ParticleEmitter::describe(TypeBuilder<ParticleEmitter>& t) {
  t.field("preset", &ParticleEmitter::preset);
  t.field("play_on_create", &ParticleEmitter::play_on_create);
  t.field("sorting_order", &ParticleEmitter::sorting_order);
  t.op("play", &ParticleEmitter::play);
  t.op("stop", &ParticleEmitter::stop);
  t.op("clear", &ParticleEmitter::clear);
}

void ParticleEmitter::on_create() {
  if (play_on_create) play();
}

void ParticleEmitter::play() {
  if (!preset.preset) {
    fail("particle emitter on \"{}\" has no preset{}", object().path(),
         preset.name.empty() ? std::string() : " (\"" + preset.name + "\" is not loaded)");
  }
  // Restarts the emission cycle from zero but keeps particles that are still alive.
  state_.emitting = true;
  state_.burst_due = preset.preset->burst > 0;
  state_.cycle_sec = 0.0;
  state_.cycle_emitted = 0;
}

void ParticleEmitter::stop() {
  state_.emitting = false;
}

void ParticleEmitter::clear() {
  // Emission isn't touched: a playing emitter goes on producing particles.
  state_.particles.clear();
}

SpriteRef ParticleEmitter::sprite() const {
  return preset.preset ? preset.preset->sprite : SpriteRef{};
}

void ParticleEmitter::on_animate(float dt_sec) {
  if (!preset.preset) return;
  // Ageing comes first because newborns already get their age within this frame; the other order
  // would advance them twice.
  age_particles(dt_sec);
  if (state_.emitting) emit_over(dt_sec);
}

void ParticleEmitter::age_particles(float dt_sec) {
  const Vec2 gravity = preset.preset->gravity;
  for (Particle& p : state_.particles) {
    p.age_sec += dt_sec;
    // Expired particles are neither moved nor shaded, as the erase below drops them.
    if (p.age_sec >= p.lifetime_sec) continue;
    move(p, gravity, dt_sec);
    shade(p);
  }
  std::erase_if(state_.particles, [](const Particle& p) { return p.age_sec >= p.lifetime_sec; });
}

void ParticleEmitter::emit_over(float dt_sec) {
  const ParticlePreset& p = *preset.preset;
  const double duration = static_cast<double>(p.duration_sec);
  const double rate = static_cast<double>(p.rate_per_sec);
  // Seconds of this frame that emission has not run through yet; a particle born at a moment
  // of the frame is as old, at the frame's end, as the time left after that moment.
  double remaining = static_cast<double>(dt_sec);
  while (state_.emitting) {
    if (state_.burst_due) {
      state_.burst_due = false;
      for (int i = 0; i < p.burst; ++i) emit_one(static_cast<float>(remaining));
    }
    // Stops at the cycle's end, so a long frame is split. With duration 1, cycle_sec 0.95 and a
    // 0.1 s frame, this step is 0.05 and the other 0.05 goes to the next cycle if the preset
    // loops.
    const double step = std::min(remaining, duration - state_.cycle_sec);
    const double cycle_end = state_.cycle_sec + step;
    const bool cycle_over = cycle_end >= duration;
    // Counting from the cycle's start (not adding up per frame) keeps a cycle's total exact.
    const auto due =
        static_cast<long long>(std::floor(rate * (cycle_over ? duration : cycle_end) + 1e-9));
    const auto cap = static_cast<std::size_t>(p.max_particles);
    // Particle n is born n / rate seconds into the cycle. At rate 10, going from 0.25 to 0.35
    // raises the due count from 2 to 3; the third was born at 0.3 and starts 0.05 s old.
    for (long long n = state_.cycle_emitted + 1; n <= due && state_.particles.size() < cap; ++n) {
      const double born_at = static_cast<double>(n) / rate;
      emit_one(static_cast<float>(remaining - step + std::max(0.0, cycle_end - born_at)));
    }
    // Births skipped because of the cap count as emitted, so they aren't made up in a rush once
    // room appears.
    state_.cycle_emitted = std::max(state_.cycle_emitted, due);
    state_.cycle_sec = cycle_end;
    remaining -= step;
    if (cycle_over) {
      if (p.loop) {
        state_.cycle_sec = 0.0;
        state_.cycle_emitted = 0;
        // If the frame ends exactly here, the flag stays set and the burst comes at the start of
        // the next frame.
        state_.burst_due = p.burst > 0;
      } else {
        state_.emitting = false;
      }
    }
    if (remaining <= 0.0) break;
  }
}

void ParticleEmitter::emit_one(float age_sec) {
  const ParticlePreset& p = *preset.preset;
  // Bursts rely on this check, as their loop doesn't test the cap itself.
  if (static_cast<int>(state_.particles.size()) >= p.max_particles) return;
  Particle q;
  // Always the same draws in the same order, so a seeded run repeats.
  q.lifetime_sec = p.lifetime_sec.pick();
  const float speed = p.speed.pick();
  const float half_spread = p.spread_deg * 0.5f;
  const float angle_deg =
      p.direction_deg + object().euler_angles().z + random_range(-half_spread, half_spread);
  // Born and expired within one long frame. Leaving only after the random picks keeps the sequence
  // the same as for a particle that is kept.
  if (age_sec >= q.lifetime_sec) return;
  const float angle = deg_to_rad(angle_deg);
  q.velocity = Vec3{std::cos(angle), std::sin(angle), 0.0f} * speed;
  q.position = object().position();
  q.age_sec = age_sec;
  // Catches up from the emitter's position to where the particle would be at this age.
  move(q, p.gravity, age_sec);
  shade(q);
  state_.particles.push_back(q);
}

void ParticleEmitter::shade(Particle& q) const {
  const ParticlePreset& p = *preset.preset;
  // Both callers have already ruled out particles whose age has reached their lifetime, so with
  // non-negative ages the divisor is above zero.
  const float t = std::clamp(q.age_sec / q.lifetime_sec, 0.0f, 1.0f);
  q.size = lerp(p.start_size, p.end_size, t);
  q.color = lerp_color(p.start_color, p.end_color, t);
}

}  // namespace engine
