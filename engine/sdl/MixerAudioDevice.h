// The audio device that really sounds: SDL2_mixer, 44.1 kHz stereo, one mixer channel per voice.
//
// Clips are the asset build's sounds/<clip>.ogg, decoded on first use (or by preload) and kept
// for the device's life. A clip that has no file, or that cannot be decoded, logs one line the
// first time it is asked for and never sounds: its start() returns kNoVoice, whose state is Ended.
//
// Voices. Each start takes a free channel; when every channel is busy, the oldest one-shot that
// is not paused gives its channel up (a tap's click matters more than the end of an old one).
// Looping and paused voices are never taken over; when nothing can give way the start logs and
// plays nothing. A voice id names its channel and a generation, so an id whose channel has since
// gone to a newer voice is simply Ended and controls nothing.
//
// Only one MixerAudioDevice can be open at a time (SDL_mixer is one global mixer). Every call is
// made from the game thread; none waits on the mixer for longer than SDL_mixer's own lock, except
// the first start of a clip, which decodes it: the 19 s music takes 25 to 35 ms on a desktop, the
// whole set about 70 ms, so a host calls preload_all() once at start-up.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine::sdl {

class MixerAudioDevice : public AudioDevice {
 public:
  // Enough for many short overlapping sounds (rapid taps, sparkles) over the music.
  static constexpr int kDefaultChannels = 32;
  // Voice ids keep the channel in their low 8 bits.
  static constexpr int kMaxChannels = 256;

  // Opens the sound device (SDL's audio subsystem and the mixer) and reads clips from
  // sounds_dir. Null and a message when there is no device, the mixer cannot decode OGG Vorbis,
  // another MixerAudioDevice is open, or channels is not 1..kMaxChannels.
  static std::unique_ptr<MixerAudioDevice> open(const std::filesystem::path& sounds_dir,
                                                std::string& error,
                                                int channels = kDefaultChannels);
  // Halts every voice, frees the clips and closes the device. Destroy it before SDL_Quit.
  ~MixerAudioDevice() override;
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  VoiceId start(std::string_view clip, float volume, bool loop) override;
  void pause(VoiceId voice) override;
  void resume(VoiceId voice) override;
  void stop(VoiceId voice) override;
  void set_volume(VoiceId voice, float volume) override;
  VoiceState state(VoiceId voice) const override;

  // Holds every channel (the game went to the background). Voices keep the state the game gave
  // them; a voice started while held stays silent until resume_all.
  void pause_all();
  // Lets the held channels sound again, except those the game itself paused.
  void resume_all();
  // True between pause_all and resume_all.
  bool all_paused() const { return all_paused_; }

  // Decodes a clip now so that its first start does not. False when it has no usable file
  // (logged as start() would).
  bool preload(std::string_view clip);
  // Decodes every sounds/*.ogg. Returns how many clips are ready.
  int preload_all();

  // The folder clips are read from.
  const std::filesystem::path& sounds_dir() const { return sounds_dir_; }
  // Mixer channels available to voices.
  int channel_count() const { return static_cast<int>(channels_.size()); }
  // Voices not ended (playing or paused).
  int live_voice_count() const;
  // The mixer channel a voice sounds on, or -1 once it has ended.
  int channel_of(VoiceId voice) const;
  // The channel volume SDL_mixer applies to a voice (0..MIX_MAX_VOLUME), or -1 once it has ended.
  int mixer_volume(VoiceId voice) const;

  // 0..1 to SDL_mixer's 0..128, clamped.
  static int to_mixer_volume(float volume);

 private:
  // What a channel is playing for us: the newest voice started on it.
  struct Channel {
    VoiceId voice = kNoVoice;
    bool loop = false;
    // Paused by the game (pause()), as opposed to held by pause_all.
    bool paused = false;
  };

  explicit MixerAudioDevice(std::filesystem::path sounds_dir, int channels);

  // The decoded clip, loading it on first use; null (logged once) when it cannot be had.
  Mix_Chunk* chunk(std::string_view clip);
  // The channel of a voice that has not ended, else -1.
  int live_channel(VoiceId voice) const;
  // A channel for a new voice, halting the oldest one-shot if none is free; -1 when none can go.
  int take_channel();

  std::filesystem::path sounds_dir_;
  std::vector<Channel> channels_;
  // Null for a clip that was looked for and could not be had, so it is reported only once.
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
  std::uint64_t next_generation_ = 1;
  bool all_paused_ = false;
};

}  // namespace engine::sdl
