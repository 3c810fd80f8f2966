// The null device lives with the interface: the runtime makes one by default.
#include "engine/audio/AudioDevice.h"

#include <iterator>

namespace engine {

void NullAudioDevice::set_clip_length(std::string clip, double length_sec) {
  lengths_[std::move(clip)] = length_sec;
}

const NullAudioDevice::Voice* NullAudioDevice::live(VoiceId voice) const {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return nullptr;
  const Voice& v = it->second;
  // A stopped voice stays in the map until the next start() sweeps it out.
  if (v.stopped) return nullptr;
  if (v.loop || !clock_) return &v;
  const auto length = lengths_.find(v.clip);
  if (length == lengths_.end()) return &v;
  // While paused, only the banked time counts, so a held voice cannot run out.
  const double played = v.played_sec + (v.paused ? 0.0 : now() - v.resumed_at_sec);
  return played >= length->second ? nullptr : &v;
}

NullAudioDevice::Voice* NullAudioDevice::live(VoiceId voice) {
  return const_cast<Voice*>(static_cast<const NullAudioDevice*>(this)->live(voice));
}

VoiceId NullAudioDevice::start(std::string_view clip, float volume, bool loop) {
  // Forget the voices that have ended, so a long run does not pile them up.
  for (auto it = voices_.begin(); it != voices_.end();) {
    it = live(it->first) ? std::next(it) : voices_.erase(it);
  }
  // Ids count up from 1, so none equals kNoVoice, and erasing a voice does not free its id.
  const VoiceId id = next_voice_++;
  Voice& v = voices_[id];
  v.clip = std::string(clip);
  v.volume = volume;
  v.loop = loop;
  v.resumed_at_sec = now();
  return id;
}

void NullAudioDevice::pause(VoiceId voice) {
  Voice* v = live(voice);
  // A second pause must not get past here, or the time since the last resume would be banked
  // twice.
  if (!v || v->paused) return;
  v->played_sec += now() - v->resumed_at_sec;
  v->paused = true;
}

void NullAudioDevice::resume(VoiceId voice) {
  Voice* v = live(voice);
  if (!v || !v->paused) return;
  v->paused = false;
  // Starts a new stretch; without this the time spent paused would count as played.
  v->resumed_at_sec = now();
}

void NullAudioDevice::stop(VoiceId voice) {
  if (Voice* v = live(voice)) v->stopped = true;
}

void NullAudioDevice::set_volume(VoiceId voice, float volume) {
  if (Voice* v = live(voice)) v->volume = volume;
}

VoiceState NullAudioDevice::state(VoiceId voice) const {
  const Voice* v = live(voice);
  // A stopped voice, one that ran out and an id never given out all read as Ended.
  if (!v) return VoiceState::Ended;
  return v->paused ? VoiceState::Paused : VoiceState::Playing;
}

int NullAudioDevice::live_voice_count() const {
  int n = 0;
  for (const auto& [id, v] : voices_) n += live(id) ? 1 : 0;
  return n;
}

std::string NullAudioDevice::voice_clip(VoiceId voice) const {
  const Voice* v = live(voice);
  return v ? v->clip : std::string();
}

float NullAudioDevice::voice_volume(VoiceId voice) const {
  const Voice* v = live(voice);
  return v ? v->volume : 0.0f;
}

}  // namespace engine
