/*
 * Maps between screen pixels and the world plane. Both directions derive the view afresh from
 * zoom, aspect and the object's position, so nothing is cached that a move or resize could leave
 * stale.
 */
#include "engine/render/Camera.h"

#include "engine/render/LayoutArea.h"
#include "engine/runtime/Runtime.h"

namespace engine {

Camera* Camera::main(const Runtime& runtime) {
  for (Object* o : runtime.all_objects()) {
    if (o->being_destroyed()) continue;
    for (const auto& c : o->components()) {
      auto* camera = dynamic_cast<Camera*>(c.get());
      if (camera && camera->is_live()) return camera;
    }
  }
  return nullptr;
}

Vec2 Camera::screen_px() const {
  return object().runtime().screen_size_px();
}

float Camera::aspect() const {
  if (aspect_ > 0.0f) return aspect_;
  const Vec2 px = screen_px();
  // A screen with no height counts as square, which avoids dividing by zero.
  return px.y > 0.0f ? px.x / px.y : 1.0f;
}

Vec2 Camera::view_size() const {
  const float height = kViewHeightAtZoom1 / (zoom > 0.0f ? zoom : 1.0f);
  const float a = aspect();
  // Narrower than the layout area: its width is what must fit, and the screen shows more above
  // and below it.
  if (a < kLayoutAspect) {
    // At zoom 1 and aspect 0.5 the width stays 10 * 2/3 = 6.67, and the height grows from 10 to
    // 13.33.
    const float width = height * kLayoutAspect;
    return {width, width / a};
  }
  return {height * a, height};
}

Vec2 Camera::centre() const {
  return object().position().xy();
}

Vec3 Camera::screen_to_world(Vec2 px) const {
  const Vec2 screen = screen_px();
  const Vec2 view = view_size();
  const Vec2 c = centre();
  if (screen.x <= 0.0f || screen.y <= 0.0f) return {c.x, c.y, 0.0f};
  // Pixel y runs down and world y up, hence the swapped subtraction: px.y = 0 gives half a view
  // above the centre.
  return {c.x + (px.x / screen.x - 0.5f) * view.x, c.y + (0.5f - px.y / screen.y) * view.y, 0.0f};
}

Vec2 Camera::world_to_screen(Vec3 world) const {
  const Vec2 screen = screen_px();
  const Vec2 view = view_size();
  const Vec2 c = centre();
  // Must stay the inverse of screen_to_world, flipped y included.
  return {(0.5f + (world.x - c.x) / view.x) * screen.x,
          (0.5f - (world.y - c.y) / view.y) * screen.y};
}

void Camera::describe(TypeBuilder<Camera>& t) {
  t.field("zoom", &Camera::zoom);
  t.field("background", &Camera::background);
  t.field("aspect", &Camera::aspect_);
}

}  // namespace engine
