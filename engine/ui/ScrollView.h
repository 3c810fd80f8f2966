// A scroll view: a content rectangle seen through a viewport rectangle, dragged with the finger.
//
// The normalised positions place the content: horizontally 0 shows its left edge at the
// viewport's left and 1 its right edge at the viewport's right; vertically 0 shows its bottom
// at the viewport's bottom and 1 its top at the viewport's top. Both stay within 0..1 (no
// overscroll, no inertia). Along an axis where the content is no larger than the viewport the
// content is left where it is. The content is placed on creation, whenever a position is set and
// while dragged; the scroll view owns the content's anchored position.
//
// UI elements inside the viewport only take the pointer where the viewport shows them.
#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/PixelRect.h"

namespace engine {

class UiRect;

class ScrollView : public Component {
 public:
  ENGINE_COMPONENT(ScrollView)

  Ref<UiRect> content;
  // Unset: the scroll view's own rectangle.
  Ref<UiRect> viewport;
  // Which ways a drag scrolls.
  bool horizontal = true;
  bool vertical = true;

  float horizontal_normalized_position() const { return horizontal_; }
  float vertical_normalized_position() const { return vertical_; }
  void set_horizontal_normalized_position(float position);
  void set_vertical_normalized_position(float position);

  // The viewport on screen (nothing when there is no rectangle for it).
  PixelRect viewport_rect_px() const;
  // Moves the content with the finger by a pointer movement in pixels (y down).
  void drag_by_px(Vec2 delta_px);
  // Puts the content where the normalised positions say.
  void place_content();

  void on_create() override { place_content(); }

  static void describe(TypeBuilder<ScrollView>& t);

 private:
  float horizontal_ = 0.0f;
  float vertical_ = 1.0f;
};

}  // namespace engine
