#include "tools/art/src/Atlas.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <system_error>

#include "tools/art/src/ArtError.h"
#include "tools/art/src/AtlasLayout.h"

namespace art {

namespace {

// Sprite names go into atlas.yaml unquoted and are typed into scene files: keep them plain.
bool is_plain_name(const std::string& name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

void check_sprites(const std::vector<SpriteSource>& sprites,
                   const std::map<std::string, SpriteSettings>& settings,
                   const AtlasOptions& options) {
  const int room = options.max_page_px - 2 * options.padding_px;
  std::set<std::string> names;
  for (const SpriteSource& s : sprites) {
    if (!is_plain_name(s.name)) {
      fail("sprite \"{}\": a sprite name is letters, digits, '_' and '-' only", s.name);
    }
    if (!names.insert(s.name).second) {
      fail("sprite \"{}\" comes from two pictures: rename one of the SVG files", s.name);
    }
    if (s.image.empty()) fail("sprite \"{}\" has no pixels", s.name);
    if (s.image.width() > room || s.image.height() > room) {
      fail(
          "sprite \"{}\" is {}x{} px, too large for an atlas page: with {} px padding a page "
          "holds at most {}x{} px; draw it smaller or split it",
          s.name, s.image.width(), s.image.height(), options.padding_px, room, room);
    }
  }
  for (const auto& [name, s] : settings) {
    auto it = std::find_if(sprites.begin(), sprites.end(),
                           [&](const SpriteSource& src) { return src.name == name; });
    if (it == sprites.end()) {
      fail("sprites.yaml has settings for \"{}\", but there is no such sprite", name);
    }
    if (s.border) {
      const auto& b = *s.border;
      if (b[0] + b[1] > it->image.width() || b[2] + b[3] > it->image.height()) {
        fail("the border [{}, {}, {}, {}] of \"{}\" is larger than the sprite ({}x{} px)", b[0],
             b[1], b[2], b[3], name, it->image.width(), it->image.height());
      }
    }
  }
}

// Repeats the sprite's outermost pixels into the padding ring around it.
void extrude(RgbaImage& page, int x, int y, int w, int h, int pad) {
  for (int k = 1; k <= pad; ++k) {
    for (int col = x; col < x + w; ++col) {
      page.at(col, y - k) = page.at(col, y);
      page.at(col, y + h - 1 + k) = page.at(col, y + h - 1);
    }
  }
  for (int row = y - pad; row < y + h + pad; ++row) {
    for (int k = 1; k <= pad; ++k) {
      page.at(x - k, row) = page.at(x, row);
      page.at(x + w - 1 + k, row) = page.at(x + w - 1, row);
    }
  }
}

}  // namespace

Atlas Atlas::build(std::vector<SpriteSource> sprites,
                   const std::map<std::string, SpriteSettings>& settings,
                   const AtlasOptions& options, const SpriteGroups& groups) {
  check_sprites(sprites, settings, options);
  // By group, then by name, so the layout (which keeps the order of equal cells) never depends
  // on the order the files were listed in.
  const auto group_of = [&](const SpriteSource& s) {
    const auto it = groups.find(s.name);
    return it != groups.end() ? std::optional<int>(it->second) : std::nullopt;
  };
  const auto earlier = [&](const SpriteSource& a, const SpriteSource& b) {
    const std::optional<int> ga = group_of(a);
    const std::optional<int> gb = group_of(b);
    if (ga != gb) return ga.has_value() && (!gb.has_value() || *ga < *gb);
    return a.name < b.name;
  };
  std::sort(sprites.begin(), sprites.end(), earlier);

  const int pad = options.padding_px;
  Atlas atlas;
  for (std::size_t first = 0; first < sprites.size();) {
    // One group: [first, end).
    std::size_t end = first + 1;
    while (end < sprites.size() && group_of(sprites[end]) == group_of(sprites[first])) ++end;

    std::vector<CellSize> cells;
    cells.reserve(end - first);
    for (std::size_t i = first; i < end; ++i) {
      cells.push_back({sprites[i].image.width() + 2 * pad, sprites[i].image.height() + 2 * pad});
    }
    const AtlasLayout layout = AtlasLayout::plan(cells, options.max_page_px);
    const auto first_page = static_cast<int>(atlas.pages_.size());
    if (!groups.empty() && first == 0) {
      // Group 0 is the first scene's, when the scenes were read; it comes first if there is one.
      atlas.first_scene_pages_ =
          group_of(sprites[first]) == 0 ? static_cast<int>(layout.pages.size()) : 0;
    }
    for (const PageSize& size : layout.pages) atlas.pages_.emplace_back(size.w, size.h);
    for (std::size_t i = first; i < end; ++i) {
      SpriteSource& s = sprites[i];
      const CellPlace& cell = layout.cells[i - first];
      s.image.bleed_colour(options.bleed_px);
      AtlasSprite out;
      out.name = s.name;
      out.page = first_page + cell.page;
      out.x = cell.x + pad;
      out.y = cell.y + pad;
      out.w = s.image.width();
      out.h = s.image.height();
      if (auto it = settings.find(s.name); it != settings.end()) {
        out.pivot = it->second.pivot;
        out.border = it->second.border;
      }
      RgbaImage& page = atlas.pages_[static_cast<std::size_t>(out.page)];
      page.blit(s.image, out.x, out.y);
      extrude(page, out.x, out.y, out.w, out.h, pad);
      atlas.sprites_.push_back(std::move(out));
    }
    first = end;
  }
  // The index lists sprites by name, whatever group they are in.
  std::sort(atlas.sprites_.begin(), atlas.sprites_.end(),
            [](const AtlasSprite& a, const AtlasSprite& b) { return a.name < b.name; });
  return atlas;
}

const AtlasSprite* Atlas::find(const std::string& name) const {
  auto it = std::lower_bound(sprites_.begin(), sprites_.end(), name,
                             [](const AtlasSprite& s, const std::string& n) { return s.name < n; });
  return it != sprites_.end() && it->name == name ? &*it : nullptr;
}

std::string Atlas::page_file_name(std::size_t n) {
  return fmt::format("atlas_{}.png", n);
}

std::string Atlas::index_yaml() const {
  std::string out = "# Written by the asset build (tools/art) from content/art: do not edit.\n";
  out += "pages: [";
  for (std::size_t n = 0; n < pages_.size(); ++n) {
    if (n > 0) out += ", ";
    out += page_file_name(n);
  }
  out += "]\n";
  if (first_scene_pages_) {
    out += fmt::format("# The first scene of the build order draws from the first {} page(s).\n",
                       *first_scene_pages_);
    out += fmt::format("first_scene_pages: {}\n", *first_scene_pages_);
  }
  out += "sprites:\n";
  for (const AtlasSprite& s : sprites_) {
    out += fmt::format("  {}: {{page: {}, x: {}, y: {}, w: {}, h: {}, pivot: [{}, {}]", s.name,
                       s.page, s.x, s.y, s.w, s.h, s.pivot[0], s.pivot[1]);
    if (s.border) {
      const auto& b = *s.border;
      out += fmt::format(", border: [{}, {}, {}, {}]", b[0], b[1], b[2], b[3]);
    }
    out += "}\n";
  }
  return out;
}

void Atlas::write(const std::filesystem::path& dir) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) fail("cannot make {}: {}", dir.string(), ec.message());

  for (std::size_t n = 0; n < pages_.size(); ++n) pages_[n].save_png(dir / page_file_name(n));
  // Pages past the last one are from an earlier, larger atlas: a renderer listing the folder
  // must not find them.
  const std::regex page_file(R"(atlas_(\d+)\.png)");
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, m, page_file) && std::stoul(m[1].str()) >= pages_.size()) {
      fs::remove(entry.path(), ec);
    }
  }

  // The index goes last and whole: it is what the build checks, and what the renderer trusts.
  const fs::path index = dir / "atlas.yaml";
  const fs::path temp = dir / "atlas.yaml.tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << index_yaml();
    if (!out) fail("cannot write {}", temp.string());
  }
  fs::rename(temp, index, ec);
  if (ec) fail("cannot write {}: {}", index.string(), ec.message());
}

}  // namespace art
