// A runtime with one empty scene and one object, stepped at the fixed test frame rate.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Vec.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace tween_test {

constexpr float kDt = 1.0f / 60.0f;

struct Stage {
  engine::Runtime rt;
  engine::Scene& scene = rt.create_empty_scene("Test");
  engine::Object& obj = scene.create_object("Obj");

  // Steps whole frames of 1/60 s until this much more game time has passed.
  void run_for(float seconds) {
    const long frames = std::lround(seconds / kDt);
    for (long i = 0; i < frames; ++i) rt.step_frame(kDt);
  }
};

inline void expect_near(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace tween_test
