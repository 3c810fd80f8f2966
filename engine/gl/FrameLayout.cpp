/*
 * Maps screen pixels, with y down from the top left, onto the drawable: to clip space for drawing
 * and to GL scissor boxes for clipping. Both cover the whole drawable, so clipped edges stay in
 * line with what is drawn.
 */
#include "engine/gl/FrameLayout.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {
namespace {

int round_px(float v) {
  return static_cast<int>(std::lround(v));
}

}  // namespace

FrameLayout FrameLayout::for_drawable(Vec2 drawable_px, Vec2 screen_px) {
  FrameLayout f;
  f.drawable_px = drawable_px;
  f.width = round_px(drawable_px.x);
  f.height = round_px(drawable_px.y);
  f.screen_px = (screen_px.x > 0.0f && screen_px.y > 0.0f) ? screen_px : drawable_px;
  f.layout_area = layout_area_for(drawable_px);
  return f;
}

Vec2 FrameLayout::scale() const {
  if (screen_px.x <= 0.0f || screen_px.y <= 0.0f) return {1.0f, 1.0f};
  return {static_cast<float>(width) / screen_px.x, static_cast<float>(height) / screen_px.y};
}

ClipTransform FrameLayout::screen_transform() const {
  if (screen_px.x <= 0.0f || screen_px.y <= 0.0f) return {};
  return {{2.0f / screen_px.x, -2.0f / screen_px.y}, {-1.0f, 1.0f}};
}

ScissorBox FrameLayout::scissor_for(const PixelRect& rect) const {
  const Vec2 k = scale();
  // Edges are rounded, not the width, so touching rectangles share an edge. At scale 1, x 10.4 and
  // width 5.2 give edges 10 and 16.
  const int left = round_px(rect.x * k.x);
  const int right = round_px((rect.x + rect.width) * k.x);
  const int top = round_px(rect.y * k.y);
  const int bottom = round_px((rect.y + rect.height) * k.y);
  ScissorBox box;
  box.enabled = true;
  box.x = left;
  // GL counts scissor rows from the bottom: height 100 and bottom 30 give y 70.
  box.y = height - bottom;
  box.width = std::max(0, right - left);
  box.height = std::max(0, bottom - top);
  return box;
}

}  // namespace engine::gl
