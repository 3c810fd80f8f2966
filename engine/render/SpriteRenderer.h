// Sprite renderer model: what to draw for an object. The GL backend reads it; tests read it.
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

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

  static void describe(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace engine
