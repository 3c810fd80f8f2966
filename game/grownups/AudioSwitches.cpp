/*
 * Reads and writes two stored integers and passes them to the runtime as on/off switches. The
 * setters store first and then apply, while creation only applies what is stored.
 */
#include "game/grownups/AudioSwitches.h"

#include "engine/audio/AudioSource.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "game/shell/Music.h"

namespace game {
namespace {

bool stored_on(engine::Runtime& runtime, std::string_view key) {
  // A missing key reads as 1, so a first run has both switches on; any nonzero value counts as on.
  return runtime.prefs().get_int(key, 1) != 0;
}

}  // namespace

bool music_switched_on(engine::Runtime& runtime) {
  return stored_on(runtime, kMusicOnKey);
}

bool sound_switched_on(engine::Runtime& runtime) {
  return stored_on(runtime, kSoundOnKey);
}

void set_music_switch(engine::Runtime& runtime, bool on) {
  runtime.prefs().set_int(kMusicOnKey, on ? 1 : 0);
  // The runtime's switch goes on before play() below, since music that is switched off does not
  // restart.
  runtime.set_music_on(on);
  if (!on) return;
  // Back on: the music goes on where it was (or from the start, if it never played).
  if (engine::Object* music = runtime.find(kMusicObject)) {
    // Music already playing is left alone.
    if (auto* source = music->get<engine::AudioSource>(); source && !source->is_playing()) {
      source->play();
    }
  }
}

void set_sound_switch(engine::Runtime& runtime, bool on) {
  runtime.prefs().set_int(kSoundOnKey, on ? 1 : 0);
  runtime.set_sound_on(on);
}

void apply_audio_switches(engine::Runtime& runtime) {
  runtime.set_music_on(music_switched_on(runtime));
  runtime.set_sound_on(sound_switched_on(runtime));
}

void AudioSwitches::on_create() {
  apply_audio_switches(runtime());
}

void AudioSwitches::describe(engine::TypeBuilder<AudioSwitches>& /*t*/) {}

}  // namespace game
