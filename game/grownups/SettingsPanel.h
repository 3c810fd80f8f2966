// The grown-ups' settings on the title: the small settings button ("SettingsBtn") opens, behind
// the grown-up check, a panel with the music switch ("MusicSwitch") and the sound switch
// ("SoundSwitch"). Each shows its state as a picture (on: a mint track, the knob to the right;
// off: grey, the knob to the left, the sign crossed out) and a tap flips it, stored and in
// force at once (AudioSwitches.h).
//
// Scene data: this component sits on an object that stays active (the title's grown-ups
// canvas); Panel is the panel's object, inactive in the scene, a full-screen UI element whose
// dim takes every touch while it is up. MusicSwitch and SoundSwitch are the switches' Images
// with UI Buttons bound to ToggleMusic and ToggleSound; the settings button is bound to Open and
// the panel's close button to Close. Click, if set, is the sound a switch makes (heard only
// while the sound is on).
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

namespace game {

class SettingsPanel : public engine::Component {
 public:
  ENGINE_COMPONENT(SettingsPanel)

  engine::Ref<engine::Object> Panel;
  engine::Ref<engine::Image> MusicSwitch;
  engine::Ref<engine::Image> SoundSwitch;
  engine::SpriteRef MusicOn;
  engine::SpriteRef MusicOff;
  engine::SpriteRef SoundOn;
  engine::SpriteRef SoundOff;
  engine::Ref<engine::AudioSource> Click;

  // The settings button: the grown-up check, then the panel.
  void Open();
  // The switches: flip, store, and show the new state.
  void ToggleMusic();
  void ToggleSound();
  // The close button.
  void Close();

  static void describe(engine::TypeBuilder<SettingsPanel>& t);

 private:
  void show();
  // The switches' pictures from the stored state.
  void show_state();
  void click();

  bool has_scene_scale_ = false;
  engine::Vec3 scene_scale_{1.0f, 1.0f, 1.0f};
};

}  // namespace game
