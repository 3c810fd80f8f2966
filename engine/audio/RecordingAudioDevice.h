// An audio device for tests: behaves as the null device (clip lengths and a clock included) and
// records every call made to it, in order.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

struct AudioCall {
  enum class Kind { Start, Pause, Resume, Stop, SetVolume };
  Kind kind = Kind::Start;
  VoiceId voice = kNoVoice;
  // Start only.
  std::string clip;
  bool loop = false;
  // Start and SetVolume.
  float volume = 0.0f;
};

class RecordingAudioDevice : public NullAudioDevice {
 public:
  using NullAudioDevice::NullAudioDevice;

  VoiceId start(std::string_view clip, float volume, bool loop) override;
  void pause(VoiceId voice) override;
  void resume(VoiceId voice) override;
  void stop(VoiceId voice) override;
  void set_volume(VoiceId voice, float volume) override;

  const std::vector<AudioCall>& calls() const { return calls_; }
  // How many calls of a kind were made.
  int count(AudioCall::Kind kind) const;
  // The calls of a kind, in order.
  std::vector<AudioCall> calls_of(AudioCall::Kind kind) const;
  void clear_calls() { calls_.clear(); }

 private:
  std::vector<AudioCall> calls_;
};

}  // namespace engine
