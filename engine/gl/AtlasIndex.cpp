/*
 * Turns atlas.yaml into an AtlasIndex, stopping at the first fault. Pages come first, because a
 * sprite is checked against the size read from its page's PNG header. Faults found here and
 * exceptions from yaml-cpp both end in one message in index.error, while a missing file leaves
 * found false and error empty. No pixels are decoded and no GL is called, so AtlasRead can run it
 * on its worker thread.
 */
#include "engine/gl/AtlasIndex.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <system_error>
#include <utility>

#include "engine/gl/AtlasPages.h"

namespace engine::gl {
namespace {

// "[a, b]" as a vector of numbers of a given length, or an error naming the key.
template <typename T>
bool read_list(const YAML::Node& node, std::size_t count, T* out) {
  // The length is checked before anything is written, so a longer list cannot overrun the caller's
  // fixed array. A wrong length gives false and the caller words the message; an element of the
  // wrong type throws from as<T>() and is caught in read_index.
  if (!node.IsSequence() || node.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) out[i] = node[i].as<T>();
  return true;
}

}  // namespace

AtlasIndex read_index(const std::filesystem::path& atlas_dir) {
  AtlasIndex index;
  const std::filesystem::path file = atlas_dir / "atlas.yaml";
  std::error_code ec;
  index.found = std::filesystem::exists(file, ec);
  if (!index.found) return index;
  const std::string where = file.string();
  // The index goes back with whatever was read before the fault, so callers must look at error
  // before using pages or sprites. AtlasRead sizes its slots only when error is empty.
  const auto fail = [&](std::string why) {
    index.error = fmt::format("{}: {}", where, why);
    return index;
  };
  try {
    const YAML::Node root = YAML::LoadFile(where);
    const YAML::Node pages = root["pages"];
    if (!pages || !pages.IsSequence()) return fail("\"pages\" must be a list of PNG files");
    for (const auto& page : pages) {
      AtlasIndex::Page p{atlas_dir / page.as<std::string>()};
      // In list order: the page named is the first of the list that cannot be read.
      std::string why;
      if (!read_page_head(p.file, p.width, p.height, why)) return fail(why);
      index.pages.push_back(std::move(p));
    }
    index.first_scene_pages = index.pages.size();
    if (const YAML::Node first = root["first_scene_pages"]) {
      const int n = first.as<int>();
      if (n < 0 || static_cast<std::size_t>(n) > index.pages.size()) {
        return fail(
            fmt::format("first_scene_pages is {}; there are {} pages", n, index.pages.size()));
      }
      // Both ends are allowed: with 3 pages, 0 leaves every page until the rest are allowed, and 3
      // makes them all due at once.
      index.first_scene_pages = static_cast<std::size_t>(n);
    }
    const YAML::Node sprites = root["sprites"];
    if (!sprites) return index;
    if (!sprites.IsMap()) return fail("\"sprites\" must be a map of sprite names");
    const auto page_count = static_cast<int>(index.pages.size());
    for (const auto& entry : sprites) {
      IndexSprite out;
      out.name = entry.first.as<std::string>();
      const YAML::Node s = entry.second;
      const auto bad = [&](const std::string& why) {
        return fail(fmt::format("sprite \"{}\": {}", out.name, why));
      };
      if (!s.IsMap()) return bad("expected {page, x, y, w, h}");
      for (const char* key : {"page", "x", "y", "w", "h"}) {
        if (!s[key]) return bad(fmt::format("\"{}\" is missing", key));
      }
      out.page = s["page"].as<int>();
      // Checked before the number is used as an index into pages: with 2 pages, 0 and 1 pass.
      if (out.page < 0 || out.page >= page_count) {
        return bad(fmt::format("page {} is not among the {} pages", out.page, page_count));
      }
      const AtlasIndex::Page& page = index.pages[static_cast<std::size_t>(out.page)];
      out.x = s["x"].as<int>();
      out.y = s["y"].as<int>();
      out.w = s["w"].as<int>();
      out.h = s["h"].as<int>();
      if (out.w <= 0 || out.h <= 0 || out.x < 0 || out.y < 0 || out.x + out.w > page.width ||
          out.y + out.h > page.height) {
        return bad(fmt::format("{}x{} at ({}, {}) is not inside the {}x{} page", out.w, out.h,
                               out.x, out.y, page.width, page.height));
      }
      // Without a pivot the sprite keeps IndexSprite's default, the centre (0.5, 0.5).
      if (s["pivot"]) {
        float pivot[2];
        if (!read_list(s["pivot"], 2, pivot)) return bad("\"pivot\" must be [x, y]");
        out.pivot = {pivot[0], pivot[1]};
      }
      if (s["border"]) {
        int b[4];
        if (!read_list(s["border"], 4, b)) {
          return bad("\"border\" must be [left, right, top, bottom]");
        }
        out.border = {b[0], b[1], b[2], b[3]};
      }
      index.sprites.push_back(std::move(out));
    }
  } catch (const YAML::Exception& e) {
    // Syntax errors, a file that cannot be opened and values of the wrong type, such as a word for
    // "w", arrive here.
    return fail(e.what());
  }
  return index;
}

}  // namespace engine::gl
