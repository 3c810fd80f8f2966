#include "engine/gl/SpriteAtlas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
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

// One atlas page read off the main thread: its pixels, RGBA32 and premultiplied, or why not.
struct DecodedPage {
  DecodedPage() = default;
  DecodedPage(DecodedPage&& other) noexcept
      : surface(std::exchange(other.surface, nullptr)), error(std::move(other.error)) {}
  DecodedPage& operator=(DecodedPage&& other) noexcept {
    if (this != &other) {
      if (surface) SDL_FreeSurface(surface);
      surface = std::exchange(other.surface, nullptr);
      error = std::move(other.error);
    }
    return *this;
  }
  ~DecodedPage() {
    if (surface) SDL_FreeSurface(surface);
  }
  SDL_Surface* surface = nullptr;
  std::string error;
};

// Runs on a worker thread (or the main one): no GL here, and SDL_image's PNG reader is set up
// before.
DecodedPage decode_page(const std::filesystem::path& file) {
  DecodedPage out;
  try {
    out.surface = IMG_Load(file.string().c_str());
  } catch (const std::exception& e) {
    out.error = fmt::format("cannot read \"{}\": {}", file.string(), e.what());
    return out;
  }
  if (!out.surface) {
    out.error = fmt::format("cannot read \"{}\": {}", file.string(), IMG_GetError());
    return out;
  }
  // SDL_image gives an RGBA PNG as RGBA32 with rows packed: it is uploaded as it is. Anything
  // else (a palette, no alpha, a colour key) is converted once.
  SDL_Surface* s = out.surface;
  if (s->format->format != SDL_PIXELFORMAT_RGBA32 || s->pitch != s->w * 4 || SDL_MUSTLOCK(s) ||
      SDL_HasColorKey(s)) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    out.surface = rgba;
    if (!rgba) {
      out.error = fmt::format("\"{}\": cannot convert to RGBA: {}", file.string(), SDL_GetError());
      return out;
    }
  }
  Texture::premultiply(
      static_cast<std::uint8_t*>(out.surface->pixels),
      static_cast<std::size_t>(out.surface->w) * static_cast<std::size_t>(out.surface->h));
  return out;
}

// A page's size from its PNG header, and whether the file is whole: it must end with the IEND
// chunk. Reading 45 bytes lets load() refuse a missing or cut-off page at once, as when every
// page was decoded before the first frame, without waiting for the pixels. Through SDL_RWops,
// which also reads from an Android package.
bool read_page_head(const std::filesystem::path& file, int& width, int& height,
                    std::string& error) {
  SDL_RWops* in = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!in) {
    error = fmt::format("cannot read \"{}\": {}", file.string(), SDL_GetError());
    return false;
  }
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static constexpr unsigned char kEnd[12] = {0,   0,   0,    0,    'I',  'E',
                                             'N', 'D', 0xae, 0x42, 0x60, 0x82};
  unsigned char head[24] = {};
  unsigned char tail[12] = {};
  const bool read = SDL_RWread(in, head, sizeof head, 1) == 1 &&
                    SDL_RWseek(in, -static_cast<Sint64>(sizeof tail), RW_SEEK_END) >= 0 &&
                    SDL_RWread(in, tail, sizeof tail, 1) == 1;
  SDL_RWclose(in);
  const auto be32 = [&](int at) {
    return static_cast<std::uint32_t>(head[at]) << 24 |
           static_cast<std::uint32_t>(head[at + 1]) << 16 |
           static_cast<std::uint32_t>(head[at + 2]) << 8 | static_cast<std::uint32_t>(head[at + 3]);
  };
  if (!read || std::memcmp(head, kSignature, sizeof kSignature) != 0 ||
      std::memcmp(head + 12, "IHDR", 4) != 0) {
    error = fmt::format("cannot read \"{}\": not a PNG file", file.string());
    return false;
  }
  if (std::memcmp(tail, kEnd, sizeof kEnd) != 0) {
    error = fmt::format("cannot read \"{}\": the file stops before the end of its pixels",
                        file.string());
    return false;
  }
  const std::uint32_t w = be32(16);
  const std::uint32_t h = be32(20);
  if (w == 0 || h == 0 || w > (1u << 16) || h > (1u << 16)) {
    error = fmt::format("cannot read \"{}\": {}x{} px is no page size", file.string(), w, h);
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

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

// "[a, b]" as a vector of numbers of a given length, or an error naming the key.
template <typename T>
bool read_list(const YAML::Node& node, std::size_t count, T* out) {
  if (!node.IsSequence() || node.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) out[i] = node[i].as<T>();
  return true;
}

AtlasIndex read_index(const std::filesystem::path& atlas_dir) {
  AtlasIndex index;
  const std::filesystem::path file = atlas_dir / "atlas.yaml";
  std::error_code ec;
  index.found = std::filesystem::exists(file, ec);
  if (!index.found) return index;
  const std::string where = file.string();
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
    return fail(e.what());
  }
  return index;
}

}  // namespace

// What the worker and the thread that draws share. Slots keep their place in the list, and are
// decoded lowest index first by whichever thread comes first.
//
// Past the first scene's pages the worker decodes only a one ahead of the page last taken (the
// asset build lays pages out scene by scene in build order, so those are the next scenes'):
// pixels decoded long before they are drawn, or for a theme never played, would only sit in
// memory. A page given back by the atlas is Waiting again, to be decoded anew when it is near.
struct AtlasRead::State {
  enum class Slot { Waiting, Decoding, Done, Taken };
  // Pages decoded ahead of the one last taken: one, the next scene's first.
  static constexpr std::size_t kAhead = 1;

  std::filesystem::path dir;
  std::mutex mutex;
  std::condition_variable changed;
  bool indexed = false;
  bool stopping = false;
  // The first frame is drawn: the pages past the first scene's may be decoded too.
  bool rest_allowed = false;
  // Where decoding ahead starts: just past the page last taken.
  std::size_t ahead_from = 0;
  AtlasIndex index;
  std::vector<Slot> slots;
  std::vector<DecodedPage> decoded;
  SDL_Thread* thread = nullptr;

  // Decodes slot i, claimed by this thread, with the lock released meanwhile.
  void decode(std::unique_lock<std::mutex>& lock, std::size_t i) {
    slots[i] = Slot::Decoding;
    const std::filesystem::path file = index.pages[i].file;
    lock.unlock();
    DecodedPage page = decode_page(file);
    lock.lock();
    decoded[i] = std::move(page);
    slots[i] = Slot::Done;
    changed.notify_all();
  }

  std::size_t next_to_decode() const {
    const std::size_t first = std::min(index.first_scene_pages, slots.size());
    for (std::size_t i = 0; i < first; ++i) {
      if (slots[i] == Slot::Waiting) return i;
    }
    if (!rest_allowed) return slots.size();
    const std::size_t from = std::max(ahead_from, first);
    for (std::size_t i = from; i < std::min(from + kAhead, slots.size()); ++i) {
      if (slots[i] == Slot::Waiting) return i;
    }
    return slots.size();
  }

  // Slot i's pixels go to the thread that draws; decoding ahead moves on past it, and pixels
  // decoded ahead of a place the player has left are dropped (decoded again should they be
  // needed).
  DecodedPage take(std::size_t i) {
    DecodedPage out = std::move(decoded[i]);
    slots[i] = Slot::Taken;
    ahead_from = i + 1;
    for (std::size_t j = index.first_scene_pages; j < slots.size(); ++j) {
      if (slots[j] == Slot::Done && (j < ahead_from || j >= ahead_from + kAhead)) {
        decoded[j] = DecodedPage();
        slots[j] = Slot::Waiting;
      }
    }
    changed.notify_all();
    return out;
  }

  // The worker, once the index is read: decodes the next page due (see next_to_decode), and
  // waits for one to become due, until the read is given up.
  static int work(void* data) {
    auto* self = static_cast<State*>(data);
    std::unique_lock lock(self->mutex);
    bool lowered = false;
    while (true) {
      std::size_t next = 0;
      self->changed.wait(lock, [&] {
        if (self->stopping) return true;
        if (!self->indexed) return false;
        // The first scene's pages at once; past them, once the first frame is drawn, those
        // just ahead of the page last taken.
        next = self->next_to_decode();
        return next < self->slots.size();
      });
      if (self->stopping) break;
      if (next >= self->index.first_scene_pages && !lowered) {
        // Whatever the game does now comes first: these pages are for later scenes.
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
        lowered = true;
      }
      self->decode(lock, next);
    }
    return 0;
  }

  static int read_then_work(void* data) {
    auto* self = static_cast<State*>(data);
    AtlasIndex read = read_index(self->dir);
    {
      const std::lock_guard lock(self->mutex);
      self->index = std::move(read);
      if (self->index.error.empty()) {
        self->slots.assign(self->index.pages.size(), Slot::Waiting);
        self->decoded.resize(self->index.pages.size());
      }
      self->indexed = true;
    }
    self->changed.notify_all();
    return work(data);
  }
};

std::unique_ptr<AtlasRead> AtlasRead::start(const std::filesystem::path& atlas_dir) {
  std::unique_ptr<AtlasRead> read(new AtlasRead());
  read->state_ = std::make_unique<State>();
  State& s = *read->state_;
  s.dir = atlas_dir;
  // SDL_image sets its PNG reader up on first use; done here, so the worker only reads. SDL
  // threads rather than std ones: SDL frees what it keeps per thread (the error text of a page
  // that cannot be read) when its own threads end, and attaches them to the Java VM on Android,
  // where reading files may need it.
  IMG_Init(IMG_INIT_PNG);
  // One worker: start-up is the main thread's (SDL, the window, the GL driver's own threads), and
  // a second decoder slows it more than it speeds the pages (docs/PERFORMANCE.md). The thread
  // that draws decodes a page itself when it needs one the worker has not begun.
  const std::lock_guard lock(s.mutex);
  s.thread = SDL_CreateThread(State::read_then_work, "atlas pages", &s);
  if (!s.thread) {
    // No thread to be had: the index is read here, the pages as they are asked for.
    s.index = read_index(atlas_dir);
    if (s.index.error.empty()) {
      s.slots.assign(s.index.pages.size(), State::Slot::Waiting);
      s.decoded.resize(s.index.pages.size());
    }
    s.indexed = true;
  }
  return read;
}

AtlasRead::~AtlasRead() {
  if (!state_) return;
  {
    const std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->changed.notify_all();
  if (state_->thread) SDL_WaitThread(state_->thread, nullptr);
}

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
  AtlasRead::State& state = *read->state_;
  AtlasIndex index;
  {
    std::unique_lock lock(state.mutex);
    state.changed.wait(lock, [&] { return state.indexed; });
    // The sprites are taken; the pages' files and sizes stay for the worker.
    index.found = state.index.found;
    index.error = state.index.error;
    index.sprites = std::move(state.index.sprites);
    index.pages = state.index.pages;
  }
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
    if (!page.read) continue;
    AtlasRead::State& state = *page.read->state_;
    {
      const std::lock_guard lock(state.mutex);
      if (state.rest_allowed) continue;
      state.rest_allowed = true;
    }
    state.changed.notify_all();
  }
}

const SpriteFrame& SpriteAtlas::ready(const Entry& entry) const {
  if (entry.page < 0) return entry.frame;
  AtlasPage& page = pages_[static_cast<std::size_t>(entry.page)];
  page.drawn_in_scene = scene_;
  if (!page.uploaded && !page.failed) {
    // Synchronous, on the thread that draws: the sprite about to be drawn is on the GPU by then.
    AtlasRead::State& state = *page.read->state_;
    DecodedPage pixels;
    {
      using Slot = AtlasRead::State::Slot;
      std::unique_lock lock(state.mutex);
      // Nobody has begun it (the worker is busy with another page, or waits for the first frame):
      // waiting would take longer than decoding it here.
      if (state.slots[page.index] == Slot::Waiting) state.decode(lock, page.index);
      state.changed.wait(lock, [&] { return state.slots[page.index] == Slot::Done; });
      pixels = state.take(page.index);
    }
    // Uploaded, the decoded pixels go at the end of this block: the GL keeps its own copy.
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
    AtlasRead::State& state = *page.read->state_;
    {
      const std::lock_guard lock(state.mutex);
      state.slots[page.index] = AtlasRead::State::Slot::Waiting;
    }
    state.changed.notify_all();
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
