// The sprite atlas the renderer reads: RGBA pages and an index, atlas/atlas.yaml:
//
//   pages: [atlas_0.png, atlas_1.png]
//   first_scene_pages: 1        (when built with groups: see first_scene_pages())
//   sprites:
//     demo_ball: {page: 0, x: 2, y: 2, w: 150, h: 150, pivot: [0.5, 0.5]}
//     demo_button: {page: 0, x: 156, y: 2, w: 300, h: 120, pivot: [0.5, 0.5],
//                   border: [40, 40, 40, 40]}      (one line in the file)
//
// x, y, w, h are pixels of the page (y from the top of the PNG). Every sprite sits in a ring of
// padding filled with its own edge pixels, so filtering at its edge never picks up a neighbour;
// the transparent pixels of a sprite carry the colour of the shape next to them for the same
// reason. The same sprites and settings always give the same bytes, whatever order they came in.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/art/src/RgbaImage.h"
#include "tools/art/src/SpriteSettings.h"

namespace art {

// A rasterised sprite before packing; its name is its SVG's file name without ".svg".
struct SpriteSource {
  std::string name;
  RgbaImage image;
};

struct AtlasOptions {
  // Largest page side in pixels: 2048 is what every phone GPU we aim at samples.
  int max_page_px = 2048;
  // Width of the extruded ring round each sprite, in pixels.
  int padding_px = 2;
  // How far (pixels) colour is spread into a sprite's transparent pixels.
  int bleed_px = 8;
};

struct AtlasSprite {
  std::string name;
  int page = 0;
  int x = 0, y = 0, w = 0, h = 0;
  std::array<float, 2> pivot{0.5f, 0.5f};
  std::optional<std::array<int, 4>> border;
};

// Which sprites share pages: group number by sprite name. Each group is packed on pages of its
// own, groups in ascending order, so page numbers follow the groups; sprites not listed make one
// last group. The asset build numbers the groups by the scene that first names each sprite
// (SceneUse.h), so that a scene waits for its own pages only, the title's before any other.
using SpriteGroups = std::map<std::string, int>;

class Atlas {
 public:
  // Packs the sprites. Throws ArtError for a sprite too large for a page, a name given twice or
  // not usable as an asset name, an empty picture, settings for a sprite that does not exist,
  // or a border wider than its sprite. Names in `groups` that are no sprite are ignored.
  static Atlas build(std::vector<SpriteSource> sprites,
                     const std::map<std::string, SpriteSettings>& settings,
                     const AtlasOptions& options = {}, const SpriteGroups& groups = {});

  const std::vector<RgbaImage>& pages() const { return pages_; }
  // How many pages, from the first, hold group 0 (the first scene's sprites); none when the
  // atlas was built without groups. atlas.yaml says it as first_scene_pages: the game decodes
  // those before anything else and the others once its first frame is drawn.
  std::optional<int> first_scene_pages() const { return first_scene_pages_; }
  // Sorted by name.
  const std::vector<AtlasSprite>& sprites() const { return sprites_; }
  // The sprite of this name, or null.
  const AtlasSprite* find(const std::string& name) const;

  // The text of atlas.yaml.
  std::string index_yaml() const;
  // Writes atlas.yaml and atlas_<n>.png into dir (made if missing) and removes page files left
  // over from a larger atlas. Throws ArtError.
  void write(const std::filesystem::path& dir) const;

  // The file name of page n: atlas_<n>.png.
  static std::string page_file_name(std::size_t n);

 private:
  std::vector<RgbaImage> pages_;
  std::vector<AtlasSprite> sprites_;
  std::optional<int> first_scene_pages_;
};

}  // namespace art
