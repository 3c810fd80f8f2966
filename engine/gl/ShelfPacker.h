// Places rectangles on a page in shelves: rows as tall as their tallest rectangle, filled left
// to right. Good enough for the handful of sprites made at run time (tests, placeholders); the
// asset build packs the real atlas offline.
#pragma once

#include <optional>
#include <vector>

namespace engine::gl {

struct PixelPoint {
  int x = 0;
  int y = 0;
};

class ShelfPacker {
 public:
  // An empty page of width x height pixels.
  ShelfPacker(int width, int height) : width_(width), height_(height) {}

  // The top-left corner of a free width x height rectangle, now taken; nothing when the page
  // has no room for it.
  std::optional<PixelPoint> place(int width, int height);

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int used_width = 0;
  };

  int width_;
  int height_;
  int next_shelf_y_ = 0;
  std::vector<Shelf> shelves_;
};

}  // namespace engine::gl
