// Particle emitter: emits particles from a preset and moves them, in on_animate (frame phase 5).
//
// Particles live in world space: each starts at the emitter's world position at the moment it is
// emitted and then moves on its own (an emitter that moves leaves its particles behind). Emission
// runs in cycles of the preset's duration: the burst comes at the start of a cycle, the rate
// streams through it; a looping preset starts the next cycle at once, until stop(). Particles are
// spread through the frame they are emitted in, so a fast stream does not clump.
//
// Directions, speeds and lifetimes are drawn from engine::random_range: a seeded run repeats.
// A disabled emitter (or one on an inactive object) freezes its particles where they are.
#pragma once

#include <vector>

#include "engine/assets/AssetRefs.h"
#include "engine/math/Vec.h"
#include "engine/particles/ParticlePreset.h"
#include "engine/scene/Component.h"

namespace engine {

struct Particle {
  // World units.
  Vec3 position{};
  // World units per second.
  Vec3 velocity{};
  // World units: the width the sprite is drawn at.
  float size = 0.0f;
  Color color{};
  float age_sec = 0.0f;
  float lifetime_sec = 1.0f;
};

class ParticleEmitter : public Component {
 public:
  ENGINE_COMPONENT(ParticleEmitter)

  // Resolved by the scene loader.
  ParticlesRef preset;
  bool play_on_create = false;
  // Where the particles draw among sprites: higher orders on top.
  int sorting_order = 0;

  // Starts emitting from the start of a cycle (a playing emitter starts over; live particles
  // stay). An emitter without a preset is an engine error.
  void play();
  // Stops emitting; the live particles finish their lives.
  void stop();
  // Removes the live particles at once (emission goes on if it was running).
  void clear();
  // Emitting, or particles still alive.
  bool is_playing() const { return state_.emitting || !state_.particles.empty(); }
  bool is_emitting() const { return state_.emitting; }

  // The live particles, oldest first, for the renderer.
  const std::vector<Particle>& particles() const { return state_.particles; }
  // The sprite each particle draws (empty without a preset, or when the preset has none).
  SpriteRef sprite() const;

  void on_create() override;
  void on_animate(float dt_sec) override;

  static void describe(TypeBuilder<ParticleEmitter>& t);

 private:
  // Moves the live particles on by dt and drops those whose life is over.
  void age_particles(float dt_sec);
  // Runs emission through a frame of dt seconds.
  void emit_over(float dt_sec);
  // Emits one particle that was born `age_sec` before the end of this frame.
  void emit_one(float age_sec);
  // Size and colour for the particle's age.
  void shade(Particle& p) const;

  // Emission and particles are the emitter's own: not copied, a clone starts with none.
  struct State {
    bool emitting = false;
    bool burst_due = false;
    // Seconds into the current cycle, and how many of its rate particles have been emitted.
    double cycle_sec = 0.0;
    long long cycle_emitted = 0;
    std::vector<Particle> particles;

    State() = default;
    State(const State&) {}
    State& operator=(const State&) = delete;
  };
  State state_;
};

}  // namespace engine
