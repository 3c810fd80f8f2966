// The answer to a tap that cannot do anything yet: the thing tapped wiggles and a soft "boing"
// plays, so a child sees and hears that it was touched and that it is not its turn (an
// ingredient that is not next, a locked item, a button not ready). The engine reports such a
// press (Input::set_refused_press_handler); this component answers it in every scene.
//
// Place it on the kept object of the title (next to Back) with an AudioSource holding the
// "boing": it answers from its creation on, for the whole run. A thing still wiggling is not
// wiggled again (a second punch would start mid-swing and leave it askew); the sound plays on
// every tap.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class TapAnswer : public engine::Component {
 public:
  ENGINE_COMPONENT(TapAnswer)

  // Takes over the engine's refused presses.
  void on_create() override;

  static void describe(engine::TypeBuilder<TapAnswer>& t);

 private:
  void answer(engine::Object& refused);

  // The thing last wiggled and when its wiggle ends, game seconds.
  engine::Ref<engine::Object> wiggling_;
  double wiggle_ends_sec_ = 0.0;
};

}  // namespace game
