// Keeps its object alive across scene loads; the background music object "BGS" is one such
// object. Like Back it makes no check for an earlier copy: a second "BGS" made by visiting its
// scene again would play the tune twice, so its scene must create it once per run.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class Dont : public engine::Component {
 public:
  ENGINE_COMPONENT(Dont)

  // Keeps this object across scene loads.
  void on_create() override;

  static void describe(engine::TypeBuilder<Dont>& t);
};

}  // namespace game
