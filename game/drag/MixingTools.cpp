#include "game/drag/MixingTools.h"

#include <deque>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/drag/Drag.h"

namespace game {
namespace {

// Tilts and fades, seconds.
constexpr float kTiltSec = 0.5f;
constexpr float kFadeSec = 1.0f;
constexpr float kSoundFadeSec = 0.5f;

// Filled at start-up by the stages' register functions, read at every press. A deque, so a
// tool added later never moves one that a held Drag points at.
std::deque<MixingTool>& tools() {
  static std::deque<MixingTool> table;
  return table;
}

engine::Animator& animator_of(engine::Ref<engine::Object>& object) {
  return object->require<engine::Animator>();
}
engine::SpriteRenderer& sprite_of(engine::Object& object) {
  return object.require<engine::SpriteRenderer>();
}
engine::AudioSource& sound_of(Drag& drag) {
  return drag.Part->object().require<engine::AudioSource>();
}

}  // namespace

void add_mixing_tool(const MixingTool& tool) {
  for (MixingTool& known : tools()) {
    if (known.name == tool.name) {
      known = tool;
      return;
    }
  }
  tools().push_back(tool);
}

const MixingTool* mixing_tool(std::string_view object_name) {
  for (const MixingTool& tool : tools()) {
    if (tool.name == object_name) return &tool;
  }
  return nullptr;
}

void run_mixing_effects(const MixingTool& tool, Drag& drag) {
  // 1. The bar shows and runs.
  if (tool.bar_every_frame) tool_steps::show_bar(drag);
  // 2. The mixing sound.
  engine::AudioSource& sound = sound_of(drag);
  if (!sound.is_playing()) {
    if (tool.sound_fades_in) engine::tween::volume(sound, 1.0f, kSoundFadeSec);
    sound.play();
  }
  // 3. The particles.
  if (!drag.Part->is_playing()) drag.Part->play();
  // 4. The first time in the scene: the tool's set-up and the batter starting.
  bool& first_time_done = tool.first_time(drag);
  if (!first_time_done) {
    tool.set_up(drag);
    animator_of(drag.mix3).set_enabled(true);
    engine::tween::fade(sprite_of(*drag.mix3), 1.0f, kFadeSec);
    first_time_done = true;
  }
  // 5. Every held frame: the batter shows and runs, and so does the bar.
  engine::tween::fade(sprite_of(*drag.mix3), 1.0f, kFadeSec);
  animator_of(drag.mix3).set_enabled(true);
  animator_of(drag.Bar).set_enabled(true);
}

namespace tool_steps {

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

void pause_mixing(Drag& drag) {
  sound_of(drag).pause();
  drag.Part->stop();
  animator_of(drag.mix3).set_enabled(false);
  animator_of(drag.Bar).set_enabled(false);
}

void blender_running(Drag& drag, bool running) {
  drag.object().child(0).require<engine::Animator>().set_enabled(running);
  sprite_of(drag.object().child(1)).set_enabled(!running);
}

}  // namespace tool_steps

}  // namespace game
