// Rotations. Scene objects keep Euler angles in degrees (what scene files and tweens speak);
// quaternions only carry them through parent chains.
#pragma once

#include "engine/math/Vec.h"

namespace engine {

struct Quat {
  float w = 1.0f;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  Quat operator*(const Quat& o) const;
  Quat inverse() const { return {w, -x, -y, -z}; }
  Vec3 rotate(Vec3 v) const;

  // Euler angles in degrees, applied z first, then x, then y (the usual order of 2D-first engines).
  static Quat from_euler(Vec3 euler_deg);
  // Euler angles in degrees, each in [0, 360).
  Vec3 to_euler() const;
};

}  // namespace engine
