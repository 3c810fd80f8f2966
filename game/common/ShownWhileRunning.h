// A look that shows only while its animation runs: the object's sprite is drawn while its
// animator is enabled and hidden while the animator is off. The blenders' running child uses it,
// so the still blender never has the running one's motion lines peeking out behind it.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class ShownWhileRunning : public engine::Component {
 public:
  ENGINE_COMPONENT(ShownWhileRunning)

  void on_create() override;
  // Steps run after input, so a press that starts the animator shows the sprite that frame.
  void on_step(float dt_sec) override;

  static void describe(engine::TypeBuilder<ShownWhileRunning>& t);

 private:
  void follow_animator();
};

}  // namespace game
