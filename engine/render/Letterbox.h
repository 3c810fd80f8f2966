// The game is laid out at 2:3 portrait. A window of another shape shows the game area centred,
// as large as fits, with bars around it: never stretched. Renderer and input mapping share this.
#pragma once

#include "engine/math/Vec.h"

namespace engine {

struct Letterbox {
  // The game area inside the window, in window pixels (origin top left).
  Vec2 origin_px;
  Vec2 size_px;

  // A window point to a game-area point (the runtime's screen pixels).
  Vec2 to_game(Vec2 window_px) const { return window_px - origin_px; }
};

inline constexpr float kGameAspect = 2.0f / 3.0f;

inline Letterbox letterbox_for(Vec2 window_px) {
  if (window_px.x <= 0.0f || window_px.y <= 0.0f) return {};
  Vec2 size = window_px;
  if (window_px.x / window_px.y > kGameAspect) {
    size.x = window_px.y * kGameAspect;
  } else {
    size.y = window_px.x / kGameAspect;
  }
  return {{(window_px.x - size.x) * 0.5f, (window_px.y - size.y) * 0.5f}, size};
}

}  // namespace engine
