/*
 * Copies the animator's enabled flag to the sprite renderer, at creation and again on each step.
 */
#include "game/common/ShownWhileRunning.h"

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

namespace game {

void ShownWhileRunning::on_create() {
  // Until the first step the sprite would otherwise keep its scene state.
  follow_animator();
}

void ShownWhileRunning::on_step(float /*dt_sec*/) {
  follow_animator();
}

void ShownWhileRunning::follow_animator() {
  const bool running = object().require<engine::Animator>().enabled();
  object().require<engine::SpriteRenderer>().set_enabled(running);
}

void ShownWhileRunning::describe(engine::TypeBuilder<ShownWhileRunning>& /*t*/) {}

}  // namespace game
