// Photos of the world and pictures from files, asked for by the game and answered by whoever
// draws the frames. The simulation never draws, so it only keeps the requests:
//
//   photo     "the world, without the interface, inside this world rectangle, as the next drawn
//             frame shows it, written whole to this PNG file"; the renderer takes it while it
//             draws that frame (after the world, before the UI) and answers. A run that draws
//             nothing (headless) answers at the start of the next frame: none taken, and why.
//   picture   "show this PNG file as the sprite of this name"; the renderer loads it before it
//             draws the next frame. A headless run never loads one (nothing is drawn anyway).
//
// The answer comes on the main thread, inside the runtime's frame or render, exactly once.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

struct PhotoRequest {
  // The world rectangle (world units), corners in any order.
  Vec2 world_a;
  Vec2 world_b;
  // The PNG to write (written to a temporary file beside it, then renamed over it).
  std::filesystem::path file;
  // taken: the file is written; otherwise `why` says what went wrong (one line).
  std::function<void(bool taken, const std::string& why)> done;
};

class Photos {
 public:
  // The `why` of a photo that no drawn frame took: the run draws nothing (headless).
  static constexpr const char* kNothingDrawn = "no frame is drawn in this run";

  // Asks for a photo of the next drawn frame. A request still waiting is answered "none taken"
  // first: one photo a frame.
  void request_photo(PhotoRequest request);
  // For the renderer: the waiting request, now its to answer.
  std::optional<PhotoRequest> take_photo_request();
  // Start of a frame (the runtime calls it): a request no drawn frame took since the last frame
  // is answered "none taken".
  void frame_begins();

  // Asks for the PNG file to be shown as sprite `name` from the next drawn frame on.
  void request_picture(std::string name, std::filesystem::path file);
  // For the renderer: every picture asked for since it last took them.
  std::vector<std::pair<std::string, std::filesystem::path>> take_picture_requests();

 private:
  std::optional<PhotoRequest> waiting_;
  std::vector<std::pair<std::string, std::filesystem::path>> pictures_;
};

}  // namespace engine
