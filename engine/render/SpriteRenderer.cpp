/*
 * Rules out renderers with nothing to show and lists the fields that scene data may set.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

bool SpriteRenderer::is_visible() const {
  return is_live() && !sprite.empty() && color.a > 0.0f;
}

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
  t.field("sprite", &SpriteRenderer::sprite);
  t.field("color", &SpriteRenderer::color);
  t.field("sorting_order", &SpriteRenderer::sorting_order);
  // Names follow the enum's order: "outside" is index 2, VisibleOutsideMask.
  t.field("mask_interaction", &SpriteRenderer::mask_interaction, {"none", "inside", "outside"});
  t.field("flip_x", &SpriteRenderer::flip_x);
  t.field("flip_y", &SpriteRenderer::flip_y);
}

}  // namespace engine
