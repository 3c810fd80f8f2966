/*
 * Opens the settings panel once the gate lets the request through, and flips the music and sound
 * switches. The switch state is not copied here: each toggle writes the opposite of what the
 * switch functions report, then show_state reads it back to choose the pictures. That is why the
 * write has to come before show_state.
 */
#include "game/grownups/SettingsPanel.h"

#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/grownups/AudioSwitches.h"
#include "game/grownups/ParentalGate.h"

namespace game {
namespace {

// The pop in: from this share of its size, over seconds (pressable from its first frame).
constexpr float kPopInFrom = 0.7f;
constexpr float kPopInSec = 0.2f;

}  // namespace

void SettingsPanel::Open() {
  // The action may run well after the press, so it holds a Ref and does nothing if the panel
  // component has gone by then.
  ParentalGate::Ask("settings", [self = engine::Ref<SettingsPanel>(this)] {
    if (SettingsPanel* panel = self.get()) panel->show();
  });
}

void SettingsPanel::show() {
  engine::Object& panel = *Panel;
  // Taken once, before the first shrink below. Read again while a pop was still running, it would
  // take a reduced size for the full one.
  if (!has_scene_scale_) {
    scene_scale_ = panel.local_scale();
    has_scene_scale_ = true;
  }
  show_state();
  panel.set_local_scale({scene_scale_.x * kPopInFrom, scene_scale_.y * kPopInFrom, scene_scale_.z});
  panel.set_active(true);
  // OutBack runs a little past the full size before settling on it.
  engine::tween::scale(panel, scene_scale_, kPopInSec).ease(engine::Ease::OutBack);
}

void SettingsPanel::ToggleMusic() {
  set_music_switch(runtime(), !music_switched_on(runtime()));
  show_state();
  click();
}

void SettingsPanel::ToggleSound() {
  set_sound_switch(runtime(), !sound_switched_on(runtime()));
  show_state();
  // Switched on, the click says so; switched off, it is the first thing not heard.
  click();
}

void SettingsPanel::Close() {
  Panel->set_active(false);
}

void SettingsPanel::show_state() {
  MusicSwitch->sprite = music_switched_on(runtime()) ? MusicOn : MusicOff;
  SoundSwitch->sprite = sound_switched_on(runtime()) ? SoundOn : SoundOff;
}

void SettingsPanel::click() {
  // Click is optional, so a scene without one switches silently.
  if (Click) Click->play();
}

void SettingsPanel::describe(engine::TypeBuilder<SettingsPanel>& t) {
  t.field("Panel", &SettingsPanel::Panel);
  t.field("MusicSwitch", &SettingsPanel::MusicSwitch);
  t.field("SoundSwitch", &SettingsPanel::SoundSwitch);
  t.field("MusicOn", &SettingsPanel::MusicOn);
  t.field("MusicOff", &SettingsPanel::MusicOff);
  t.field("SoundOn", &SettingsPanel::SoundOn);
  t.field("SoundOff", &SettingsPanel::SoundOff);
  t.field("Click", &SettingsPanel::Click);
  t.op("Open", &SettingsPanel::Open);
  t.op("ToggleMusic", &SettingsPanel::ToggleMusic);
  t.op("ToggleSound", &SettingsPanel::ToggleSound);
  t.op("Close", &SettingsPanel::Close);
}

}  // namespace game
