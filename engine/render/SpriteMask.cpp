/*
 * Decides whether a mask shapes a given sprite: the mask must be live and have a sprite, the
 * renderer must ask for masking, and its sorting order must lie in the mask's range. The cutoff
 * plays no part in that decision.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"

namespace engine {

// Scene data writes the field unchecked, so the getter clamps as well.
float SpriteMask::alpha_cutoff() const {
  return std::clamp(alpha_cutoff_, 0.0f, 1.0f);
}

void SpriteMask::set_alpha_cutoff(float cutoff) {
  alpha_cutoff_ = std::clamp(cutoff, 0.0f, 1.0f);
}

bool SpriteMask::is_active() const {
  return is_live() && !sprite.empty();
}

bool SpriteMask::covers(int sorting_order) const {
  if (!custom_range) return true;
  // Sorts the two ends, so back 5 and front 2 cover orders 2 to 5, just as back 2 and front 5 do.
  const auto [low, high] = std::minmax(back_sorting_order, front_sorting_order);
  return sorting_order >= low && sorting_order <= high;
}

bool SpriteMask::affects(const SpriteRenderer& renderer) const {
  return is_active() && renderer.mask_interaction != MaskInteraction::None &&
         covers(renderer.sorting_order);
}

void SpriteMask::describe(TypeBuilder<SpriteMask>& t) {
  t.field("sprite", &SpriteMask::sprite);
  t.field("alpha_cutoff", &SpriteMask::alpha_cutoff_);
  t.field("custom_range", &SpriteMask::custom_range);
  t.field("front_sorting_order", &SpriteMask::front_sorting_order);
  t.field("back_sorting_order", &SpriteMask::back_sorting_order);
}

}  // namespace engine
