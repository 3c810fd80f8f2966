#include "engine/render/Photos.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

void answer_none(PhotoRequest& request, const std::string& why) {
  log_info("PHOTO: none taken: {}", why);
  if (request.done) request.done(false, why);
}

}  // namespace

void Photos::request_photo(PhotoRequest request) {
  if (waiting_) {
    PhotoRequest older = std::move(*waiting_);
    waiting_.reset();
    answer_none(older, "a newer photo was asked for in the same frame");
  }
  waiting_ = std::move(request);
}

std::optional<PhotoRequest> Photos::take_photo_request() {
  std::optional<PhotoRequest> out = std::move(waiting_);
  waiting_.reset();
  return out;
}

void Photos::frame_begins() {
  if (!waiting_) return;
  PhotoRequest request = std::move(*waiting_);
  waiting_.reset();
  answer_none(request, kNothingDrawn);
}

void Photos::request_picture(std::string name, std::filesystem::path file) {
  pictures_.emplace_back(std::move(name), std::move(file));
}

std::vector<std::pair<std::string, std::filesystem::path>> Photos::take_picture_requests() {
  return std::exchange(pictures_, {});
}

}  // namespace engine
