// The root of a screen-space UI, drawn over the world. Its children are laid out in a reference
// resolution and the whole canvas is scaled to the screen. By default it expands: the scale is
// the largest at which the whole reference layout fits, and a screen of another shape adds canvas
// at two edges, so that what is anchored to the middle stays with the world's layout area and
// what is anchored to an edge or a corner stays at the screen's edge or corner. Without expand
// it matches the screen's width, its height or a blend of both, and may cut the layout. Canvases
// with a higher sort order are drawn over lower ones; equal orders draw in scene order. The canvas
// always covers the whole screen: its object's transform is not used.
#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/PixelRect.h"

namespace engine {

class Canvas : public Component {
 public:
  ENGINE_COMPONENT(Canvas)

  // The screen the layout was made for, in reference units (pixels of that screen).
  Vec2 reference_resolution{1080.0f, 1620.0f};
  // The whole reference layout always fits the screen (see above).
  bool expand = true;
  // Without expand: 0 scales with the screen's width, 1 with its height; in between blends them
  // (in log space, so halving one side and doubling the other cancel out).
  float match_width_or_height = 0.0f;
  int sort_order = 0;

  // Screen pixels per reference unit for the runtime's screen now.
  float scale_factor() const;
  // The canvas in reference units: the whole screen divided by the scale factor.
  Vec2 size() const;
  // The whole screen.
  PixelRect screen_rect_px() const;

  // The canvas an object belongs to: the nearest one on it or above it, or null.
  static Canvas* of(const Object& object);

  static void describe(TypeBuilder<Canvas>& t);
};

}  // namespace engine
