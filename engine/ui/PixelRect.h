// A rectangle on the screen in pixels: origin top left, y down.
#pragma once

#include "engine/math/Vec.h"

namespace engine {

struct PixelRect {
  // Top-left corner.
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  Vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside; an empty rectangle holds nothing.
  bool contains(Vec2 px) const {
    return width > 0.0f && height > 0.0f && px.x >= x && px.x <= x + width && px.y >= y &&
           px.y <= y + height;
  }
};

}  // namespace engine
