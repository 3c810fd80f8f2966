/*
 * Fills shelves stacked down the page from the top, and never moves or frees a rectangle once it
 * is placed.
 */
#include "engine/gl/ShelfPacker.h"

namespace engine::gl {

std::optional<PixelPoint> ShelfPacker::place(int width, int height) {
  if (width <= 0 || height <= 0 || width > width_ || height > height_) return std::nullopt;
  // The lowest shelf it fits on wastes the least height.
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves_) {
    if (height <= shelf.height && shelf.used_width + width <= width_ &&
        (!best || shelf.height < best->height)) {
      best = &shelf;
    }
  }
  if (!best) {
    if (next_shelf_y_ + height > height_) return std::nullopt;
    // The first rectangle fixes the shelf's height: after a 20 px one, a 21 px one needs another
    // shelf.
    shelves_.push_back({next_shelf_y_, height, 0});
    next_shelf_y_ += height;
    best = &shelves_.back();
  }
  const PixelPoint corner{best->used_width, best->y};
  best->used_width += width;
  return corner;
}

}  // namespace engine::gl
