/*
 * Fills one page by keeping a left-to-right list of column runs that together cover its width
 * without gaps. insert tries the left end of each run, fit_row tells how deep the rectangle would
 * rest there, and take rewrites the list around the winner.
 */
#include "tools/art/src/Skyline.h"

#include <algorithm>
#include <limits>

namespace art {

Skyline::Skyline(int width, int height) : width_(width), height_(height) {
  segments_.push_back({0, 0, width});
}

int Skyline::fit_row(std::size_t i, int w) const {
  const int x = segments_[i].x;
  if (x + w > width_) return -1;
  int row = 0;
  // The deepest run touched decides: over runs at depths 10 and 30 the answer is 30, and the gap
  // above the first is not offered again.
  for (std::size_t j = i; j < segments_.size() && segments_[j].x < x + w; ++j) {
    row = std::max(row, segments_[j].y);
  }
  return row;
}

std::optional<PixelPoint> Skyline::insert(int w, int h) {
  if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
  int best_bottom = std::numeric_limits<int>::max();
  std::optional<PixelPoint> best;
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    const int row = fit_row(i, w);
    if (row < 0) break;  // segments only move right from here
    if (row + h > height_) continue;
    // Strictly less, so on a tie the leftmost place stays.
    if (row + h < best_bottom) {
      best_bottom = row + h;
      best = PixelPoint{segments_[i].x, row};
    }
  }
  if (best) take(best->x, best->y, w, h);
  return best;
}

void Skyline::take(int x, int y, int w, int h) {
  std::vector<Segment> next;
  next.reserve(segments_.size() + 2);
  bool placed = false;
  for (const Segment& s : segments_) {
    const int s_end = s.x + s.width;
    if (s_end <= x || s.x >= x + w) {
      if (!placed && s.x >= x + w) {
        next.push_back({x, y + h, w});
        placed = true;
      }
      next.push_back(s);
      continue;
    }
    // The part of this segment left of the new rectangle stays; the covered part goes.
    if (s.x < x) next.push_back({s.x, s.y, x - s.x});
    if (!placed) {
      next.push_back({x, y + h, w});
      placed = true;
    }
    // A rectangle 30 wide at x 0 on a run 100 wide leaves columns 30 to 99 at their old depth.
    if (s_end > x + w) next.push_back({x + w, s.y, s_end - (x + w)});
  }
  if (!placed) next.push_back({x, y + h, w});
  // Neighbours at the same depth become one, so wide rectangles see the whole run.
  segments_.clear();
  for (const Segment& s : next) {
    if (!segments_.empty() && segments_.back().y == s.y) {
      segments_.back().width += s.width;
    } else {
      segments_.push_back(s);
    }
  }
}

}  // namespace art
