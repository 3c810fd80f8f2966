/*
 * Converts between world units and screen pixels, through the main camera when there is one and
 * otherwise by a fixed scale, and finds the screen point that stands for an object.
 */
#include "engine/input/Targets.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

// Without a camera the world is drawn at sprite scale around the screen centre.
constexpr float kFallbackPxPerUnit = 100.0f;

}  // namespace

Vec2 world_to_screen_px(Runtime& runtime, Vec3 world) {
  if (const Camera* camera = Camera::main(runtime)) return camera->world_to_screen(world);
  const Vec2 centre = runtime.screen_size_px() * 0.5f;
  // Screen y points down, hence the minus. On an 800 x 600 screen, world (1, 2) lands on pixel
  // (500, 100).
  return {centre.x + world.x * kFallbackPxPerUnit, centre.y - world.y * kFallbackPxPerUnit};
}

Vec3 screen_to_world(Runtime& runtime, Vec2 px) {
  if (const Camera* camera = Camera::main(runtime)) return camera->screen_to_world(px);
  const Vec2 centre = runtime.screen_size_px() * 0.5f;
  // Exact inverse of the fallback above: pixel (500, 100) gives back (1, 2, 0).
  return {(px.x - centre.x) / kFallbackPxPerUnit, (centre.y - px.y) / kFallbackPxPerUnit, 0.0f};
}

Vec2 target_point_px(Runtime& runtime, const Object& object) {
  // The UI rectangle is already in pixels and needs no conversion, unlike the two world-space
  // choices after it.
  if (const auto rect = UiRect::screen_rect_px_of(object)) return rect->centre();
  if (const auto* collider = object.get<BoxCollider>()) {
    const Vec2 c = collider->world_box().centre;
    return world_to_screen_px(runtime, {c.x, c.y, 0.0f});
  }
  return world_to_screen_px(runtime, object.position());
}

}  // namespace engine
