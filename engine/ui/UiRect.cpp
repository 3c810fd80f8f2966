#include "engine/ui/UiRect.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// How a rectangle's own space maps to its canvas: canvas point = origin + scale * local point.
// Local points are measured from the pivot, y up, in reference units.
struct Frame {
  Vec2 origin{};
  Vec2 scale{1.0f, 1.0f};
  // The rectangle in its own space.
  Vec2 local_min{};
  Vec2 local_size{};
  // Screen pixels per canvas unit, and the screen height (to turn y down).
  float px_per_unit = 1.0f;
  float screen_height_px = 0.0f;
};

Vec2 mul2(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

// The frame children of `object` are laid out in: its UiRect, its canvas, or the screen.
Frame parent_frame_for(const Object& object);

Frame canvas_frame(const Canvas& canvas) {
  Frame f;
  f.local_size = canvas.size();
  f.px_per_unit = canvas.scale_factor();
  f.screen_height_px = canvas.runtime().screen_size_px().y;
  return f;
}

Frame frame_of(const UiRect& rect) {
  const Object& o = rect.object();
  const Frame parent = parent_frame_for(o);
  const Vec2 anchor_lo = parent.local_min + mul2(rect.anchor_min, parent.local_size);
  const Vec2 anchor_hi = parent.local_min + mul2(rect.anchor_max, parent.local_size);
  const Vec2 span = anchor_hi - anchor_lo;
  const Vec2 size = span + rect.size;
  const Vec2 pivot_in_parent =
      anchor_lo + mul2(span, rect.pivot) + rect.anchored_position + o.local_position().xy();

  Frame f = parent;
  f.origin = parent.origin + mul2(parent.scale, pivot_in_parent);
  f.scale = mul2(parent.scale, o.local_scale().xy());
  f.local_min = mul2(size, rect.pivot) * -1.0f;
  f.local_size = size;
  return f;
}

Frame frame_for(const Object& object) {
  if (const Canvas* canvas = object.get<Canvas>()) return canvas_frame(*canvas);
  if (const UiRect* rect = object.get<UiRect>()) return frame_of(*rect);
  return parent_frame_for(object);
}

Frame parent_frame_for(const Object& object) {
  for (const Object* p = object.parent(); p; p = p->parent()) {
    if (p->get<Canvas>() || p->get<UiRect>()) return frame_for(*p);
  }
  Frame screen;
  screen.screen_height_px = object.runtime().screen_size_px().y;
  screen.local_size = object.runtime().screen_size_px();
  return screen;
}

PixelRect to_pixels(const Frame& f) {
  // A negative scale mirrors the rectangle; it still covers the same area.
  const Vec2 a = f.origin + mul2(f.scale, f.local_min);
  const Vec2 b = f.origin + mul2(f.scale, f.local_min + f.local_size);
  const float left = std::min(a.x, b.x) * f.px_per_unit;
  const float right = std::max(a.x, b.x) * f.px_per_unit;
  const float bottom = std::min(a.y, b.y) * f.px_per_unit;
  const float top = std::max(a.y, b.y) * f.px_per_unit;
  return {left, f.screen_height_px - top, right - left, top - bottom};
}

}  // namespace

PixelRect UiRect::screen_rect_px() const {
  return to_pixels(frame_of(*this));
}

void UiRect::move_by_px(Vec2 delta_px) {
  const Frame parent = parent_frame_for(object());
  const float sx = parent.scale.x * parent.px_per_unit;
  const float sy = parent.scale.y * parent.px_per_unit;
  // A parent scaled to nothing leaves nowhere to move.
  if (sx == 0.0f || sy == 0.0f) return;
  anchored_position.x += delta_px.x / sx;
  anchored_position.y -= delta_px.y / sy;
}

std::optional<PixelRect> UiRect::screen_rect_px_of(const Object& object) {
  if (const Canvas* canvas = object.get<Canvas>()) return canvas->screen_rect_px();
  if (const UiRect* rect = object.get<UiRect>()) return rect->screen_rect_px();
  return std::nullopt;
}

void UiRect::describe(TypeBuilder<UiRect>& t) {
  t.field("anchor_min", &UiRect::anchor_min);
  t.field("anchor_max", &UiRect::anchor_max);
  t.field("pivot", &UiRect::pivot);
  t.field("anchored_position", &UiRect::anchored_position);
  t.field("size", &UiRect::size);
}

}  // namespace engine
