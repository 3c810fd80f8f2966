// The stream under a pouring container: child 0 of an ingredient shows its stream sprite while
// its sibling's pour particles are being emitted, fading in and out rather than popping, so the
// milk visibly flows for as long as it pours and stops with it.
#pragma once

#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Component.h"

namespace game {

class PourStream : public engine::Component {
 public:
  ENGINE_COMPONENT(PourStream)

  // The pour particles the stream goes with.
  engine::Ref<engine::ParticleEmitter> emitter;
  // How fast the stream appears and goes, alpha per second.
  float fade_per_sec = 6.0f;

  void on_step(float dt_sec) override;

  static void describe(engine::TypeBuilder<PourStream>& t);
};

}  // namespace game
