/*
 * Logs each control call and hands it to the null device, which keeps the voices' state. Calls are
 * logged even when the voice has ended and the null device ignores them, so the list shows what
 * was asked for and not what took effect. Queries such as state() are not overridden and leave no
 * entry.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include <algorithm>
#include <iterator>

namespace engine {

VoiceId RecordingAudioDevice::start(std::string_view clip, float volume, bool loop) {
  // The null device goes first here, since the entry needs the id it hands out.
  const VoiceId id = NullAudioDevice::start(clip, volume, loop);
  calls_.push_back({AudioCall::Kind::Start, id, std::string(clip), loop, volume});
  return id;
}

void RecordingAudioDevice::pause(VoiceId voice) {
  calls_.push_back({AudioCall::Kind::Pause, voice, {}, false, 0.0f});
  NullAudioDevice::pause(voice);
}

void RecordingAudioDevice::resume(VoiceId voice) {
  calls_.push_back({AudioCall::Kind::Resume, voice, {}, false, 0.0f});
  NullAudioDevice::resume(voice);
}

void RecordingAudioDevice::stop(VoiceId voice) {
  calls_.push_back({AudioCall::Kind::Stop, voice, {}, false, 0.0f});
  NullAudioDevice::stop(voice);
}

void RecordingAudioDevice::set_volume(VoiceId voice, float volume) {
  calls_.push_back({AudioCall::Kind::SetVolume, voice, {}, false, volume});
  NullAudioDevice::set_volume(voice, volume);
}

// Counts from the last clear_calls(), or from construction.
int RecordingAudioDevice::count(AudioCall::Kind kind) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                        [kind](const AudioCall& c) { return c.kind == kind; }));
}

std::vector<AudioCall> RecordingAudioDevice::calls_of(AudioCall::Kind kind) const {
  std::vector<AudioCall> out;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
               [kind](const AudioCall& c) { return c.kind == kind; });
  return out;
}

}  // namespace engine
