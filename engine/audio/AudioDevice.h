// The audio device: where voices sound. The SDL2_mixer backend sits behind this interface; the
// null device (the runtime's default, and headless runs) plays nothing but keeps the voices'
// state as a real device would, so game code asking is_playing behaves the same headless.
//
// A voice is one start of a clip, named by a handle that is never reused. A voice ends when it
// is stopped, or when a clip that does not loop runs out: the device decides when that is.
// Calls on a voice that has ended do nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/Ref.h"

namespace engine {

using VoiceId = std::uint64_t;
// Never a voice: what start() returns when it cannot play.
inline constexpr VoiceId kNoVoice = 0;

enum class VoiceState { Ended, Playing, Paused };

// A Tracked object, so a voice's owner can tell when the device it played on was replaced.
class AudioDevice : public Tracked {
 public:
  // Starts a clip (by asset name) at a volume of 0..1. kNoVoice when the device cannot play it
  // (the device logs why).
  virtual VoiceId start(std::string_view clip, float volume, bool loop) = 0;
  // Holds the voice at its position.
  virtual void pause(VoiceId voice) = 0;
  // Continues a paused voice from where it was held.
  virtual void resume(VoiceId voice) = 0;
  // Ends the voice.
  virtual void stop(VoiceId voice) = 0;
  // Volume 0..1.
  virtual void set_volume(VoiceId voice, float volume) = 0;
  virtual VoiceState state(VoiceId voice) const = 0;

  // Sounding: started, not paused, not ended.
  bool is_playing(VoiceId voice) const { return state(voice) == VoiceState::Playing; }
};

// Plays nothing. Without clip lengths a voice plays until it is stopped; told a clip's length and
// given a clock (game seconds, usually the runtime's time), a voice that does not loop ends once
// it has played that long, pauses not counted.
class NullAudioDevice : public AudioDevice {
 public:
  using Clock = std::function<double()>;

  NullAudioDevice() = default;
  explicit NullAudioDevice(Clock clock) : clock_(std::move(clock)) {}

  void set_clock(Clock clock) { clock_ = std::move(clock); }
  // The length of a clip in seconds, so that its voices end on their own.
  void set_clip_length(std::string clip, double length_sec);

  VoiceId start(std::string_view clip, float volume, bool loop) override;
  void pause(VoiceId voice) override;
  void resume(VoiceId voice) override;
  void stop(VoiceId voice) override;
  void set_volume(VoiceId voice, float volume) override;
  VoiceState state(VoiceId voice) const override;

  // Voices not ended (playing or paused).
  int live_voice_count() const;
  // The clip and volume of a voice that has not ended; empty and 0 otherwise.
  std::string voice_clip(VoiceId voice) const;
  float voice_volume(VoiceId voice) const;

 private:
  struct Voice {
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool paused = false;
    bool stopped = false;
    // Seconds played before the last pause, and the clock when it last started or resumed.
    double played_sec = 0.0;
    double resumed_at_sec = 0.0;
  };

  double now() const { return clock_ ? clock_() : 0.0; }
  // The voice if it has not ended, else null.
  const Voice* live(VoiceId voice) const;
  Voice* live(VoiceId voice);

  Clock clock_;
  std::map<std::string, double, std::less<>> lengths_;
  std::map<VoiceId, Voice> voices_;
  VoiceId next_voice_ = 1;
};

}  // namespace engine
