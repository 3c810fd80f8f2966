#include "engine/gl/AtlasRead.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine::gl {

// What the worker and the thread that draws share. Slots keep their place in the list, and are
// decoded lowest index first by whichever thread comes first.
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

  // The first scene's pages at once; past them, once allowed, the one just ahead of the page
  // last taken. slots.size() when none is due.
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

  // The worker, once the index is read: decodes the next page due (next_to_decode), and waits
  // for one to become due, until the read is given up.
  static int work(void* data) {
    auto* self = static_cast<State*>(data);
    std::unique_lock lock(self->mutex);
    bool lowered = false;
    while (true) {
      std::size_t next = 0;
      self->changed.wait(lock, [&] {
        if (self->stopping) return true;
        if (!self->indexed) return false;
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

AtlasIndex AtlasRead::wait_for_index() {
  State& state = *state_;
  AtlasIndex index;
  std::unique_lock lock(state.mutex);
  state.changed.wait(lock, [&] { return state.indexed; });
  // The sprites are taken; the pages' files and sizes stay for the worker.
  index.found = state.index.found;
  index.error = state.index.error;
  index.sprites = std::move(state.index.sprites);
  index.pages = state.index.pages;
  index.first_scene_pages = state.index.first_scene_pages;
  return index;
}

DecodedPage AtlasRead::take_page(std::size_t i) {
  using Slot = State::Slot;
  State& state = *state_;
  std::unique_lock lock(state.mutex);
  // Nobody has begun it (the worker is busy with another page, or waits for the first frame):
  // waiting would take longer than decoding it here.
  if (state.slots[i] == Slot::Waiting) state.decode(lock, i);
  state.changed.wait(lock, [&] { return state.slots[i] == Slot::Done; });
  return state.take(i);
}

void AtlasRead::give_back(std::size_t i) {
  State& state = *state_;
  {
    const std::lock_guard lock(state.mutex);
    if (state.slots[i] == State::Slot::Taken) state.slots[i] = State::Slot::Waiting;
  }
  state.changed.notify_all();
}

void AtlasRead::allow_the_rest() {
  State& state = *state_;
  {
    const std::lock_guard lock(state.mutex);
    if (state.rest_allowed) return;
    state.rest_allowed = true;
  }
  state.changed.notify_all();
}

}  // namespace engine::gl
