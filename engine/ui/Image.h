// UI image model: a sprite in a UI rectangle, optionally filled part-way (bars, radial timers).
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Component {
 public:
  ENGINE_COMPONENT(Image)

  SpriteRef sprite;
  Color color{};
  FillMethod fill_method = FillMethod::None;
  // Which way a horizontal fill grows: false from the left, true from the right.
  bool fill_from_end = false;
  // Whether the image takes pointer-down (and so hides what is under it from the world).
  bool raycast_target = true;

  // 0..1, clamped.
  float fill_amount() const { return fill_amount_; }
  void set_fill_amount(float amount);

  static void describe(TypeBuilder<Image>& t);

 private:
  float fill_amount_ = 1.0f;
};

}  // namespace engine
