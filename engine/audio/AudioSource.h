// Audio source model: a clip with volume and loop, played through the runtime's audio device.
//
// play() starts the clip from its beginning, or resumes it when it is paused; each start (not a
// resume) tells the runtime's observers on_sound(object name), which is what the replay trace
// records: what the game played, whether or not the device found the clip. A source that is
// disabled or on an inactive object does not start (a warning says so); one without a clip logs
// once and stays silent. A source whose switch is off (the player's sound or music switch,
// Runtime::sound_on / music_on) neither starts nor resumes, and nothing is reported. When the
// source goes (its object destroyed, the component removed, the scene unloaded) its voice stops. A
// clone does not take over the original's voice.
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class AudioSource : public Component {
 public:
  ENGINE_COMPONENT(AudioSource)

  AudioSource() = default;
  AudioSource(const AudioSource& other) = default;
  ~AudioSource() override;

  SoundRef clip;
  bool loop = false;
  bool play_on_create = false;
  // The background music: follows the runtime's music switch; every other source follows the
  // sound switch (Runtime::set_sound_on / set_music_on). A switched-off source does not start.
  bool music = false;

  // 0..1.
  float volume() const;
  // Clamped to 0..1; a playing voice follows at once.
  void set_volume(float volume);

  void play();
  // Keeps the position; play() resumes from it.
  void pause();
  void stop();
  // Sounding: started, not paused, not stopped, and the device has not ended it.
  bool is_playing() const;
  // Paused by pause() and not yet resumed or stopped.
  bool is_paused() const;

  void on_create() override;

  static void describe(TypeBuilder<AudioSource>& t);

 private:
  // The voice this source plays on. Not copied: a clone starts silent.
  struct Voice {
    Ref<AudioDevice> device;
    VoiceId id = kNoVoice;
    bool paused = false;

    Voice() = default;
    Voice(const Voice&) {}
    Voice& operator=(const Voice&) = delete;
  };

  // The device the voice is on, or null when there is no voice or that device was replaced.
  AudioDevice* voice_device() const;

  float volume_ = 1.0f;
  Voice voice_;
  bool reported_no_clip_ = false;
};

}  // namespace engine
