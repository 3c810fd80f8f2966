// Particle preset data: burst or rate, lifetime, speed and spread, gravity, size, colour and
// alpha over life, sprite.
//
// A preset file, content/particles/<name>.yaml (every key is optional, but a preset emits
// through a burst, a rate or both):
//
//   sprite: sparkle          # the sprite each particle draws; empty: the backend's plain dot
//   burst: 12                # particles emitted at once at the start of each cycle
//   rate: 0                  # particles per second through each cycle
//   duration: 0.5            # seconds a cycle of emission lasts, at least 0.001 (default 1)
//   loop: false              # true: cycles repeat until stopped; false (default): one cycle
//   lifetime: [0.6, 1.0]     # seconds each particle lives: a number, or [min, max] picked at
//                            # random per particle (default 1)
//   speed: [2, 3.5]          # start speed in world units per second, a number or [min, max]
//   direction: 90            # degrees counter-clockwise from +x (90 is up), turned with the
//                            # emitter's world z rotation (default 90)
//   spread: 360              # degrees: the full width of the cone around direction (default 0)
//   gravity: 4               # world units per second squared, pulling down; or [x, y]
//   size: {start: 0.3, end: 0}           # world units; a number keeps one size (default 0.1)
//   color: {start: "#ffffff", end: [1, 0.8, 0.3]}   # tint over life; a single colour keeps one
//   alpha: {start: 1, end: 0}            # 0..1 over life; multiplies the colour's own alpha
//   max_particles: 200       # live particles at most; none is emitted while full (default 500)
//
// Over a particle's life size, colour and alpha blend linearly from start to end.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/AssetRefs.h"
#include "engine/math/Vec.h"

namespace YAML {
class Node;
}

namespace engine {

// A value picked at random, uniformly, in [min, max].
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
  // Draws from the game's generator (engine::random_range), so a seeded run repeats.
  float pick() const;
};

struct ParticlePreset {
  std::string name;
  SpriteRef sprite;
  int burst = 0;
  float rate_per_sec = 0.0f;
  float duration_sec = 1.0f;
  bool loop = false;
  FloatRange lifetime_sec{1.0f, 1.0f};
  // World units per second.
  FloatRange speed{1.0f, 1.0f};
  float direction_deg = 90.0f;
  float spread_deg = 0.0f;
  // World units per second squared.
  Vec2 gravity{};
  // World units.
  float start_size = 0.1f;
  float end_size = 0.1f;
  // Tint with alpha; the preset's alpha track is already folded into .a.
  Color start_color{};
  Color end_color{};
  int max_particles = 500;
};

// Parses one preset file (content/particles/<name>.yaml). Null and a message when malformed.
std::shared_ptr<const ParticlePreset> parse_particle_preset(const YAML::Node& node,
                                                            const std::string& name,
                                                            std::string& error);

}  // namespace engine
