#include "engine/physics/Physics.h"

namespace engine {

void Physics::step(float) { (void)runtime_; }

}  // namespace engine
