#include "game/grownups/PhotoCamera.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Photos.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/grownups/PhotoAlbum.h"

namespace game {
namespace {

// The button's happy pop and its try-again wobble: scale punches, seconds.
constexpr float kPopSec = 0.4f;

}  // namespace

engine::Sequence PhotoCamera::TakePhoto() {
  if (busy_) co_return;
  busy_ = true;
  // 1. Click, and the flash.
  Shutter->play();
  engine::Object& flash = Flash->object();
  Flash->color.a = 1.0f;
  flash.set_active(true);
  // 2. The photo, from the frame about to be drawn.
  ask_for_photo();
  // 3. The flash fades, one step a frame.
  const double start = runtime().time_sec();
  const auto faded = [&] { return static_cast<float>(runtime().time_sec() - start) / kFlashSec; };
  while (faded() < 1.0f) {
    co_await engine::next_frame();
    const float t = faded();
    Flash->color.a = t >= 1.0f ? 0.0f : 1.0f - t;
  }
  flash.set_active(false);
  busy_ = false;
}

void PhotoCamera::ask_for_photo() {
  std::string why;
  const std::optional<std::filesystem::path> file = PhotoAlbum::next_photo(runtime(), why);
  if (!file) {
    photo_answered(false, why);
    return;
  }
  engine::PhotoRequest request;
  request.world_a = AreaMin;
  request.world_b = AreaMax;
  request.file = *file;
  request.done = [self = engine::Ref<PhotoCamera>(this)](bool taken, const std::string& why_not) {
    if (PhotoCamera* camera = self.get()) camera->photo_answered(taken, why_not);
  };
  runtime().photos().request_photo(std::move(request));
}

void PhotoCamera::photo_answered(bool taken, const std::string& why) {
  if (taken) {
    ++saved_;
    PhotoAlbum::keep_newest();
    engine::tween::punch_scale(*Button, {0.2f, 0.2f, 0.0f}, kPopSec, 1, 0.5f);
    return;
  }
  // A run that draws nothing has said so already; there is nothing for the child to retry.
  if (why == engine::Photos::kNothingDrawn) return;
  ++failed_;
  engine::log_warning("PHOTO: cannot save the photo: {}", why);
  start(ShowTryAgain(), "ShowTryAgain");
}

engine::Sequence PhotoCamera::ShowTryAgain() {
  // The button wobbles and the round arrow says "once more".
  engine::tween::punch_scale(*Button, {-0.15f, 0.15f, 0.0f}, kPopSec, 4, 0.6f);
  TryAgain->set_active(true);
  co_await engine::wait(kTryAgainSec);
  TryAgain->set_active(false);
}

void PhotoCamera::describe(engine::TypeBuilder<PhotoCamera>& t) {
  t.field("AreaMin", &PhotoCamera::AreaMin);
  t.field("AreaMax", &PhotoCamera::AreaMax);
  t.field("Flash", &PhotoCamera::Flash);
  t.field("Shutter", &PhotoCamera::Shutter);
  t.field("Button", &PhotoCamera::Button);
  t.field("TryAgain", &PhotoCamera::TryAgain);
  t.op("TakePhoto", &PhotoCamera::TakePhoto);
}

}  // namespace game
