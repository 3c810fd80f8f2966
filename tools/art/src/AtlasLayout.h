// Where each sprite's cell (the sprite with its padding ring) goes: which page and where on it.
// Pages are as few and as small as the packer manages: each is packed as the smallest size of
// powers of two (at most max_page_px a side, never more than twice as long as wide) that holds
// all the cells still left, or as a full page that holds as many as it can, and is then cut to
// the cells it holds (its right and bottom edges touch a cell). The result depends only on the
// cells and their order, so the same sprites always give the same atlas.
#pragma once

#include <vector>

namespace art {

struct CellSize {
  int w = 0;
  int h = 0;
};

struct PageSize {
  int w = 0;
  int h = 0;
  bool operator==(const PageSize&) const = default;
};

struct CellPlace {
  int page = 0;
  int x = 0;  // pixels from the page's left edge
  int y = 0;  // pixels from the page's top edge
};

struct AtlasLayout {
  std::vector<PageSize> pages;
  // One per input cell, in input order.
  std::vector<CellPlace> cells;

  // Places every cell. Each cell must fit an empty max_page_px square (the caller checks and
  // reports the sprite by name).
  static AtlasLayout plan(const std::vector<CellSize>& cells, int max_page_px);
};

}  // namespace art
