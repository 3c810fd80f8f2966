#include "game/drag/MixingTools.h"

#include <array>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/colour/ColorMixing.h"
#include "game/colour/UnicornColor.h"
#include "game/common/SceneLookup.h"
#include "game/drag/Drag.h"
#include "game/mixing/BowlCol.h"
#include "game/mixing/Mixing1.h"
#include "game/mixing/UnicornCol.h"
#include "game/mixing/UnicornMixing.h"

namespace game {
namespace {

using ObjectList = engine::List<engine::Ref<engine::Object>>;

// Tilts and fades, seconds.
constexpr float kTiltSec = 0.5f;
constexpr float kFadeSec = 1.0f;
constexpr float kSoundFadeSec = 0.5f;

engine::Animator& animator_of(engine::Ref<engine::Object>& object) {
  return object->require<engine::Animator>();
}
engine::SpriteRenderer& sprite_of(engine::Object& object) {
  return object.require<engine::SpriteRenderer>();
}
engine::AudioSource& sound_of(Drag& drag) {
  return drag.Part->object().require<engine::AudioSource>();
}
void tilt(Drag& drag, float z_deg) {
  engine::tween::rotate(drag.object(), {0, 0, z_deg}, kTiltSec);
}
void show_look(Drag& drag, int index) {
  sprite_of(drag.object()).sprite = drag.MixerSp[index];
}
void show_bar(Drag& drag) {
  drag.Bar->set_active(true);
  animator_of(drag.Bar).set_enabled(true);
}
void deactivate_first(ObjectList& items, int count) {
  for (int i = 0; i < count; ++i) items[i]->set_active(false);
}
// What every release does to the mixing: sound paused, particles stopped, animations held.
void pause_mixing(Drag& drag) {
  sound_of(drag).pause();
  drag.Part->stop();
  animator_of(drag.mix3).set_enabled(false);
}
// A blender shows its running child 0 while held and its still child 1 otherwise.
void blender_running(Drag& drag, bool running) {
  drag.object().child(0).require<engine::Animator>().set_enabled(running);
  sprite_of(drag.object().child(1)).set_enabled(!running);
}

// --- guard flags ---------------------------------------------------------------------------------
// The controllers built so far are read directly; the mermaid scene's, still to come, is reached
// by kind name.
bool& mixer_guard(Drag& drag) {
  return scene_component<Mixing1>(drag.runtime()).CheckAni;
}
bool& mixer_unicorn_guard(Drag& drag) {
  return scene_component<UnicornMixing>(drag.runtime()).CheckAni;
}
bool& mixer_colour_unicorn_guard(Drag& drag) {
  return scene_component<UnicornColor>(drag.runtime()).CheckAni;
}
bool& blender_guard(Drag& drag) {
  return scene_component<ColorMixing>(drag.runtime()).CheckAni;
}
bool& blender_mermaid_guard(Drag& drag) {
  return scene_field<bool>(drag.runtime(), "Mixing2", "CheckAni");
}

// --- first-time set-ups --------------------------------------------------------------------------
// The loose ingredients leave the bowl: the batter takes their place.
void mixer_set_up(Drag& drag) {
  deactivate_first(scene_component<BowlCol>(drag.runtime()).BowlItems, 6);
}
void mixer_unicorn_set_up(Drag& drag) {
  deactivate_first(scene_component<UnicornCol>(drag.runtime()).BowlInItems, 6);
}
// The colour layer and the drop give way to the colour mixing.
void mixer_colour_unicorn_set_up(Drag& drag) {
  sprite_of(drag.runtime().require("Layer")).set_enabled(false);
  sprite_of(drag.runtime().require("Drop")).set_enabled(false);
}
void blender_set_up(Drag& drag) {
  show_bar(drag);
  engine::tween::fade(sprite_of(drag.runtime().require("Mix")), 0.0f, kFadeSec);
  engine::tween::fade(sprite_of(drag.runtime().require("Drop")), 0.0f, kFadeSec);
}
void blender_mermaid_set_up(Drag& drag) {
  show_bar(drag);
  deactivate_first(scene_field<ObjectList>(drag.runtime(), "BowlCol1", "BowlItems"), 4);
}

// --- press and release ---------------------------------------------------------------------------
void mixer_press(Drag& drag) {
  tilt(drag, 34.89f);
  show_look(drag, 0);
}
void mixer_release(Drag& drag) {
  show_look(drag, 1);
  pause_mixing(drag);
  tilt(drag, 27.66f);
  animator_of(drag.Bar).set_enabled(false);
}
void mixer_unicorn_press(Drag& drag) {
  show_look(drag, 1);
}
void mixer_unicorn_release(Drag& drag) {
  show_look(drag, 0);
  pause_mixing(drag);
  animator_of(drag.Bar).set_enabled(false);
}
void mixer_colour_unicorn_press(Drag& drag) {
  show_look(drag, 0);
}
void mixer_colour_unicorn_release(Drag& drag) {
  show_look(drag, 1);
  pause_mixing(drag);
  animator_of(drag.Bar).set_enabled(false);
}
void blender_press(Drag& drag) {
  blender_running(drag, true);
  tilt(drag, 0.0f);
}
// Both blenders stop the same way; the colour blender also leans back.
void blender_mermaid_release(Drag& drag) {
  drag.Part->stop();
  sound_of(drag).pause();
  blender_running(drag, false);
  animator_of(drag.mix3).set_enabled(false);
  animator_of(drag.Bar).set_enabled(false);
}
void blender_release(Drag& drag) {
  blender_mermaid_release(drag);
  tilt(drag, -53.28f);
}
void blender_mermaid_press(Drag& drag) {
  blender_running(drag, true);
}

constexpr std::array kTools{
    MixingTool{"Mixer", -0.26f, 1.31f, -1.40f, -0.51f, true, false, mixer_guard, mixer_set_up,
               mixer_press, mixer_release},
    MixingTool{"Mixer-1", -1.35f, 1.12f, -0.39f, 1.81f, true, false, mixer_unicorn_guard,
               mixer_unicorn_set_up, mixer_unicorn_press, mixer_unicorn_release},
    MixingTool{"MixerColorUnicorn", -1.35f, 1.12f, -0.39f, 1.81f, true, false,
               mixer_colour_unicorn_guard, mixer_colour_unicorn_set_up, mixer_colour_unicorn_press,
               mixer_colour_unicorn_release},
    MixingTool{"Blender", -0.28f, 1.73f, -1.07f, -0.47f, false, true, blender_guard, blender_set_up,
               blender_press, blender_release},
    MixingTool{"Blender1", 0.27f, 1.99f, -1.07f, 0.16f, false, false, blender_mermaid_guard,
               blender_mermaid_set_up, blender_mermaid_press, blender_mermaid_release},
};

}  // namespace

const MixingTool* mixing_tool(std::string_view object_name) {
  for (const MixingTool& tool : kTools) {
    if (tool.name == object_name) return &tool;
  }
  return nullptr;
}

void run_mixing_effects(const MixingTool& tool, Drag& drag) {
  // 1. The mixers' bar shows and runs.
  if (tool.bar_every_frame) show_bar(drag);
  // 2. The mixing sound.
  engine::AudioSource& sound = sound_of(drag);
  if (!sound.is_playing()) {
    if (tool.sound_fades_in) engine::tween::volume(sound, 1.0f, kSoundFadeSec);
    sound.play();
  }
  // 3. The particles.
  if (!drag.Part->is_playing()) drag.Part->play();
  // 4. The first time in the scene: the tool's set-up and the batter starting.
  bool& guard = tool.guard(drag);
  if (!guard) {
    tool.set_up(drag);
    animator_of(drag.mix3).set_enabled(true);
    engine::tween::fade(sprite_of(*drag.mix3), 1.0f, kFadeSec);
    guard = true;
  }
  // 5. Every held frame: the batter shows and runs, and so does the bar.
  engine::tween::fade(sprite_of(*drag.mix3), 1.0f, kFadeSec);
  animator_of(drag.mix3).set_enabled(true);
  animator_of(drag.Bar).set_enabled(true);
}

}  // namespace game
