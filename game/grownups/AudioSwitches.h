// The player's music and sound switches, kept as stored preferences and handed to the runtime,
// which keeps every audio source of the run to them (Runtime::set_music_on / set_sound_on):
//
//   "music.on"  1 (or absent): the background music plays; 0: it is paused and nothing restarts
//               it, not the title, not the loading screen
//   "sound.on"  1 (or absent): every other sound plays; 0: none does (clicks and praise
//               included), and none is reported
//
// AudioSwitches sits on the kept music object "BGS", before anything of the title can play, so
// the stored switches hold from the first frame of every run. The settings panel
// (SettingsPanel.h) changes them.
#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class Runtime;
}

namespace game {

inline constexpr std::string_view kMusicOnKey = "music.on";
inline constexpr std::string_view kSoundOnKey = "sound.on";

// The stored switches (absent: on).
bool music_switched_on(engine::Runtime& runtime);
bool sound_switched_on(engine::Runtime& runtime);
// Stores a switch and hands it to the runtime at once. Music switched on resumes the music;
// off pauses it.
void set_music_switch(engine::Runtime& runtime, bool on);
void set_sound_switch(engine::Runtime& runtime, bool on);
// Hands the stored switches to the runtime.
void apply_audio_switches(engine::Runtime& runtime);

class AudioSwitches : public engine::Component {
 public:
  ENGINE_COMPONENT(AudioSwitches)

  // The stored switches, in force before the title's first sound.
  void on_create() override;

  static void describe(engine::TypeBuilder<AudioSwitches>& t);
};

}  // namespace game
