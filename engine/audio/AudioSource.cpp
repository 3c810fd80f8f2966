#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Observer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"

namespace engine {

AudioSource::~AudioSource() {
  // The scene (and so this source) dies before the runtime and its device, and a replaced device
  // is seen through the Ref: stopping here never reaches a device that is gone.
  stop();
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip);
  t.field("loop", &AudioSource::loop);
  t.field("volume", &AudioSource::volume_);
  t.field("play_on_create", &AudioSource::play_on_create);
  t.field("music", &AudioSource::music);
  t.op("play", &AudioSource::play);
  t.op("pause", &AudioSource::pause);
  t.op("stop", &AudioSource::stop);
}

void AudioSource::on_create() {
  // Testing is_live() here keeps play() from warning about a source that merely begins disabled.
  if (play_on_create && is_live()) play();
}

AudioDevice* AudioSource::voice_device() const {
  // The id decides: stop() clears it but leaves the device reference set.
  return voice_.id == kNoVoice ? nullptr : voice_.device.get();
}

// Scene data writes the field unchecked, so the getter clamps as well.
float AudioSource::volume() const {
  return std::clamp(volume_, 0.0f, 1.0f);
}

void AudioSource::set_volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioDevice* device = voice_device()) device->set_volume(voice_.id, volume_);
}

void AudioSource::play() {
  if (!is_live()) {
    log_warning("AUDIO: audio source on \"{}\" is disabled or its object inactive; not playing",
                object().path());
    return;
  }
  // The player switched this kind of sound off: silence, and nothing to report.
  if (music ? !runtime().music_on() : !runtime().sound_on()) return;
  AudioDevice* device = voice_device();
  if (voice_.paused && device && device->state(voice_.id) == VoiceState::Paused) {
    device->resume(voice_.id);
    voice_.paused = false;
    return;
  }
  if (clip.empty()) {
    if (!reported_no_clip_) {
      log_warning("AUDIO: audio source on \"{}\" has no clip; it stays silent", object().path());
      reported_no_clip_ = true;
    }
    return;
  }
  // Playing again starts over.
  stop();
  AudioDevice& audio = runtime().audio();
  voice_.device.reset(&audio);
  voice_.id = audio.start(clip.name, volume(), loop);
  const std::string& name = object().name();
  runtime().notify([&](Observer& o) { o.on_sound(name); });
}

void AudioSource::pause() {
  AudioDevice* device = voice_device();
  if (!device || voice_.paused || !device->is_playing(voice_.id)) return;
  device->pause(voice_.id);
  voice_.paused = true;
}

void AudioSource::stop() {
  AudioDevice* device = voice_device();
  // Skips voices that have already ended, so a device that records its calls sees no needless
  // stop.
  if (device && device->state(voice_.id) != VoiceState::Ended) device->stop(voice_.id);
  voice_.id = kNoVoice;
  voice_.paused = false;
}

bool AudioSource::is_playing() const {
  AudioDevice* device = voice_device();
  return device && !voice_.paused && device->is_playing(voice_.id);
}

bool AudioSource::is_paused() const {
  AudioDevice* device = voice_device();
  return device && voice_.paused && device->state(voice_.id) == VoiceState::Paused;
}

}  // namespace engine
