// A UI rectangle, laid out in its parent's rectangle (the nearest UI rectangle above it, else its
// canvas, else the whole screen at one pixel per unit). All lengths are reference units.
//
//   anchors    two points in the parent rectangle, (0,0) its bottom left and (1,1) its top right.
//              Equal anchors pin the rectangle to a point; apart, they stretch it with the parent.
//   size       added to the span between the anchors: with equal anchors it is the size.
//   pivot      the point of the rectangle (0..1 each way) that sits at the anchored position,
//              and that scaling happens around.
//   anchored_position  from the anchor point (between the anchors, weighted by the pivot) to the
//              pivot, y up.
//
// The object's transform joins in so that tweens work on UI too: its local position (x, y) adds
// to the anchored position and its local scale (x, y) scales the rectangle and its children
// around the pivot. Rotation is not modelled.
#pragma once

#include <optional>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/PixelRect.h"

namespace engine {

class UiRect : public Component {
 public:
  ENGINE_COMPONENT(UiRect)

  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchored_position{};
  Vec2 size{100.0f, 100.0f};

  // Where the rectangle is on screen now.
  PixelRect screen_rect_px() const;
  // Shifts the rectangle on screen by a number of pixels (y down), through anchored_position.
  void move_by_px(Vec2 delta_px);

  // The screen rectangle of a UI object: its UiRect's, or the whole screen for a canvas.
  // Nothing for an object outside the UI.
  static std::optional<PixelRect> screen_rect_px_of(const Object& object);

  static void describe(TypeBuilder<UiRect>& t);
};

}  // namespace engine
