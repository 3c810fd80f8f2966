// The hardware back key (the escape key on desktop) outside the title scene: from the theme
// selection it goes to the title, from every other scene to the theme selection.
//
// The object carrying Back is kept across scene loads from its creation on, so the key works in
// every later scene. It does not look for an earlier copy: place it where it is created once per
// run, or every visit to its scene adds one more handler.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class Back : public engine::Component {
 public:
  ENGINE_COMPONENT(Back)

  // Keeps this object across scene loads.
  void on_create() override;
  // The back-key rule, once per press of the key.
  void on_step(float dt_sec) override;

  static void describe(engine::TypeBuilder<Back>& t);
};

}  // namespace game
