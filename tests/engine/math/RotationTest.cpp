/*
 * Checks the conversion between Euler angles in degrees and quaternions, the direction of a
 * positive turn, and the signed difference of two angles.
 */
#include <gtest/gtest.h>

#include "engine/math/Quat.h"

using namespace engine;

TEST(Rotation, EulerAnglesSurviveARoundTripThroughAQuaternion) {
  const Vec3 cases[] = {{0, 0, 0},   {0, 0, 90},  {0, 0, 270},   {30, 0, 0},
                        {0, 45, 0},  {10, 20, 30}, {350, 10, 200}, {0, 180, 45}};
  for (Vec3 e : cases) {
    const Quat q = Quat::from_euler(e);
    // Compared as rotations and not as angles, since different Euler triples can describe the same
    // one.
    const Quat back = Quat::from_euler(q.to_euler());
    // Same rotation: the two quaternions agree up to sign.
    const float dot = q.w * back.w + q.x * back.x + q.y * back.y + q.z * back.z;
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Rotation, AQuarterTurnAboutZTurnsXIntoY) {
  const Vec3 v = Quat::from_euler({0, 0, 90}).rotate({1, 0, 0});
  EXPECT_NEAR(v.x, 0.0f, 1e-5f);
  EXPECT_NEAR(v.y, 1.0f, 1e-5f);
}

TEST(Rotation, DeltaAngleTakesTheShortWay) {
  EXPECT_FLOAT_EQ(delta_angle(350, 10), 20);
  EXPECT_FLOAT_EQ(delta_angle(10, 350), -20);
  // Both ways are equally long here, and the positive one is expected.
  EXPECT_FLOAT_EQ(delta_angle(0, 180), 180);
  EXPECT_FLOAT_EQ(delta_angle(-720, 90), 90);
}
