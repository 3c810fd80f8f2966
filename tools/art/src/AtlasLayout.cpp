#include "tools/art/src/AtlasLayout.h"

#include <algorithm>
#include <cassert>
#include <numeric>
#include <optional>

#include "tools/art/src/Skyline.h"

namespace art {

namespace {

// Page sizes to try, smallest first: powers of two from 64 px up to the largest page (which
// need not be a power of two itself), no side more than twice the other.
std::vector<PageSize> candidate_sizes(int max_page_px) {
  std::vector<int> sides;
  for (int s = 64; s < max_page_px; s *= 2) sides.push_back(s);
  sides.push_back(max_page_px);
  std::vector<PageSize> sizes;
  for (int w : sides) {
    for (int h : sides) {
      if (w <= 2 * h && h <= 2 * w) sizes.push_back({w, h});
    }
  }
  std::sort(sizes.begin(), sizes.end(), [](const PageSize& a, const PageSize& b) {
    const long long area_a = static_cast<long long>(a.w) * a.h;
    const long long area_b = static_cast<long long>(b.w) * b.h;
    if (area_a != area_b) return area_a < area_b;
    return a.w < b.w;  // of two equal areas, the tall page: sprites of a portrait game
  });
  return sizes;
}

// Packs `order` (indices into cells) onto one page of this size; the placements of all of them,
// or nothing when one does not fit.
std::optional<std::vector<PixelPoint>> pack_all(const std::vector<CellSize>& cells,
                                                const std::vector<std::size_t>& order,
                                                PageSize size) {
  Skyline page(size.w, size.h);
  std::vector<PixelPoint> placed;
  placed.reserve(order.size());
  for (std::size_t i : order) {
    auto at = page.insert(cells[i].w, cells[i].h);
    if (!at) return std::nullopt;
    placed.push_back(*at);
  }
  return placed;
}

// Cuts each page to the cells on it: GLES 2 samples a texture of any size when it has no mipmaps
// and clamps at its edges, and every pixel past the last cell would still be decoded, uploaded
// and held in memory at each start of the game.
void trim_pages(const std::vector<CellSize>& cells, AtlasLayout& layout) {
  std::vector<PageSize> used(layout.pages.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const CellPlace& at = layout.cells[i];
    PageSize& page = used[static_cast<std::size_t>(at.page)];
    page.w = std::max(page.w, at.x + cells[i].w);
    page.h = std::max(page.h, at.y + cells[i].h);
  }
  layout.pages = std::move(used);
}

}  // namespace

AtlasLayout AtlasLayout::plan(const std::vector<CellSize>& cells, int max_page_px) {
  AtlasLayout layout;
  layout.cells.resize(cells.size());

  // Tallest first, then widest: the skyline stays flat and little space is lost.
  std::vector<std::size_t> left(cells.size());
  std::iota(left.begin(), left.end(), std::size_t{0});
  std::stable_sort(left.begin(), left.end(), [&](std::size_t a, std::size_t b) {
    if (cells[a].h != cells[b].h) return cells[a].h > cells[b].h;
    return cells[a].w > cells[b].w;
  });

  const std::vector<PageSize> sizes = candidate_sizes(max_page_px);
  while (!left.empty()) {
    const int page = static_cast<int>(layout.pages.size());
    bool finished = false;
    for (const PageSize& size : sizes) {
      if (auto placed = pack_all(cells, left, size)) {
        for (std::size_t k = 0; k < left.size(); ++k) {
          layout.cells[left[k]] = {page, (*placed)[k].x, (*placed)[k].y};
        }
        layout.pages.push_back(size);
        left.clear();
        finished = true;
        break;
      }
    }
    if (finished) break;

    // Nothing holds all that is left: fill a full page and carry the rest to the next one.
    Skyline full(max_page_px, max_page_px);
    std::vector<std::size_t> rest;
    for (std::size_t i : left) {
      if (auto at = full.insert(cells[i].w, cells[i].h)) {
        layout.cells[i] = {page, at->x, at->y};
      } else {
        rest.push_back(i);
      }
    }
    assert(rest.size() < left.size() && "a cell larger than a page reached the layout");
    if (rest.size() == left.size()) break;  // never in a checked build; stops a loop otherwise
    layout.pages.push_back({max_page_px, max_page_px});
    left = std::move(rest);
  }
  trim_pages(cells, layout);
  return layout;
}

}  // namespace art
