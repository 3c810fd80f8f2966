/*
 * Owns the running tweens in one list kept in start order. New tweens go to the end, advance()
 * steps the list and runs completions, and drop_dead() then frees what has ended or lost its
 * target.
 */
#include "engine/tween/TweenSystem.h"

#include <utility>

#include "engine/runtime/Runtime.h"
#include "engine/tween/Tween.h"

namespace engine {

TweenSystem::TweenSystem(Runtime& runtime) : runtime_(runtime) {}

TweenSystem::~TweenSystem() = default;

void TweenSystem::advance(float dt_sec) {
  // The count is fixed before the loop, so a tween appended by a completion action waits for the
  // next call.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A completion action may start tweens and so grow the list; the tween itself stays put.
    Tween* tween = tweens_[i].get();
    if (!tween->advance(dt_sec)) continue;
    std::function<void()> action = tween->take_on_complete();
    if (!action) continue;
    runtime_.guard(CallSite{tween->object(), nullptr, "tween completion"}, action);
  }
  // Dropped only after the loop, because erasing inside it would shift the indices still to be
  // visited.
  drop_dead();
}

void TweenSystem::drop_dead() {
  std::erase_if(tweens_,
                [](const std::unique_ptr<Tween>& t) { return t->ended() || t->target_gone(); });
}

TweenHandle TweenSystem::start(std::unique_ptr<Tween> tween) {
  // The reference is taken before the pointer is moved away; the tween on the heap keeps its
  // address.
  Tween& started = *tween;
  tweens_.push_back(std::move(tween));
  return TweenHandle(started);
}

TweenHandle TweenSystem::find(const Object& target, std::string_view group) const {
  for (const auto& t : tweens_) {
    if (!t->ended() && t->object() == &target && t->spec().group == group) return TweenHandle(*t);
  }
  return {};
}

std::size_t TweenSystem::running() const {
  std::size_t n = 0;
  for (const auto& t : tweens_) {
    if (!t->ended() && !t->target_gone()) ++n;
  }
  return n;
}

}  // namespace engine
