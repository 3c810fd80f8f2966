/*
 * Plays named clips through SDL_mixer, giving each voice its own mixer channel and an id that goes
 * stale when the channel moves on. open() brings up SDL audio, the OGG decoder and the mixer in
 * that order, and the destructor takes them down in reverse. start() gets the decoded clip from
 * the cache, claims a channel and records the new id in that channel's slot. Later calls on a
 * voice go through live_channel(), which compares the id with the slot and asks the mixer whether
 * the channel is still busy.
 */
#include "engine/sdl/MixerAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace engine::sdl {

namespace {

constexpr int kFrequencyHz = 44100;
constexpr int kOutputChannels = 2;
// Samples per mixing buffer: about 23 ms at 44.1 kHz, short enough that a tap's click feels
// immediate, long enough not to starve on a busy phone.
constexpr int kBufferSamples = 1024;
constexpr int kChannelBits = 8;
// Selects the channel part of an id. Generation 3 on channel 5 is 3 * 256 + 5 = 773, and 773 & 255
// gives back 5.
constexpr VoiceId kChannelMask = (VoiceId{1} << kChannelBits) - 1;

// SDL_mixer is one global mixer: a second device would close the first one's sound under it.
bool g_open = false;

// Decodes a whole file. The file is closed here rather than by SDL_mixer, which leaves it open
// when the data is not a sound it knows.
Mix_Chunk* load_chunk(const std::filesystem::path& file) {
  SDL_RWops* in = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!in) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(in, 0);
  SDL_RWclose(in);
  return chunk;
}

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open(const std::filesystem::path& sounds_dir,
                                                         std::string& error, int channels) {
  // The upper bound keeps channel numbers within 0..255, so they fit the id's low bits without
  // spilling into the generation.
  if (channels < 1 || channels > kMaxChannels) {
    error = fmt::format("{} mixer channels asked for; 1..{} are possible", channels, kMaxChannels);
    return nullptr;
  }
  if (g_open) {
    error = "another MixerAudioDevice is already open";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = fmt::format("SDL audio: {}", SDL_GetError());
    return nullptr;
  }
  // Mix_Init returns a mask of the decoders that are ready, so the OGG bit is tested rather than
  // the whole value. From here on, a failure must also undo the steps that succeeded before it.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
    error = fmt::format("SDL_mixer has no OGG Vorbis decoder: {}", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if (Mix_OpenAudio(kFrequencyHz, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferSamples) != 0) {
    error = fmt::format("SDL_mixer: {}", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(channels);
  g_open = true;
  return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(sounds_dir, channels));
}

MixerAudioDevice::MixerAudioDevice(std::filesystem::path sounds_dir, int channels)
    : sounds_dir_(std::move(sounds_dir)), channels_(static_cast<std::size_t>(channels)) {
  for (int ch = 0; ch < channels; ++ch) Mix_Volume(ch, MIX_MAX_VOLUME);
}

MixerAudioDevice::~MixerAudioDevice() {
  // Chunks must not be freed while a channel still reads them.
  Mix_HaltChannel(-1);
  // Clips that failed to load are in the map as null.
  for (auto& [name, chunk] : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

int MixerAudioDevice::to_mixer_volume(float volume) {
  if (!(volume > 0.0f)) return 0;  // NaN too
  // Rounds to the nearest step: 0.5 gives 64, 2.0 is capped to 128, and 0.003 (0.384) becomes 0.
  return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

Mix_Chunk* MixerAudioDevice::chunk(std::string_view clip) {
  // A null hit counts as an answer too, so a failed clip is neither looked up on disk nor logged
  // again.
  if (const auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
  Mix_Chunk* loaded = nullptr;
  if (!is_safe_asset_name(clip)) {
    log_warning("AUDIO: \"{}\" is not a clip name; it stays silent", clip);
  } else {
    const std::filesystem::path file = sounds_dir_ / (std::string(clip) + ".ogg");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      log_warning("AUDIO: clip \"{}\" not found ({}); it stays silent", clip, file.string());
    } else {
      loaded = load_chunk(file);
      if (!loaded) {
        log_warning("AUDIO: clip \"{}\" could not be read ({}): {}", clip, file.string(),
                    Mix_GetError());
      }
    }
  }
  chunks_.emplace(std::string(clip), loaded);
  return loaded;
}

bool MixerAudioDevice::preload(std::string_view clip) {
  return chunk(clip) != nullptr;
}

int MixerAudioDevice::preload_all() {
  std::error_code ec;
  int ready = 0;
  // With the error code, a folder that can't be opened yields an empty range, and the result is 0.
  for (const auto& entry : std::filesystem::directory_iterator(sounds_dir_, ec)) {
    if (entry.path().extension() != ".ogg") continue;
    if (preload(entry.path().stem().string())) ++ready;
  }
  return ready;
}

int MixerAudioDevice::live_channel(VoiceId voice) const {
  if (voice == kNoVoice) return -1;
  const auto ch = static_cast<std::size_t>(voice & kChannelMask);
  // The whole id must match, not just the channel: once voice 1029 (generation 4) has channel 5,
  // the older 773 gets -1.
  if (ch >= channels_.size() || channels_[ch].voice != voice) return -1;
  // A paused channel still counts as playing; one that ran out (or was halted) does not.
  return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
}

int MixerAudioDevice::take_channel() {
  int oldest = -1;
  for (int ch = 0; ch < channel_count(); ++ch) {
    const Channel& c = channels_[static_cast<std::size_t>(ch)];
    if (!Mix_Playing(ch)) return ch;
    if (c.loop || c.paused) continue;
    // The generation sits in the high bits, so a smaller id is an older voice whatever its
    // channel: 773 (generation 3, channel 5) is below 1024 (generation 4, channel 0).
    if (oldest < 0 || c.voice < channels_[static_cast<std::size_t>(oldest)].voice) oldest = ch;
  }
  if (oldest >= 0) Mix_HaltChannel(oldest);
  return oldest;
}

VoiceId MixerAudioDevice::start(std::string_view clip, float volume, bool loop) {
  Mix_Chunk* sound = chunk(clip);
  if (!sound) return kNoVoice;
  const int ch = take_channel();
  if (ch < 0) {
    log_warning("AUDIO: all {} channels hold looping or paused voices; \"{}\" not played",
                channel_count(), clip);
    return kNoVoice;
  }
  // The channel keeps its volume between plays, so set it before the first sample is mixed.
  Mix_Volume(ch, to_mixer_volume(volume));
  // The loop argument counts repeats: -1 repeats without end, 0 plays once.
  if (Mix_PlayChannel(ch, sound, loop ? -1 : 0) < 0) {
    log_warning("AUDIO: clip \"{}\" could not start: {}", clip, Mix_GetError());
    return kNoVoice;
  }
  // This follows the play call because SDL_mixer starts a channel unpaused. The slot's paused flag
  // stays false, so resume_all() will release the voice.
  if (all_paused_) Mix_Pause(ch);
  const VoiceId id = (next_generation_++ << kChannelBits) | static_cast<VoiceId>(ch);
  channels_[static_cast<std::size_t>(ch)] = Channel{id, loop, false};
  return id;
}

void MixerAudioDevice::pause(VoiceId voice) {
  const int ch = live_channel(voice);
  if (ch < 0) return;
  Channel& c = channels_[static_cast<std::size_t>(ch)];
  if (c.paused) return;
  c.paused = true;
  Mix_Pause(ch);
}

void MixerAudioDevice::resume(VoiceId voice) {
  const int ch = live_channel(voice);
  if (ch < 0) return;
  Channel& c = channels_[static_cast<std::size_t>(ch)];
  if (!c.paused) return;
  c.paused = false;
  // While everything is held, resume_all lets it go with the rest.
  if (!all_paused_) Mix_Resume(ch);
}

void MixerAudioDevice::stop(VoiceId voice) {
  const int ch = live_channel(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  // Clearing the slot makes the stopped id stale at once.
  channels_[static_cast<std::size_t>(ch)] = Channel{};
}

void MixerAudioDevice::set_volume(VoiceId voice, float volume) {
  const int ch = live_channel(voice);
  if (ch >= 0) Mix_Volume(ch, to_mixer_volume(volume));
}

VoiceState MixerAudioDevice::state(VoiceId voice) const {
  const int ch = live_channel(voice);
  if (ch < 0) return VoiceState::Ended;
  return channels_[static_cast<std::size_t>(ch)].paused ? VoiceState::Paused : VoiceState::Playing;
}

void MixerAudioDevice::pause_all() {
  if (all_paused_) return;
  all_paused_ = true;
  // Only the mixer is paused; the slots' own paused flags are left alone, and resume_all() relies
  // on them to tell which voices the game had paused.
  Mix_Pause(-1);
}

void MixerAudioDevice::resume_all() {
  if (!all_paused_) return;
  all_paused_ = false;
  for (int ch = 0; ch < channel_count(); ++ch) {
    if (!channels_[static_cast<std::size_t>(ch)].paused) Mix_Resume(ch);
  }
}

int MixerAudioDevice::live_voice_count() const {
  int n = 0;
  // A slot that holds no voice yields -1 and is not counted.
  for (const Channel& c : channels_) n += live_channel(c.voice) >= 0 ? 1 : 0;
  return n;
}

int MixerAudioDevice::channel_of(VoiceId voice) const {
  return live_channel(voice);
}

int MixerAudioDevice::mixer_volume(VoiceId voice) const {
  const int ch = live_channel(voice);
  // Passing -1 as the volume reads the current setting without changing it.
  return ch < 0 ? -1 : Mix_Volume(ch, -1);
}

}  // namespace engine::sdl
