// The demo scene's director: shows the engine's pieces working together on one screen. A ball
// jumps in and pops, a bar fills, a crate spins when pressed, a drop falls into a bowl (trigger),
// a star wobbles (animator), and the Again button counts visits in the stored preferences.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class DemoShow : public engine::Component {
 public:
  ENGINE_COMPONENT(DemoShow)

  engine::Ref<engine::Object> Ball;
  engine::Ref<engine::Object> Crate;
  engine::Ref<engine::Object> Drop;
  engine::Ref<engine::AudioSource> Pop;
  engine::Ref<engine::ParticleEmitter> Sparkle;
  engine::Ref<engine::Image> Bar;
  engine::Ref<engine::Text> Visits;

  void on_create() override;
  // The intro: the ball jumps in, pops and the bar fills; then the drop is let go.
  engine::Sequence Intro();
  // Bound to the crate's press button: one spin per press (a second press mid-spin is dropped).
  void Spin();
  // Bound to the Again button: counts the visit and plays the scene again.
  void Again();

  static void describe(engine::TypeBuilder<DemoShow>& t);
};

// On the bowl: whatever falls in sparkles and is gone.
class DemoCatcher : public engine::Component {
 public:
  ENGINE_COMPONENT(DemoCatcher)

  engine::Ref<engine::ParticleEmitter> Sparkle;
  engine::Ref<engine::AudioSource> Splash;

  void on_trigger_enter(engine::Object& other) override;

  static void describe(engine::TypeBuilder<DemoCatcher>& t);
};

}  // namespace game
