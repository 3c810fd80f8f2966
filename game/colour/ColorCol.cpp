#include "game/colour/ColorCol.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/colour/ColorMixing.h"
#include "game/common/SceneLookup.h"
#include "game/drag/Drag.h"
#include "game/mixing/BowlCol.h"
#include "game/state/GameManager.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

using engine::Ease;

// The colour bottle's pour, world units and degrees.
constexpr engine::Vec3 kBottleOverBowl{1.14f, 0.25f, 0.0f};
constexpr float kBottleTiltDeg = 110.32f;
constexpr float kBottleGoneX = 8.0f;
constexpr engine::Vec3 kBlenderInBowl{0.27f, 0.84f, 0.0f};

}  // namespace

void ColorCol::on_trigger_enter(engine::Object& other) {
  start(Pour(engine::Ref<engine::Object>(&other)), "Pour");
}

engine::Sequence ColorCol::Pour(engine::Ref<engine::Object> other) {
  engine::Runtime& rt = runtime();
  engine::Object& bowl = object();
  const std::string name = other->name();

  if (name == "ColorBot") {
    engine::Object& bottle = *other;
    // 1. Out of the finger for good, over the bowl, tipping.
    tezlo_namespace::tezlo::hit(bottle);
    if (Drag* drag = bottle.get<Drag>()) bottle.remove(*drag);
    bottle.require<engine::BoxCollider>().set_enabled(false);
    engine::tween::jump(bottle, kBottleOverBowl, 1.0f, 1, 1.0f).ease(Ease::InOutBack);
    engine::tween::rotate(bottle, {0, 0, kBottleTiltDeg}, 1.0f).ease(Ease::InOutBack);
    co_await engine::wait(0.5f);
    // 2. The chosen colour pours; the drop spreads on the batter. The pour remembers its colour,
    //    so the sound it started is the one it pauses.
    const engine::Ref<engine::Object> stream = &other->child(GameManager::Instance().ColorVal);
    stream->require<engine::ParticleEmitter>().play();
    stream->require<engine::AudioSource>().play();
    engine::tween::fade(scene_component<ColorMixing>(rt).Drop->require<engine::SpriteRenderer>(),
                        1.0f, 3.0f);
    co_await engine::wait(3.0f);
    // 3. Done: a happy sound, the bottle flies off, the bowl bounces, the blender hops in.
    stream->require<engine::AudioSource>().pause();
    play_random_reaction(*Sounds);
    engine::tween::move_x(*other, kBottleGoneX, 1.0f).ease(Ease::InBack);
    engine::tween::punch_scale(bowl, {0.1f, 0.1f, 0}, 0.5f, 1, 0.5f).ease(Ease::InBack);
    engine::tween::jump(rt.require("Blender"), kBlenderInBowl, 1.0f, 1, 1.0f).ease(Ease::InOutBack);
  }
  // The large bowl's ("BowlLarge") and the mould's ("mold") pours follow here with their scenes.
}

void ColorCol::describe(engine::TypeBuilder<ColorCol>& t) {
  t.field("Cam", &ColorCol::Cam);
  t.field("AllPart", &ColorCol::AllPart);
  t.field("Sounds", &ColorCol::Sounds);
}

}  // namespace game
