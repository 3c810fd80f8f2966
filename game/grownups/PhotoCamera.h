// The camera button of the topping scene ("PhotoBtn", shown while decorating and while eating):
// a photo of the ice cream as it stands, bites and all, for the album (PhotoAlbum.h).
//
// TakePhoto, one photo at a time:
//   1. the shutter sound and a white flash over the screen;
//   2. the photo is asked for: the world without the interface, inside AreaMin..AreaMax (world
//      units), from the next drawn frame, into the album's next file;
//   3. the flash fades (kFlashSec).
// When the photo is saved the album keeps its newest photos and the button gives a happy pop.
// When it cannot be saved (no folder, a full disk, a folder that is not the game's own) that is
// one log line and a gentle "try again" look: the button wobbles and a round arrow shows on it
// for a moment. A run that draws nothing takes no photo and says so in its log.
//
// Scene data: the button lives on a canvas of its own (not under "Canvas", which goes when
// eating begins). Flash is a full-screen white Image that takes no touches, inactive in the
// scene; Shutter the shutter sound; Button the camera button's object; TryAgain the arrow,
// inactive in the scene.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Image.h"

namespace game {

class PhotoCamera : public engine::Component {
 public:
  ENGINE_COMPONENT(PhotoCamera)

  // Seconds the flash takes to fade, and the try-again arrow stays.
  static constexpr float kFlashSec = 0.35f;
  static constexpr float kTryAgainSec = 2.0f;

  engine::Vec2 AreaMin;
  engine::Vec2 AreaMax;
  engine::Ref<engine::Image> Flash;
  engine::Ref<engine::AudioSource> Shutter;
  engine::Ref<engine::Object> Button;
  engine::Ref<engine::Object> TryAgain;

  // The camera button (above). A press while the flash is still fading does nothing.
  engine::Sequence TakePhoto();

  // Photos saved since the scene opened, and the ones that could not be saved.
  int saved() const { return saved_; }
  int failed() const { return failed_; }

  static void describe(engine::TypeBuilder<PhotoCamera>& t);

 private:
  void ask_for_photo();
  void photo_answered(bool taken, const std::string& why);
  engine::Sequence ShowTryAgain();

  bool busy_ = false;
  int saved_ = 0;
  int failed_ = 0;
};

}  // namespace game
