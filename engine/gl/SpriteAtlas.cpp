#include "engine/gl/SpriteAtlas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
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

// "[a, b]" as a vector of numbers of a given length, or an error naming the key.
template <typename T>
bool read_list(const YAML::Node& node, std::size_t count, T* out) {
  if (!node.IsSequence() || node.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) out[i] = node[i].as<T>();
  return true;
}

// One atlas page read off the worker threads: its pixels, RGBA32 and premultiplied, or why not.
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

// Runs on a worker thread: no GL here, and SDL_image's PNG reader is set up before.
DecodedPage decode_page(const std::filesystem::path& file) {
  DecodedPage out;
  out.surface = IMG_Load(file.string().c_str());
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

class PageWorkers;

// A page to decode on its own thread.
struct PageJob {
  std::filesystem::path file;
  DecodedPage result;
  SDL_Thread* thread = nullptr;
  PageWorkers* workers = nullptr;
};

// Decodes every job's page at once, a thread each, and hands them back as they finish, so the
// main thread can upload one page while the others are still decoding. SDL threads rather than
// std ones: SDL frees what it keeps per thread (the error text of a page that cannot be read)
// when its own threads end, and attaches them to the Java VM on Android, where reading files
// may need it. Whatever way load() returns, every thread has ended when this goes.
class PageWorkers {
 public:
  // The jobs must not move until this goes: the threads hold their addresses.
  explicit PageWorkers(std::vector<PageJob>& jobs) : jobs_(jobs) {
    for (PageJob& job : jobs_) {
      job.workers = this;
      job.thread = SDL_CreateThread(run, "atlas page", &job);
      if (!job.thread) run(&job);  // no thread to be had: decoded here instead
    }
  }
  ~PageWorkers() {
    for (PageJob& job : jobs_) {
      if (job.thread) SDL_WaitThread(job.thread, nullptr);
    }
  }
  PageWorkers(const PageWorkers&) = delete;
  PageWorkers& operator=(const PageWorkers&) = delete;

  // Waits for a job that has not been handed back yet and gives its index (each once; call it
  // once a job).
  std::size_t next_finished() {
    std::unique_lock lock(mutex_);
    finished_changed_.wait(lock, [&] { return taken_ < finished_.size(); });
    return finished_[taken_++];
  }
  // Whether a thread is still decoding.
  bool any_running() {
    const std::lock_guard lock(mutex_);
    return finished_.size() < jobs_.size();
  }

 private:
  static int run(void* data) {
    auto* job = static_cast<PageJob*>(data);
    try {
      job->result = decode_page(job->file);
    } catch (const std::exception& e) {
      job->result = DecodedPage();
      job->result.error = fmt::format("cannot read \"{}\": {}", job->file.string(), e.what());
    }
    PageWorkers& self = *job->workers;
    {
      const std::lock_guard lock(self.mutex_);
      self.finished_.push_back(static_cast<std::size_t>(job - self.jobs_.data()));
    }
    self.finished_changed_.notify_one();
    return 0;
  }

  std::vector<PageJob>& jobs_;
  std::mutex mutex_;
  std::condition_variable finished_changed_;
  std::vector<std::size_t> finished_;  // indices into jobs_, in the order they finished
  std::size_t taken_ = 0;              // how many of finished_ next_finished() gave
};

}  // namespace

void SpriteAtlas::SurfaceDeleter::operator()(SDL_Surface* surface) const {
  SDL_FreeSurface(surface);
}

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
    std::vector<PageJob> jobs(pages.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      jobs[i].file = atlas_dir / pages[i].as<std::string>();
    }
    // SDL_image sets its PNG reader up on first use; done here, so the workers only read.
    IMG_Init(IMG_INIT_PNG);
    PageWorkers workers(jobs);
    // Pages keep their place in the list whatever order they finish in.
    const std::size_t first_page = pages_.size();
    pages_.resize(first_page + jobs.size());
    std::size_t first_failed = jobs.size();
    for (std::size_t left = jobs.size(); left > 0; --left) {
      const std::size_t i = workers.next_finished();
      DecodedPage& decoded = jobs[i].result;
      if (!decoded.surface) {
        first_failed = std::min(first_failed, i);
        continue;
      }
      AtlasPage& page = pages_[first_page + i];
      page.texture =
          std::make_unique<Texture>(Texture::reserve(decoded.surface->w, decoded.surface->h));
      if (first_failed == jobs.size() && workers.any_running()) {
        // The main thread would only wait for the others: this page goes to the GPU now.
        page.texture->upload_premultiplied(
            static_cast<const std::uint8_t*>(decoded.surface->pixels));
      } else {
        page.pending.reset(std::exchange(decoded.surface, nullptr));
      }
    }
    if (first_failed < jobs.size()) {
      // The first page of the list that cannot be read, as when they were read in turn.
      pages_.resize(first_page);
      error = fmt::format("{}: {}", where, jobs[first_failed].result.error);
      return false;
    }
    const auto page_count = static_cast<int>(pages_.size() - first_page);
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
      if (page < 0 || page >= page_count) {
        return fail(fmt::format("page {} is not among the {} pages", page, page_count));
      }
      const int page_index = static_cast<int>(first_page) + page;
      const Texture& tex = *pages_[static_cast<std::size_t>(page_index)].texture;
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
      frames_[name] = {frame, page_index};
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
  frames_[name] = {frame, -1};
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

const SpriteFrame& SpriteAtlas::ready(const Entry& entry) const {
  if (entry.page < 0) return entry.frame;
  AtlasPage& page = pages_[static_cast<std::size_t>(entry.page)];
  if (page.pending) {
    // Synchronous, on the thread that draws: the sprite about to be drawn is on the GPU by then.
    page.texture->upload_premultiplied(static_cast<const std::uint8_t*>(page.pending->pixels));
    page.pending.reset();
  }
  return entry.frame;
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
