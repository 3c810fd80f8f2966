// A collider's box in the world plane: a centre and two half-edge vectors. The edges need not be
// perpendicular, so a box under a rotated, unevenly scaled parent is still exact.
#pragma once

#include <array>

#include "engine/math/Vec.h"

namespace engine {

struct OrientedBox {
  // World units.
  Vec2 centre{};
  // From the centre to the middle of the right edge, and to the middle of the top edge.
  Vec2 half_x{0.5f, 0.0f};
  Vec2 half_y{0.0f, 0.5f};

  // An axis-aligned box around a centre, from its full size.
  static OrientedBox axis_aligned(Vec2 centre, Vec2 size);

  // Corners counter-clockwise from the bottom left (before rotation).
  std::array<Vec2, 4> corners() const;
  // The smallest axis-aligned box around this one, as {min, max}.
  std::array<Vec2, 2> bounds() const;
  // Points on the edge count as inside.
  bool contains(Vec2 point) const;
  // True when the boxes share some area (separating axis test); boxes that only touch along an
  // edge do not overlap.
  bool overlaps(const OrientedBox& other) const;
};

}  // namespace engine
