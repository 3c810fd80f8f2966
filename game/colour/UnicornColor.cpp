#include "game/colour/UnicornColor.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/input/PressButton.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/common/AutoScroll.h"
#include "game/common/SceneLookup.h"
#include "game/drag/Drag.h"
#include "game/state/GameManager.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

using engine::Ease;

// World points, degrees and seconds of the scene's moves.
constexpr engine::Vec3 kBowlPlace{-0.86f, 0.0f, 0.0f};
constexpr engine::Vec3 kBottleWaiting{2.28f, -0.42f, 0.0f};
constexpr engine::Vec3 kBottleOverBowl{0.92f, 1.49f, 0.0f};
constexpr float kBottleTiltDeg = 103.33f;
constexpr float kBottleGoneX = 10.0f;
constexpr engine::Vec3 kMixerPlace{1.97f, -1.35f, 0.0f};
constexpr float kPourSec = 3.0f;
// The colour panel's scroll-in: normalised positions and seconds.
constexpr float kPanelStart = 1.0f;
constexpr float kPanelEnd = 0.0f;
constexpr float kPanelSec = 2.0f;

engine::SpriteRenderer& sprite_of(engine::Object& object) {
  return object.require<engine::SpriteRenderer>();
}

}  // namespace

void UnicornColor::on_create() {
  // 1. The bowl of batter hops into place.
  engine::tween::jump(*Bowl, kBowlPlace, 1.0f, 1, 1.0f).ease(Ease::InBack);
  // 2. The colour panel scrolls in; its buttons work once it is there.
  start(AutoScroll(runtime().require("Panel1").require<engine::ScrollView>(), kPanelStart,
                   kPanelEnd, kPanelSec),
        "AutoScroll");
}

void UnicornColor::BottleMethod(int Select) {
  tezlo_namespace::tezlo::click();
  // Every per-colour piece first: a colour the scene has no entry for stops here, before the
  // choice is written anywhere.
  const engine::SpriteRef bottle_look = Bottles[Select];
  const engine::SpriteRef drop_look = AllDrops[Select];
  engine::Object& mixing = *AllAni[Select];
  BottleObj->child(Select);
  // The bottle takes the colour, the panel goes, the choice is kept.
  sprite_of(*BottleObj).sprite = bottle_look;
  Canvas->set_active(false);
  GameManager::Instance().ColorVal = Select;
  // The bottle hops up to be tapped; the drop will be this colour, and so will the mixing.
  engine::tween::jump(*BottleObj, kBottleWaiting, 1.0f, 1, 1.0f).ease(Ease::Linear);
  sprite_of(*Drop).sprite = drop_look;
  scene_component<Drag>(runtime()).mix3 = &mixing;
  // The bottle is the next thing to touch.
  if (engine::Object* hand = Hand.get()) hand->set_active(true);
}

engine::Sequence UnicornColor::BotJump() {
  engine::Object& bottle = *BottleObj;
  // 1. One tap only: over the bowl, tipping.
  if (engine::Object* hand = Hand.get()) hand->set_active(false);
  tezlo_namespace::tezlo::hit(bottle);
  bottle.require<engine::PressButton>().set_enabled(false);
  engine::tween::jump(bottle, kBottleOverBowl, 1.0f, 1, 1.0f).ease(Ease::Linear);
  engine::tween::rotate(bottle, {0, 0, kBottleTiltDeg}, 1.0f).ease(Ease::InBack);
  co_await engine::wait(1.0f);
  // 2. The chosen colour streams; the drop spreads on the batter. The pour keeps its stream, so
  //    the sound it started is the one it pauses.
  const engine::Ref<engine::Object> stream = &bottle.child(GameManager::Instance().ColorVal);
  stream->require<engine::ParticleEmitter>().play();
  stream->require<engine::AudioSource>().play();
  engine::tween::fade(sprite_of(*Drop), 1.0f, kPourSec);
  co_await engine::wait(kPourSec);
  // 3. Done: the bottle flies off, the bowl bounces, the mixer hops in.
  stream->require<engine::AudioSource>().pause();
  engine::tween::move_x(bottle, kBottleGoneX, 1.0f).ease(Ease::InBack);
  engine::tween::punch_scale(*Bowl, {0.2f, 0.2f, 0}, 1.0f, 1, 1.0f).ease(Ease::InBack);
  engine::tween::jump(*Mixer, kMixerPlace, 1.0f, 1, 1.0f).ease(Ease::Linear);
}

engine::Sequence UnicornColor::AutoScroll(engine::Ref<engine::ScrollView> scroll, float start,
                                          float end, float duration) {
  return scroll_panel_in(std::move(scroll), start, end, duration, Allbtn);
}

void UnicornColor::Next() {
  runtime().load_scene(runtime().active_scene_index() + 1);
}

void UnicornColor::describe(engine::TypeBuilder<UnicornColor>& t) {
  t.field("Bottles", &UnicornColor::Bottles);
  t.field("BottleObj", &UnicornColor::BottleObj);
  t.field("Drop", &UnicornColor::Drop);
  t.field("AllDrops", &UnicornColor::AllDrops);
  t.field("Bowl", &UnicornColor::Bowl);
  t.field("Allbtn", &UnicornColor::Allbtn);
  t.field("AllAni", &UnicornColor::AllAni);
  t.field("Mixer", &UnicornColor::Mixer);
  t.field("Canvas", &UnicornColor::Canvas);
  t.field("CheckAni", &UnicornColor::CheckAni);
  t.field("Hand", &UnicornColor::Hand);
  t.op("BottleMethod", &UnicornColor::BottleMethod);
  t.op("BotJump", &UnicornColor::BotJump);
  t.op("Next", &UnicornColor::Next);
}

}  // namespace game
