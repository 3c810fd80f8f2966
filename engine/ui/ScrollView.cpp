/*
 * Turns the two normalised positions into a place on screen for the content. Setters and drags
 * change only the positions and then call place_content(), which measures both rectangles afresh
 * and moves the content by the difference. The hidden length, content size minus viewport size, is
 * the distance that positions 0 to 1 span on an axis.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/ui/UiRect.h"

namespace engine {

void ScrollView::set_horizontal_normalized_position(float position) {
  horizontal_ = std::clamp(position, 0.0f, 1.0f);
  place_content();
}

void ScrollView::set_vertical_normalized_position(float position) {
  vertical_ = std::clamp(position, 0.0f, 1.0f);
  place_content();
}

// With neither rectangle the result is empty and contains no point, so hit testing treats
// everything inside the view as clipped.
PixelRect ScrollView::viewport_rect_px() const {
  if (const UiRect* rect = viewport.get()) return rect->screen_rect_px();
  if (const UiRect* own = object().get<UiRect>()) return own->screen_rect_px();
  return {};
}

void ScrollView::drag_by_px(Vec2 delta_px) {
  const UiRect* c = content.get();
  if (!c) return;
  const PixelRect content_px = c->screen_rect_px();
  const PixelRect view_px = viewport_rect_px();
  const float hidden_x = content_px.width - view_px.width;
  const float hidden_y = content_px.height - view_px.height;
  // Content dragged right shows more of its left; dragged down, more of its top.
  if (horizontal && hidden_x > 0.0f) {
    // With content 500 wide in a viewport of 300, 200 pixels are hidden, so a drag of 50 to the
    // right lowers the position by 0.25. The check on the hidden length also keeps the division
    // away from zero.
    horizontal_ = std::clamp(horizontal_ - delta_px.x / hidden_x, 0.0f, 1.0f);
  }
  if (vertical && hidden_y > 0.0f) {
    // The sign is opposite to the horizontal one because position 1 is the top.
    vertical_ = std::clamp(vertical_ + delta_px.y / hidden_y, 0.0f, 1.0f);
  }
  place_content();
}

void ScrollView::place_content() {
  UiRect* c = content.get();
  if (!c) return;
  const PixelRect content_px = c->screen_rect_px();
  const PixelRect view_px = viewport_rect_px();
  const float hidden_x = content_px.width - view_px.width;
  const float hidden_y = content_px.height - view_px.height;
  Vec2 delta{};
  if (hidden_x > 0.0f) delta.x = (view_px.x - horizontal_ * hidden_x) - content_px.x;
  // At position 1 the two tops meet. At 0 the content starts a full hidden length above the
  // viewport's top, which brings the bottoms together.
  if (hidden_y > 0.0f) delta.y = (view_px.y - (1.0f - vertical_) * hidden_y) - content_px.y;
  if (delta.x != 0.0f || delta.y != 0.0f) c->move_by_px(delta);
}

void ScrollView::describe(TypeBuilder<ScrollView>& t) {
  t.field("content", &ScrollView::content);
  t.field("viewport", &ScrollView::viewport);
  t.field("horizontal", &ScrollView::horizontal);
  t.field("vertical", &ScrollView::vertical);
  t.field("horizontal_normalized_position", &ScrollView::horizontal_);
  t.field("vertical_normalized_position", &ScrollView::vertical_);
}

}  // namespace engine
