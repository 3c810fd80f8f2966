// Audio source model: a clip with volume and loop, played through the runtime's audio device.
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  ENGINE_COMPONENT(AudioSource)

  SoundRef clip;
  bool loop = false;
  bool play_on_create = false;

  // 0..1.
  float volume() const { return volume_; }
  void set_volume(float volume);

  void play();
  // Keeps the position; play() resumes from it.
  void pause();
  void stop();
  bool is_playing() const;

  static void describe(TypeBuilder<AudioSource>& t);

 private:
  float volume_ = 1.0f;
};

}  // namespace engine
