// An atlas folder being read on a worker thread, with no GL: start it as early as the program
// can, and hand it to SpriteAtlas::load (Renderer::create does). The worker reads atlas.yaml and
// the head and tail of every page, then decodes and premultiplies the pages in their order: first
// those the first scene draws (atlas.yaml's first_scene_pages), the others once allowed
// (allow_the_rest, after the first frame), at low priority, and only one ahead of the page last
// taken: the asset build lays pages out scene by scene in build order, so that is the next
// scene's, and pixels decoded long before they are drawn, or for a theme never played, would
// only sit in memory. The thread that draws takes a page when it first needs it, decoding it
// itself when the worker has not begun it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

#include "engine/gl/AtlasIndex.h"
#include "engine/gl/AtlasPages.h"

namespace engine::gl {

class AtlasRead {
 public:
  // Starts reading <atlas_dir>/atlas.yaml and its pages; returns at once. A folder with no
  // atlas.yaml is read as no atlas.
  static std::unique_ptr<AtlasRead> start(const std::filesystem::path& atlas_dir);
  // Waits for the worker: a page being decoded is finished, no other is begun.
  ~AtlasRead();
  AtlasRead(const AtlasRead&) = delete;
  AtlasRead& operator=(const AtlasRead&) = delete;

  // Waits for the index and hands it over: its sprites are taken, the pages stay for the worker.
  AtlasIndex wait_for_index();
  // The pixels of page i, decoded here if nobody has begun them; once only.
  DecodedPage take_page(std::size_t i);
  // The pages past the first scene's may be decoded now.
  void allow_the_rest();
  // Page i, taken before, has left the GPU: it is decoded again when next near or needed.
  void give_back(std::size_t i);

 private:
  struct State;
  AtlasRead() = default;
  std::unique_ptr<State> state_;
};

}  // namespace engine::gl
