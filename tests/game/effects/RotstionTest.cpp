// The swing: from its starting tilt minus the amplitude to the absolute angle +amplitude and
// back, one way every `time` seconds, forever.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "game/effects/Rotstion.h"
#include "tests/game/colour/StageBench.h"

namespace {

struct SwingCase {
  float tilt_deg;
  float amplitude_deg;
  float time_sec;
  // Where it is at creation, and at the end of the first way.
  float from_deg;
  float to_deg;
};
std::ostream& operator<<(std::ostream& out, const SwingCase& c) {
  return out << "tilt " << c.tilt_deg << ", amplitude " << c.amplitude_deg << ", " << c.time_sec
             << " s";
}

// Degrees in (-180, 180].
float signed_deg(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

class Swing : public ::testing::TestWithParam<SwingCase> {};

TEST_P(Swing, GoesBetweenItsTwoAnglesOneWayEveryTimeForever) {
  const SwingCase& c = GetParam();
  stage_test::StageBench bench("3.ConeFill", [&c](engine::Scene& scene) {
    engine::Object& sign = scene.create_object("Sign");
    sign.set_local_euler_angles({0, 0, c.tilt_deg});
    auto& swing = sign.add<game::Rotstion>();
    swing.rotationvalue = c.amplitude_deg;
    swing.time = c.time_sec;
  });
  bench.open();
  const auto angle = [&] { return signed_deg(bench.object("Sign").euler_angles().z); };
  EXPECT_NEAR(angle(), c.from_deg, 1e-3f);

  const int frames_per_way = static_cast<int>(std::lround(c.time_sec * 60.0f));
  const float low = std::min(c.from_deg, c.to_deg);
  const float high = std::max(c.from_deg, c.to_deg);
  for (int way = 1; way <= 4; ++way) {
    for (int f = 0; f < frames_per_way; ++f) {
      bench.h().step_frames(1);
      ASSERT_GE(angle(), low - 1e-3f);
      ASSERT_LE(angle(), high + 1e-3f);
    }
    EXPECT_NEAR(angle(), way % 2 == 1 ? c.to_deg : c.from_deg, 1e-2f) << "way " << way;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Effects, Swing,
    ::testing::Values(SwingCase{0.0f, 10.0f, 0.5f, -10.0f, 10.0f},
                      SwingCase{0.0f, 4.0f, 0.6f, -4.0f, 4.0f},
                      // The target is absolute: a tilted sign swings back towards +amplitude.
                      SwingCase{30.0f, 10.0f, 0.5f, 20.0f, 10.0f},
                      // No amplitude, no movement.
                      SwingCase{0.0f, 0.0f, 0.5f, 0.0f, 0.0f}));

}  // namespace
