/*
 * Derives the canvas scale and its size in reference units from the runtime's screen. Nothing is
 * cached, so a resized screen counts from the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Runtime.h"

namespace engine {

float Canvas::scale_factor() const {
  const Vec2 screen = runtime().screen_size_px();
  // Keeps zero and negative sizes out of the divisions and logarithms below.
  if (reference_resolution.x <= 0.0f || reference_resolution.y <= 0.0f || screen.x <= 0.0f ||
      screen.y <= 0.0f) {
    return 1.0f;
  }
  const float by_width = std::log2(screen.x / reference_resolution.x);
  const float by_height = std::log2(screen.y / reference_resolution.y);
  // The smaller ratio wins: a 1080x1620 reference on a 1080x1920 screen gives 1 and about 1.19, so
  // the scale is 1 and size() is 1080x1920.
  if (expand) return std::exp2(std::min(by_width, by_height));
  // With ratios 2 and 0.5 and a match of 0.5, the logs 1 and -1 blend to 0, a scale of 1.
  return std::exp2(lerp(by_width, by_height, std::clamp(match_width_or_height, 0.0f, 1.0f)));
}

Vec2 Canvas::size() const {
  return runtime().screen_size_px() / scale_factor();
}

PixelRect Canvas::screen_rect_px() const {
  const Vec2 screen = runtime().screen_size_px();
  return {0.0f, 0.0f, screen.x, screen.y};
}

Canvas* Canvas::of(const Object& object) {
  for (const Object* o = &object; o; o = o->parent()) {
    if (auto* canvas = o->get<Canvas>()) return canvas;
  }
  return nullptr;
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
  t.field("reference_resolution", &Canvas::reference_resolution);
  t.field("expand", &Canvas::expand);
  t.field("match_width_or_height", &Canvas::match_width_or_height);
  t.field("sort_order", &Canvas::sort_order);
}

}  // namespace engine
