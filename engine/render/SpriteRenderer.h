// Sprite renderer model: what to draw for an object. The GL backend reads it; tests read it.
// The sprite's size and pivot come with the sprite asset; the object's transform places it.
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

// How a sprite meets the sprite masks whose sorting range holds its order (see SpriteMask).
enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Component {
 public:
  ENGINE_COMPONENT(SpriteRenderer)

  SpriteRef sprite;
  // Tint and alpha.
  Color color{};
  // Higher orders draw on top; equal orders draw in scene order.
  int sorting_order = 0;
  MaskInteraction mask_interaction = MaskInteraction::None;
  bool flip_x = false;
  bool flip_y = false;

  float alpha() const { return color.a; }
  void set_alpha(float a) { color.a = a; }

  // Whether there is anything to draw: live (enabled, object active), a sprite, alpha above 0.
  bool is_visible() const;

  static void describe(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace engine
