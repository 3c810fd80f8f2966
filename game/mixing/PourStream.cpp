/*
 * Moves a sprite's alpha toward 1 while the linked emitter is emitting and toward 0 otherwise.
 */
#include "game/mixing/PourStream.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

namespace game {

void PourStream::on_step(float dt_sec) {
  engine::SpriteRenderer& sprite = object().require<engine::SpriteRenderer>();
  const float target = emitter && emitter->is_emitting() ? 1.0f : 0.0f;
  const float step = fade_per_sec * dt_sec;
  const float alpha = sprite.alpha();
  // The clamp lands exactly on the target: with a step of 0.3, an alpha of 0.9 becomes 1.0, not
  // 1.2.
  sprite.set_alpha(alpha < target ? std::min(target, alpha + step)
                                  : std::max(target, alpha - step));
}

void PourStream::describe(engine::TypeBuilder<PourStream>& t) {
  t.field("emitter", &PourStream::emitter);
  t.field("fade_per_sec", &PourStream::fade_per_sec);
}

}  // namespace game
