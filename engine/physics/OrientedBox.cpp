#include "engine/physics/OrientedBox.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
float cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}
Vec2 perpendicular(Vec2 v) {
  return {-v.y, v.x};
}

// Half the length of the box's shadow on an axis (scaled by the axis's length).
float radius_on(const OrientedBox& box, Vec2 axis) {
  return std::fabs(dot(box.half_x, axis)) + std::fabs(dot(box.half_y, axis));
}

}  // namespace

OrientedBox OrientedBox::axis_aligned(Vec2 centre, Vec2 size) {
  return {centre, {size.x * 0.5f, 0.0f}, {0.0f, size.y * 0.5f}};
}

std::array<Vec2, 4> OrientedBox::corners() const {
  return {centre - half_x - half_y, centre + half_x - half_y, centre + half_x + half_y,
          centre - half_x + half_y};
}

std::array<Vec2, 2> OrientedBox::bounds() const {
  const float rx = std::fabs(half_x.x) + std::fabs(half_y.x);
  const float ry = std::fabs(half_x.y) + std::fabs(half_y.y);
  return {Vec2{centre.x - rx, centre.y - ry}, Vec2{centre.x + rx, centre.y + ry}};
}

bool OrientedBox::contains(Vec2 point) const {
  // Solve point - centre = a * half_x + b * half_y; inside when both |a| and |b| are at most 1.
  const float det = cross(half_x, half_y);
  if (std::fabs(det) < 1e-12f) return false;  // a box with no area holds nothing
  const Vec2 d = point - centre;
  const float a = cross(d, half_y) / det;
  const float b = cross(half_x, d) / det;
  constexpr float kEdge = 1.0f + 1e-5f;
  return std::fabs(a) <= kEdge && std::fabs(b) <= kEdge;
}

bool OrientedBox::overlaps(const OrientedBox& other) const {
  // Boxes without area share none with anything.
  if (std::fabs(cross(half_x, half_y)) < 1e-12f) return false;
  if (std::fabs(cross(other.half_x, other.half_y)) < 1e-12f) return false;
  // Two convex shapes are apart exactly when some edge normal of one of them separates them.
  const Vec2 axes[4] = {perpendicular(half_x), perpendicular(half_y), perpendicular(other.half_x),
                        perpendicular(other.half_y)};
  const Vec2 between = other.centre - centre;
  for (const Vec2& axis : axes) {
    if (std::fabs(dot(between, axis)) >= radius_on(*this, axis) + radius_on(other, axis)) {
      return false;
    }
  }
  return true;
}

}  // namespace engine
