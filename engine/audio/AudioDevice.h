// Placeholder interface; the audio model fills this in.
#pragma once

namespace engine {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
};

class NullAudioDevice : public AudioDevice {};

}  // namespace engine
