// The scenes are laid out in a 2:3 portrait area. Phones come in every shape from 3:4 to 9:21:
// the window is all game, with the layout area whole and centred in it, and the camera and the
// UI canvases show what lies beyond the area (more of the scene's world, interface pinned to the
// screen's edges) instead of bars. Camera, canvas and renderer share this.
#pragma once

#include "engine/math/Vec.h"

namespace engine {

// Width / height of the area every scene is laid out in.
inline constexpr float kLayoutAspect = 2.0f / 3.0f;

struct LayoutArea {
  // The area inside the screen, in screen pixels (origin top left).
  Vec2 origin_px;
  Vec2 size_px;

  bool contains(Vec2 px) const {
    return px.x >= origin_px.x && px.y >= origin_px.y && px.x < origin_px.x + size_px.x &&
           px.y < origin_px.y + size_px.y;
  }
};

// The largest rectangle of `aspect` (width / height) that fits the screen, centred in it.
inline LayoutArea layout_area_for(Vec2 screen_px, float aspect = kLayoutAspect) {
  if (screen_px.x <= 0.0f || screen_px.y <= 0.0f || aspect <= 0.0f) return {};
  Vec2 size = screen_px;
  if (screen_px.x / screen_px.y > aspect) {
    size.x = screen_px.y * aspect;
  } else {
    size.y = screen_px.x / aspect;
  }
  return {{(screen_px.x - size.x) * 0.5f, (screen_px.y - size.y) * 0.5f}, size};
}

}  // namespace engine
