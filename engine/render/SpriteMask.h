// Sprite mask model: a sprite whose shape (its pixels with alpha above the cutoff) is drawn into
// the stencil buffer, so that sprites with a mask interaction show only inside or only outside
// it. A mask draws nothing itself. It shapes every masked sprite whose sorting order is in its
// range; without a custom range, every sorting order.
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/scene/Component.h"

namespace engine {

class SpriteRenderer;

class SpriteMask : public Component {
 public:
  ENGINE_COMPONENT(SpriteMask)

  // The shape.
  SpriteRef sprite;
  // Limits the mask to sorting orders from back_sorting_order to front_sorting_order, both
  // included (given either way round).
  bool custom_range = false;
  int front_sorting_order = 0;
  int back_sorting_order = 0;

  // Pixels of the sprite with alpha at or below the cutoff are outside the shape. 0..1, clamped.
  float alpha_cutoff() const;
  void set_alpha_cutoff(float cutoff);

  // Whether the mask takes part in drawing: live (enabled, object active) and with a sprite.
  bool is_active() const;
  // Whether a sprite at this sorting order falls in the mask's range.
  bool covers(int sorting_order) const;
  // Whether this mask shapes the renderer: active, the renderer masked, its order covered.
  bool affects(const SpriteRenderer& renderer) const;

  static void describe(TypeBuilder<SpriteMask>& t);

 private:
  float alpha_cutoff_ = 0.2f;
};

}  // namespace engine
