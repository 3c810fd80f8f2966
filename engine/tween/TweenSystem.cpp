#include "engine/tween/TweenSystem.h"

namespace engine {

void TweenSystem::advance(float) { (void)runtime_; }
void TweenSystem::drop_dead() {}

}  // namespace engine
