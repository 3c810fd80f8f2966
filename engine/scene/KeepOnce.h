// Marks a root object of a scene that is visited again and again (the title) whose first copy
// lives on across scene loads: when the scene is loaded again and a kept object of the same name
// carrying KeepOnce already exists, the new copy is dropped before any of its components runs.
// So the music object, for one, is made once and never plays its tune twice.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class KeepOnce : public Component {
 public:
  ENGINE_COMPONENT(KeepOnce)
  static void describe(TypeBuilder<KeepOnce>&) {}
};

}  // namespace engine
