// atlas.yaml, the asset build's index of its pages and sprites (the format is in SpriteAtlas.h),
// read and checked with no GL: every sprite must lie inside its page, and every page's file must
// be there and whole.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace engine::gl {

// Nine-slice borders in pixels of the sprite: the parts that keep their size when a UI image
// stretches.
struct SpriteBorder {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  bool any() const { return left > 0 || right > 0 || top > 0 || bottom > 0; }
};

// A sprite of atlas.yaml, checked against its page.
struct IndexSprite {
  std::string name;
  int page = 0;
  int x = 0, y = 0, w = 0, h = 0;
  Vec2 pivot{0.5f, 0.5f};
  SpriteBorder border;
};

// atlas.yaml as read on the worker: the pages and their sizes, and the sprites.
struct AtlasIndex {
  bool found = false;
  std::string error;  // empty when the index and every page's head read
  struct Page {
    std::filesystem::path file;
    int width = 0;
    int height = 0;
  };
  std::vector<Page> pages;
  // How many pages, from the first, the first scene draws: they are decoded at once, the rest
  // once the first frame is drawn. All of them when atlas.yaml does not say.
  std::size_t first_scene_pages = 0;
  std::vector<IndexSprite> sprites;
};

// Reads <atlas_dir>/atlas.yaml and the head of every page. No file is found = false; a fault
// is one message in error ("<file>: cause"), naming the first page of the list that cannot be
// read.
AtlasIndex read_index(const std::filesystem::path& atlas_dir);

}  // namespace engine::gl
