#include "engine/input/Input.h"

namespace engine {

void Input::process() { (void)runtime_; }

}  // namespace engine
