#include "engine/gl/SpriteAtlas.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

RgbaImage checker_image() {
  // 4 x 4 cells of 25 px: loud enough to be noticed from across the room.
  constexpr int kSide = 100;
  constexpr int kCell = 25;
  RgbaImage image(kSide, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
      image.set(x, y, magenta ? Rgba8{255, 0, 255, 255} : Rgba8{0, 0, 0, 255});
    }
  }
  return image;
}

RgbaImage dot_image() {
  // White with a soft rim: alpha falls from 1 to 0 over the outer quarter of the radius.
  constexpr int kSide = 64;
  RgbaImage image(kSide, kSide);
  const float r = kSide * 0.5f;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - r) / r;
      const float dy = (static_cast<float>(y) + 0.5f - r) / r;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float a = std::clamp((1.0f - d) / 0.25f, 0.0f, 1.0f);
      image.set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255.0f))});
    }
  }
  return image;
}

// The picture with kPadding pixels around it, each filled with its nearest edge pixel.
RgbaImage extruded(const RgbaImage& src, int pad) {
  RgbaImage out(src.width() + 2 * pad, src.height() + 2 * pad);
  for (int y = 0; y < out.height(); ++y) {
    const int sy = std::clamp(y - pad, 0, src.height() - 1);
    for (int x = 0; x < out.width(); ++x) {
      out.set(x, y, src.at(std::clamp(x - pad, 0, src.width() - 1), sy));
    }
  }
  return out;
}

// "[a, b]" as a vector of numbers of a given length, or an error naming the key.
template <typename T>
bool read_list(const YAML::Node& node, std::size_t count, T* out) {
  if (!node.IsSequence() || node.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) out[i] = node[i].as<T>();
  return true;
}

}  // namespace

SpriteAtlas::SpriteAtlas() {
  std::string error;
  // These are tiny and the first things on the first run-time page: they always fit.
  pack(RgbaImage(4, 4, {255, 255, 255, 255}), {0.5f, 0.5f}, {}, white_, error);
  pack(dot_image(), {0.5f, 0.5f}, {}, dot_, error);
  pack(checker_image(), {0.5f, 0.5f}, {}, missing_, error);
  // Sampling the white square's middle keeps its edges out of any blend.
  const float du = (white_.u_right - white_.u_left) * 0.25f;
  const float dv = (white_.v_bottom - white_.v_top) * 0.25f;
  white_.u_left += du;
  white_.u_right -= du;
  white_.v_top += dv;
  white_.v_bottom -= dv;
}

bool SpriteAtlas::load(const std::filesystem::path& atlas_dir, bool& found, std::string& error) {
  const std::filesystem::path file = atlas_dir / "atlas.yaml";
  found = std::filesystem::exists(file);
  if (!found) return true;
  const std::string where = file.string();
  try {
    const YAML::Node root = YAML::LoadFile(where);
    const YAML::Node pages = root["pages"];
    if (!pages || !pages.IsSequence()) {
      error = fmt::format("{}: \"pages\" must be a list of PNG files", where);
      return false;
    }
    std::vector<Texture*> loaded;
    for (const YAML::Node& page : pages) {
      RgbaImage image;
      if (!RgbaImage::load_png(atlas_dir / page.as<std::string>(), image, error)) {
        error = fmt::format("{}: {}", where, error);
        return false;
      }
      pages_.push_back(std::make_unique<Texture>(
          Texture::create(image.width(), image.height(), image.bytes().data())));
      loaded.push_back(pages_.back().get());
    }
    const YAML::Node sprites = root["sprites"];
    if (!sprites) return true;
    if (!sprites.IsMap()) {
      error = fmt::format("{}: \"sprites\" must be a map of sprite names", where);
      return false;
    }
    for (const auto& entry : sprites) {
      const std::string name = entry.first.as<std::string>();
      const YAML::Node s = entry.second;
      const auto fail = [&](const std::string& why) {
        error = fmt::format("{}: sprite \"{}\": {}", where, name, why);
        return false;
      };
      if (!s.IsMap()) return fail("expected {page, x, y, w, h}");
      for (const char* key : {"page", "x", "y", "w", "h"}) {
        if (!s[key]) return fail(fmt::format("\"{}\" is missing", key));
      }
      const int page = s["page"].as<int>();
      if (page < 0 || page >= static_cast<int>(loaded.size())) {
        return fail(fmt::format("page {} is not among the {} pages", page, loaded.size()));
      }
      const Texture& tex = *loaded[static_cast<std::size_t>(page)];
      const int x = s["x"].as<int>();
      const int y = s["y"].as<int>();
      const int w = s["w"].as<int>();
      const int h = s["h"].as<int>();
      if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > tex.width() || y + h > tex.height()) {
        return fail(fmt::format("{}x{} at ({}, {}) is not inside the {}x{} page", w, h, x, y,
                                tex.width(), tex.height()));
      }
      SpriteFrame frame;
      frame.texture = tex.id();
      const auto tw = static_cast<float>(tex.width());
      const auto th = static_cast<float>(tex.height());
      frame.u_left = static_cast<float>(x) / tw;
      frame.u_right = static_cast<float>(x + w) / tw;
      frame.v_top = static_cast<float>(y) / th;
      frame.v_bottom = static_cast<float>(y + h) / th;
      frame.width_px = w;
      frame.height_px = h;
      if (s["pivot"]) {
        float pivot[2];
        if (!read_list(s["pivot"], 2, pivot)) return fail("\"pivot\" must be [x, y]");
        frame.pivot = {pivot[0], pivot[1]};
      }
      if (s["border"]) {
        int b[4];
        if (!read_list(s["border"], 4, b)) {
          return fail("\"border\" must be [left, right, top, bottom]");
        }
        frame.border = {b[0], b[1], b[2], b[3]};
      }
      frames_[name] = frame;
    }
  } catch (const YAML::Exception& e) {
    error = fmt::format("{}: {}", where, e.what());
    return false;
  }
  return true;
}

bool SpriteAtlas::add(const std::string& name, const RgbaImage& pixels, Vec2 pivot,
                      SpriteBorder border, std::string& error) {
  SpriteFrame frame;
  if (!pack(pixels, pivot, border, frame, error)) {
    error = fmt::format("sprite \"{}\": {}", name, error);
    return false;
  }
  frames_[name] = frame;
  reported_missing_.erase(name);
  return true;
}

bool SpriteAtlas::pack(const RgbaImage& pixels, Vec2 pivot, SpriteBorder border, SpriteFrame& out,
                       std::string& error) {
  if (pixels.empty()) {
    error = "it has no pixels";
    return false;
  }
  const int cell_w = pixels.width() + 2 * kPadding;
  const int cell_h = pixels.height() + 2 * kPadding;
  if (cell_w > kRuntimePageSize || cell_h > kRuntimePageSize) {
    error = fmt::format("{}x{} px is larger than a {} px page", pixels.width(), pixels.height(),
                        kRuntimePageSize);
    return false;
  }
  std::optional<PixelPoint> at;
  RuntimePage* page = nullptr;
  for (RuntimePage& p : runtime_pages_) {
    if ((at = p.packer.place(cell_w, cell_h))) {
      page = &p;
      break;
    }
  }
  if (!page) {
    runtime_pages_.push_back(
        {std::make_unique<Texture>(Texture::create(kRuntimePageSize, kRuntimePageSize, nullptr)),
         ShelfPacker(kRuntimePageSize, kRuntimePageSize)});
    page = &runtime_pages_.back();
    at = page->packer.place(cell_w, cell_h);
  }
  const RgbaImage cell = extruded(pixels, kPadding);
  page->texture->update(at->x, at->y, cell.width(), cell.height(), cell.bytes().data());

  constexpr auto kSide = static_cast<float>(kRuntimePageSize);
  out.texture = page->texture->id();
  out.u_left = static_cast<float>(at->x + kPadding) / kSide;
  out.v_top = static_cast<float>(at->y + kPadding) / kSide;
  out.u_right = static_cast<float>(at->x + kPadding + pixels.width()) / kSide;
  out.v_bottom = static_cast<float>(at->y + kPadding + pixels.height()) / kSide;
  out.width_px = pixels.width();
  out.height_px = pixels.height();
  out.pivot = pivot;
  out.border = border;
  return true;
}

const SpriteFrame* SpriteAtlas::find(const std::string& name) const {
  const auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : &it->second;
}

const SpriteFrame& SpriteAtlas::resolve(const std::string& name) {
  if (const SpriteFrame* frame = find(name)) return *frame;
  if (reported_missing_.insert(name).second) log_warning("RENDER: sprite \"{}\" is missing", name);
  return missing_;
}

}  // namespace engine::gl
