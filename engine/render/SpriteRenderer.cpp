#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
  t.field("sprite", &SpriteRenderer::sprite);
  t.field("color", &SpriteRenderer::color);
  t.field("sorting_order", &SpriteRenderer::sorting_order);
  t.field("mask_interaction", &SpriteRenderer::mask_interaction, {"none", "inside", "outside"});
  t.field("flip_x", &SpriteRenderer::flip_x);
  t.field("flip_y", &SpriteRenderer::flip_y);
}

}  // namespace engine
