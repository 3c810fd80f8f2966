#include "engine/gl/SpriteAtlas.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <utility>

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

}  // namespace

SpriteAtlas::SpriteAtlas() {
  std::string error;
  // A page of their own, just large enough: they always fit. A full-size run-time page would
  // cost every start-up 3 ms of llvmpipe clearing 4 MiB, in a game that adds no sprites itself.
  engine_page_ = new_runtime_page(kEnginePageSize);
  pack(RgbaImage(4, 4, {255, 255, 255, 255}), {0.5f, 0.5f}, {}, white_, error, &engine_page_);
  pack(dot_image(), {0.5f, 0.5f}, {}, dot_, error, &engine_page_);
  pack(checker_image(), {0.5f, 0.5f}, {}, missing_, error, &engine_page_);
  // Sampling the white square's middle keeps its edges out of any blend.
  const float du = (white_.u_right - white_.u_left) * 0.25f;
  const float dv = (white_.v_bottom - white_.v_top) * 0.25f;
  white_.u_left += du;
  white_.u_right -= du;
  white_.v_top += dv;
  white_.v_bottom -= dv;
}

bool SpriteAtlas::load(const std::filesystem::path& atlas_dir, bool& found, std::string& error) {
  return load(AtlasRead::start(atlas_dir), found, error);
}

bool SpriteAtlas::load(std::unique_ptr<AtlasRead> started, bool& found, std::string& error) {
  found = false;
  if (!started) return true;
  const std::shared_ptr<AtlasRead> read(std::move(started));
  const AtlasIndex index = read->wait_for_index();
  found = index.found;
  if (!found) return true;
  if (!index.error.empty()) {
    error = index.error;
    return false;
  }
  // Pages keep their place in the list; their GL names exist from now on, their pixels come
  // when first drawn.
  const std::size_t first_page = pages_.size();
  for (std::size_t i = 0; i < index.pages.size(); ++i) {
    AtlasPage page;
    page.texture =
        std::make_unique<Texture>(Texture::reserve(index.pages[i].width, index.pages[i].height));
    page.read = read;
    page.index = i;
    pages_.push_back(std::move(page));
  }
  for (const IndexSprite& s : index.sprites) {
    const int page_index = static_cast<int>(first_page) + s.page;
    const Texture& tex = *pages_[static_cast<std::size_t>(page_index)].texture;
    SpriteFrame frame;
    frame.texture = tex.id();
    const auto tw = static_cast<float>(tex.width());
    const auto th = static_cast<float>(tex.height());
    frame.u_left = static_cast<float>(s.x) / tw;
    frame.u_right = static_cast<float>(s.x + s.w) / tw;
    frame.v_top = static_cast<float>(s.y) / th;
    frame.v_bottom = static_cast<float>(s.y + s.h) / th;
    frame.width_px = s.w;
    frame.height_px = s.h;
    frame.pivot = s.pivot;
    frame.border = s.border;
    frames_[s.name] = {frame, page_index};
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
  frames_[name] = {frame, -1};
  reported_missing_.erase(name);
  return true;
}

bool SpriteAtlas::pack(const RgbaImage& pixels, Vec2 pivot, SpriteBorder border, SpriteFrame& out,
                       std::string& error, RuntimePage* only_page) {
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
  RuntimePage* page = only_page;
  if (page) {
    at = page->packer.place(cell_w, cell_h);
  } else {
    for (RuntimePage& p : runtime_pages_) {
      if ((at = p.packer.place(cell_w, cell_h))) {
        page = &p;
        break;
      }
    }
    if (!page) {
      runtime_pages_.push_back(new_runtime_page(kRuntimePageSize));
      page = &runtime_pages_.back();
      at = page->packer.place(cell_w, cell_h);
    }
  }
  const RgbaImage cell = extruded(pixels, kPadding);
  page->texture->update(at->x, at->y, cell.width(), cell.height(), cell.bytes().data());

  const auto side = static_cast<float>(page->side);
  out.texture = page->texture->id();
  out.u_left = static_cast<float>(at->x + kPadding) / side;
  out.v_top = static_cast<float>(at->y + kPadding) / side;
  out.u_right = static_cast<float>(at->x + kPadding + pixels.width()) / side;
  out.v_bottom = static_cast<float>(at->y + kPadding + pixels.height()) / side;
  out.width_px = pixels.width();
  out.height_px = pixels.height();
  out.pivot = pivot;
  out.border = border;
  return true;
}

SpriteAtlas::RuntimePage SpriteAtlas::new_runtime_page(int side) {
  // No pixels for the page itself: only the cells written into it (sprite and padding ring)
  // are ever sampled, and a page cleared first would cost the upload of that many zeros.
  auto texture = std::make_unique<Texture>(Texture::reserve(side, side));
  texture->upload_premultiplied(nullptr);
  return {std::move(texture), ShelfPacker(side, side), side};
}

void SpriteAtlas::decode_the_rest() {
  if (rest_allowed_) return;
  rest_allowed_ = true;
  for (const AtlasPage& page : pages_) {
    if (page.read) page.read->allow_the_rest();
  }
}

const SpriteFrame& SpriteAtlas::ready(const Entry& entry) const {
  if (entry.page < 0) return entry.frame;
  AtlasPage& page = pages_[static_cast<std::size_t>(entry.page)];
  page.drawn_in_scene = scene_;
  if (!page.uploaded && !page.failed) {
    // Synchronous, on the thread that draws: the sprite about to be drawn is on the GPU by then.
    // Uploaded, the decoded pixels go at the end of this block: the GL keeps its own copy.
    const DecodedPage pixels = page.read->take_page(page.index);
    if (pixels.surface) {
      page.texture->upload_premultiplied(static_cast<const std::uint8_t*>(pixels.surface->pixels));
      page.uploaded = true;
    } else {
      page.failed = true;
      page.read.reset();
      log_error("RENDER: atlas page {}; its sprites show as missing", pixels.error);
    }
  }
  return page.failed ? missing_ : entry.frame;
}

void SpriteAtlas::begin_scene() {
  ++scene_;
}

void SpriteAtlas::release_pages_not_drawn_lately() {
  for (AtlasPage& page : pages_) {
    if (!page.uploaded || page.drawn_in_scene == scene_) continue;
    page.texture->drop_pixels();
    page.uploaded = false;
    page.read->give_back(page.index);
  }
}

int SpriteAtlas::pages_on_gpu() const {
  return static_cast<int>(
      std::count_if(pages_.begin(), pages_.end(), [](const AtlasPage& p) { return p.uploaded; }));
}

const SpriteFrame* SpriteAtlas::find(const std::string& name) const {
  const auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : &ready(it->second);
}

const SpriteFrame& SpriteAtlas::resolve(const std::string& name) {
  if (const SpriteFrame* frame = find(name)) return *frame;
  if (reported_missing_.insert(name).second) log_warning("RENDER: sprite \"{}\" is missing", name);
  return missing_;
}

}  // namespace engine::gl
