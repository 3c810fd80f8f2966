// What every shipped scene must hold for the code that runs in it, checked scene by scene.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Type.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/toolkit/tezlo.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;
using tezlo_namespace::tezlo;
namespace fs = std::filesystem;

// Every sound the recipes in content/sounds make: the names of their `sound NAME` lines.
std::set<std::string> sound_names() {
  // Only files directly in the folder are read, not those in folders below it.
  std::set<std::string> names;
  for (const auto& entry :
       fs::directory_iterator(engine::Assets::default_content_dir() / "sounds")) {
    if (entry.path().extension() != ".sounds") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      // The prefix is six characters long, so "sound Ding" gives "Ding". The whole rest of the
      // line is the name, trailing spaces included, and an indented line does not count.
      if (line.starts_with("sound ")) names.insert(line.substr(6));
    }
  }
  return names;
}

// Every picture drawn from content/art: the names of its SVG files.
std::set<std::string> sprite_names() {
  std::set<std::string> names;
  for (const auto& entry :
       fs::recursive_directory_iterator(engine::Assets::default_content_dir() / "art")) {
    // The folder is not part of the name, so files of the same name in different folders count as
    // one. stem() drops just the last extension: a template comes in here as "<family>.template"
    // and is taken out again below.
    if (entry.path().extension() == ".svg") names.insert(entry.path().stem().string());
  }
  // Colour families: a template named <family>.template.svg and the variants its palette lists.
  const fs::path variants = engine::Assets::default_content_dir() / "art" / "variants";
  for (const auto& entry : fs::directory_iterator(variants)) {
    const std::string file = entry.path().filename().string();
    if (!file.ends_with(".palette.yaml")) continue;
    // The suffix has 13 characters, so cone.palette.yaml, with 17, gives the family "cone".
    const std::string family = file.substr(0, file.size() - std::string(".palette.yaml").size());
    // The template is the pattern for its variants and not a picture a scene can name.
    names.erase(family + ".template");
    const YAML::Node palette = YAML::LoadFile(entry.path().string());
    const YAML::Node list = palette["variants"];
    // A plain list numbers its variants from 0, so three entries of a family "cone" give cone_0,
    // cone_1 and cone_2. A map uses its keys instead, so a key "red" gives cone_red.
    if (list.IsSequence()) {
      for (std::size_t i = 0; i < list.size(); ++i) names.insert(family + "_" + std::to_string(i));
    } else {
      for (const auto& variant : list) names.insert(family + "_" + variant.first.as<std::string>());
    }
    // The bare family name is a picture only if the palette has a default entry.
    if (palette["default"]) names.insert(family);
  }
  return names;
}

TEST(GameScenes, EverySceneOfTheGameCanPlayEveryToolkitEffect) {
  GameRun game(e2e::returning_player());
  game.start();
  for (const std::string& scene : game.rt().build_order()) {
    if (scene == "Demo") continue;
    SCOPED_TRACE(scene);
    ASSERT_TRUE(game.h().load(scene));
    // Drops what loading the scene has put in the trace, so the counts below cover the effects
    // called here and nothing earlier.
    game.h().clear_events();

    // Serves twice: it is the object handed to hit() and one of the emitters that must be playing
    // afterwards.
    engine::Object& where = game.object("Hit_03");
    for (int i = 0; i < 40; ++i) tezlo::click();
    tezlo::amazing();
    tezlo::amazing_u();
    tezlo::fantastic();
    tezlo::good_job();
    tezlo::nice();
    tezlo::very_good();
    tezlo::outstanding();
    tezlo::splendid();
    tezlo::particles_1();
    tezlo::particles_2();
    tezlo::particles_3();
    tezlo::hit(where);
    game.h().step_frames(2);

    EXPECT_EQ(game.h().count("error"), 0);
    // 40 clicks and 8 praises at one sound each, and 3 more from the three particle calls and the
    // hit together: 51. A click that were swallowed because many come at once would bring the
    // count down.
    EXPECT_EQ(game.h().count("sound"), 40 + 8 + 3);
    for (const char* emitter : {"particles_set_1", "particles_set_2", "last_2 (1)", "Hit_03"}) {
      EXPECT_TRUE(game.object(emitter).require<engine::ParticleEmitter>().is_playing()) << emitter;
    }
  }
}

// The names are compared as the scenes hold them right after loading; a name that game code sets
// later in play is not covered here.
TEST(GameScenes, EverySoundAndPictureTheScenesNameIsMadeByTheAssetBuild) {
  const std::set<std::string> sounds = sound_names();
  const std::set<std::string> sprites = sprite_names();
  GameRun game(e2e::returning_player());
  game.start();
  for (const std::string& scene : game.rt().build_order()) {
    if (scene == "Demo") continue;
    SCOPED_TRACE(scene);
    ASSERT_TRUE(game.h().load(scene));
    const auto sprite_made = [&](const engine::SpriteRef& sprite, const engine::Object& o) {
      // An object may have no picture set, and that is no fault. Audio sources get no such
      // exception below: each must have a clip whose name is known.
      if (sprite.empty()) return;
      EXPECT_TRUE(sprites.contains(sprite.name)) << sprite.name << " on " << o.path();
    };
    for (const engine::Object* o : game.rt().all_objects()) {
      if (const auto* audio = o->get<engine::AudioSource>()) {
        EXPECT_TRUE(sounds.contains(audio->clip.name)) << audio->clip.name << " on " << o->path();
      }
      if (const auto* sprite = o->get<engine::SpriteRenderer>()) sprite_made(sprite->sprite, *o);
      if (const auto* image = o->get<engine::Image>()) sprite_made(image->sprite, *o);
      if (const auto* emitter = o->get<engine::ParticleEmitter>())
        sprite_made(emitter->sprite(), *o);
    }
  }
}

// The name a list entry is known by: the object's, the component's object's, or the asset's.
std::string entry_name(const engine::FieldInfo& field, void* entry) {
  // The entry arrives as an untyped pointer into the list, so the field's kind alone decides which
  // type it is cast to. A cast that does not match the kind would be undefined behaviour.
  switch (field.kind) {
    case engine::FieldKind::Object: {
      // An unset reference gives "(none)", so the test reports it by name and does not follow a
      // null pointer.
      const engine::Object* object = static_cast<engine::Ref<engine::Object>*>(entry)->get();
      return object ? object->name() : "(none)";
    }
    case engine::FieldKind::Component: {
      // The field itself resolves the reference, as the component's concrete type is not known
      // here.
      const engine::Component* component = field.get_component(entry);
      return component ? component->object().name() : "(none)";
    }
    case engine::FieldKind::Sprite:
      return static_cast<engine::SpriteRef*>(entry)->name;
    default:
      return "(a " + std::string(engine::field_kind_name(field.kind)) + ")";
  }
}

std::string lower(std::string text) {
  // std::tolower is undefined for negative values, which a plain char can hold for bytes outside
  // ASCII, hence the step through unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A per-theme list is in theme order when entry n names theme n, or names plain (a theme with no
// look of its own there shares plain's). The loader has already checked the length.
TEST(GameScenes, EveryPerThemeListIsInThemeOrder) {
  GameRun game(e2e::returning_player());
  game.start();
  // Counts the lists checked over all scenes, so the test cannot pass by having found none.
  int lists = 0;
  for (const std::string& scene : game.rt().build_order()) {
    if (scene == "Demo") continue;
    SCOPED_TRACE(scene);
    ASSERT_TRUE(game.h().load(scene));
    for (engine::Object* o : game.rt().all_objects()) {
      for (const auto& component : o->components()) {
        for (const engine::FieldInfo& field : component->type().fields()) {
          // Only a per-theme list has slots, the theme names in order; other fields are passed
          // over.
          if (field.slots.empty()) continue;
          ++lists;
          void* list = field.address(*component);
          // Stops the test on a wrong length, because the loop below indexes the list by the
          // number of slots.
          ASSERT_EQ(field.list_size(list), field.slots.size()) << o->path() << " " << field.name;
          for (std::size_t i = 0; i < field.slots.size(); ++i) {
            // Object names may have capitals, while the slot names are compared as they are. An
            // entry "UnicornCone" becomes "unicorncone", which holds the slot "unicorn" and passes
            // there; in a "mermaid" slot it would fail, as it contains neither that nor the first
            // slot's name.
            const std::string name = lower(entry_name(field, field.list_element(list, i)));
            EXPECT_TRUE(name.find(field.slots[i]) != std::string::npos ||
                        name.find(field.slots[0]) != std::string::npos)
                << o->path() << ": " << component->type().name() << "." << field.name << "[" << i
                << "] is \"" << name << "\", not the " << field.slots[i] << " entry";
          }
        }
      }
    }
  }
  EXPECT_GT(lists, 0) << "no scene has a per-theme list: is theme_list() still used?";
}

}  // namespace
