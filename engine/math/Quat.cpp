#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat Quat::operator*(const Quat& o) const {
  return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
          w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Vec3 Quat::rotate(Vec3 v) const {
  const Quat p{0.0f, v.x, v.y, v.z};
  const Quat r = (*this) * p * inverse();
  return {r.x, r.y, r.z};
}

static Quat axis_angle(float ax, float ay, float az, float deg) {
  const float h = deg_to_rad(deg) * 0.5f;
  const float s = std::sin(h);
  return {std::cos(h), ax * s, ay * s, az * s};
}

Quat Quat::from_euler(Vec3 e) {
  // Applied to a vector: z first, then x, then y.
  return axis_angle(0, 1, 0, e.y) * axis_angle(1, 0, 0, e.x) * axis_angle(0, 0, 1, e.z);
}

static float wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // Values a hair under 360 come from rounding; show them as 0.
  if (d >= 359.9995f) d = 0.0f;
  return d;
}

Vec3 Quat::to_euler() const {
  // Inverse of from_euler (R = Ry * Rx * Rz).
  const float sinx = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
  Vec3 e;
  e.x = std::asin(sinx);
  if (std::fabs(sinx) < 0.9999f) {
    e.y = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    e.z = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  } else {
    // Gimbal lock: fold everything into y.
    e.y = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    e.z = 0.0f;
  }
  return {wrap360(rad_to_deg(e.x)), wrap360(rad_to_deg(e.y)), wrap360(rad_to_deg(e.z))};
}

}  // namespace engine
