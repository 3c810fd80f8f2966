// One atlas page being filled: the skyline packer keeps, for each run of columns, how far down
// the page is taken, and puts each new rectangle where its bottom edge ends highest up (then
// furthest left). Simple, fast and good enough for a few hundred sprites.
#pragma once

#include <optional>
#include <vector>

namespace art {

struct PixelPoint {
  int x = 0;
  int y = 0;
};

class Skyline {
 public:
  // An empty page of this size in pixels.
  Skyline(int width, int height);

  // Finds room for a w x h rectangle and takes it; its top-left corner (y down), or nothing
  // when it does not fit.
  std::optional<PixelPoint> insert(int w, int h);

 private:
  struct Segment {
    int x;
    int y;  // the first free row under this run of columns
    int width;
  };

  // The lowest row a rectangle of width w starting at segment i can sit at; -1 when it would
  // run off the page's right edge.
  int fit_row(std::size_t i, int w) const;
  void take(int x, int y, int w, int h);

  int width_;
  int height_;
  std::vector<Segment> segments_;
};

}  // namespace art
