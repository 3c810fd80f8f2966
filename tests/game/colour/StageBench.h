// A bench for the stage controllers of the plain route, with their scenes built in code: a
// runtime whose build order holds the plain route's scenes (and the others they lead to), where
// one scene is built by the test and every other one is empty, so a Next shows up as the scene
// that loads. The effects toolkit's objects are there for the stage's clicks, praise and bursts.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticlePreset.h"
#include "engine/render/SpriteRenderer.h"
#include "game/register_components.h"
#include "game/state/GameManager.h"
#include "tests/support/Harness.h"

namespace stage_test {

inline const std::vector<std::string> kBuildOrder{
    "0.Main",          "1.Selection",     "0.Mixing",     "1.ColorMixing",
    "1.HandleMachine", "2.ConeSelection", "3.ConeFill",   "0.ScopeFill",
    "1.ScopeFill",     "2.MermaidFill",   "LoadingScene", "Topping"};

using game::Theme;
// A bench case's theme: one of the game's, or none (a stage opened on its own).
using MaybeTheme = std::optional<Theme>;
inline constexpr MaybeTheme kNoTheme = std::nullopt;

// The theme's name in a test's name.
inline std::string theme_name(MaybeTheme theme) {
  if (!theme) return "None";
  std::string name(game::theme_name(*theme));
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

// Exactly this theme's flag is set, as the theme selection leaves it.
inline void set_theme(MaybeTheme theme) {
  game::GameManager::Instance().set_theme(theme);
}

// The earlier choices a stage reads.
inline void set_choices(int colour, int cone, int mould) {
  game::GameManager& g = game::GameManager::Instance();
  g.ColorVal = colour;
  g.ConeVal = cone;
  g.Mermaidval = mould;
}

// An emitter preset that streams until stopped.
inline engine::ParticlesRef stream_preset() {
  auto preset = std::make_shared<engine::ParticlePreset>();
  preset->loop = true;
  preset->rate_per_sec = 30.0f;
  preset->burst = 3;
  return {"stream", preset};
}

inline engine::AudioSource& add_sound(engine::Object& object, bool loop = false) {
  auto& sound = object.add<engine::AudioSource>();
  sound.clip = {object.name()};
  sound.loop = loop;
  return sound;
}

inline engine::SpriteRenderer& add_sprite(engine::Object& object, std::string sprite) {
  auto& renderer = object.add<engine::SpriteRenderer>();
  renderer.sprite = {std::move(sprite)};
  return renderer;
}

// The toolkit's objects, as the scenes include them: clicks, praise, bursts and the sparkle.
inline void add_toolkit(engine::Scene& scene) {
  engine::Object& toolkit = scene.create_object("Toolkit");
  for (const char* name :
       {"click-1",   "click-2",    "click-3",    "click-4",   "click-5",
        "click-6",   "click-7",    "click-8",    "click-9",   "click-10",
        "click-11",  "Click-12",   "click_1",    "click_2",   "click_3",
        "click_4",   "click_5",    "click_6",    "Amazing",   "Amazing you did it",
        "Fantastic", "Great job",  "Nice work",  "Very good", "Outstanding",
        "Splendid",  "particle_1", "particles_3"}) {
    add_sound(scene.create_object(name, &toolkit));
  }
  for (const char* name : {"particles_set_1", "particles_set_2", "last_2 (1)", "Hit_03"}) {
    scene.create_object(name, &toolkit).add<engine::ParticleEmitter>().preset = stream_preset();
  }
}

// Six reaction sounds, "Reaction 0" to "Reaction 5", under one object.
inline engine::Object& add_reactions(engine::Scene& scene) {
  engine::Object& sounds = scene.create_object("Sounds");
  for (int i = 0; i < 6; ++i) {
    add_sound(scene.create_object("Reaction " + std::to_string(i), &sounds));
  }
  return sounds;
}

inline std::string sprite_of(const engine::Object& object) {
  return object.require<engine::SpriteRenderer>().sprite.name;
}

class StageBench {
 public:
  // Builds the scene `stage` (its toolkit included) when it is loaded; components added there
  // are created once the whole scene is built, as the scene loader does it.
  using Build = std::function<void(engine::Scene&)>;

  StageBench(std::string stage, Build build) : stage_(std::move(stage)), h_(options(this)) {
    build_ = std::move(build);
  }
  StageBench(const StageBench&) = delete;
  StageBench& operator=(const StageBench&) = delete;

  void open() { ASSERT_TRUE(h_.load(stage_)); }

  support::Harness& h() { return h_; }
  engine::Runtime& rt() { return h_.runtime(); }
  engine::Object& object(std::string_view name) { return rt().require(name); }
  void run(std::string_view script) {
    const engine::RunResult result = h_.run(script);
    EXPECT_TRUE(result.ok) << result.reason;
  }
  std::string scene() { return rt().active_scene_name(); }
  int errors() const { return h_.count("error"); }
  std::vector<std::string> sounds() const { return h_.texts("sound", "object"); }
  bool played(std::string_view name) const {
    for (const std::string& s : sounds()) {
      if (s == name) return true;
    }
    return false;
  }
  int reactions_played() const {
    int n = 0;
    for (const std::string& s : sounds()) n += s.rfind("Reaction ", 0) == 0 ? 1 : 0;
    return n;
  }

 private:
  static support::HarnessOptions options(StageBench* self) {
    game::register_components();
    support::HarnessOptions o;
    o.build_order = kBuildOrder;
    o.scene_builder = [self](engine::Runtime&, const std::string& name, int index, std::string&) {
      auto scene = std::make_unique<engine::Scene>(name, index);
      if (name == self->stage_) {
        add_toolkit(*scene);
        self->build_(*scene);
      }
      return scene;
    };
    return o;
  }

  std::string stage_;
  Build build_;
  support::Harness h_;
};

}  // namespace stage_test
