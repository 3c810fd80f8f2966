// Small components that give the scene loader tests one field of every kind. Their names start
// with "Load" so they cannot clash in the global registry with other tests' components.
#pragma once

#include <filesystem>
#include <string>

#include "engine/reflect/Type.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace loader_test {

using namespace engine;

enum class Mood { Calm, Happy, Cross };

// Counts the instances alive, to show that a failed load frees what it built.
struct LiveCount {
  static inline int alive = 0;
  LiveCount() { ++alive; }
  LiveCount(const LiveCount&) { ++alive; }
  LiveCount& operator=(const LiveCount&) = default;
  ~LiveCount() { --alive; }
};

struct LoadHolder : Component {
  ENGINE_COMPONENT(LoadHolder)
  int count = 0;
  static void describe(TypeBuilder<LoadHolder>& t) { t.field("count", &LoadHolder::count); }
};

struct LoadBase : Component {
  ENGINE_COMPONENT(LoadBase)
  static void describe(TypeBuilder<LoadBase>&) {}
};

struct LoadDerived : LoadBase {
  ENGINE_COMPONENT(LoadDerived)
  static void describe(TypeBuilder<LoadDerived>&) {}
};

struct LoadProbe : Component {
  ENGINE_COMPONENT(LoadProbe)
  LiveCount live;
  int created = 0;

  bool flag = false;
  int count = 0;
  float speed = 0.0f;
  std::string label = "default";
  Vec2 size{};
  Vec3 offset{};
  Color tint{};
  Mood mood = Mood::Calm;
  Ref<Object> target;
  Ref<LoadHolder> holder;
  Ref<Component> any;
  Ref<LoadBase> base;
  SpriteRef sprite;
  SoundRef sound;
  ClipRef clip;
  ParticlesRef particles;
  List<Ref<Object>> items;
  List<int> numbers{9, 9, 9, 9, 9};
  List<Mood> moods;
  List<Color> tints;
  // One sprite per season.
  List<SpriteRef> seasons;

  void on_create() override { ++created; }

  static void describe(TypeBuilder<LoadProbe>& t) {
    t.field("flag", &LoadProbe::flag);
    t.field("count", &LoadProbe::count);
    t.field("speed", &LoadProbe::speed);
    t.field("label", &LoadProbe::label);
    t.field("size", &LoadProbe::size);
    t.field("offset", &LoadProbe::offset);
    t.field("tint", &LoadProbe::tint);
    t.field("mood", &LoadProbe::mood, {"calm", "happy", "cross"});
    t.field("target", &LoadProbe::target);
    t.field("holder", &LoadProbe::holder);
    t.field("any", &LoadProbe::any);
    t.field("base", &LoadProbe::base);
    t.field("sprite", &LoadProbe::sprite);
    t.field("sound", &LoadProbe::sound);
    t.field("clip", &LoadProbe::clip);
    t.field("particles", &LoadProbe::particles);
    t.field("items", &LoadProbe::items);
    t.field("numbers", &LoadProbe::numbers);
    t.field("moods", &LoadProbe::moods, {"calm", "happy", "cross"});
    t.field("tints", &LoadProbe::tints);
    t.slotted_list("seasons", &LoadProbe::seasons, {"spring", "summer", "autumn", "winter"});
  }
};

inline void register_test_components() {
  auto& registry = ComponentRegistry::global();
  registry.add<LoadHolder>();
  registry.add<LoadBase>();
  registry.add<LoadDerived>();
  registry.add<LoadProbe>();
}

// The fixture content folder: scenes, fragments, templates, clips and particle presets.
inline std::filesystem::path content_dir() {
  return std::filesystem::path(ICECREAM_TEST_DATA) / "loader" / "content";
}

}  // namespace loader_test
