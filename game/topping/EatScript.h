// On the ice cream of the topping scene, next to the collider that takes the taps: a press that
// begins there becomes a world point (the main camera's view, at depth screenPoint.z) and goes
// to the tap placer, which places a topping or takes a bite (EatRect.h). The pointer stays
// visible, and ActionDownEvent is raised for whoever listens.
//
// ActionMoveEvent and ActionUpEvent are there for listeners as on Drag; a tap has no move or
// release step of its own here, so they are never raised.
#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/drag/Drag.h"
#include "game/topping/EatRect.h"

namespace game {

class EatScript : public engine::Component {
 public:
  ENGINE_COMPONENT(EatScript)

  // The depth of the screen-to-world step, as on Drag; the camera is orthographic, so it moves
  // neither x nor y of the tapped point.
  engine::Vec3 screenPoint{};
  DragAction ActionDownEvent;
  DragAction ActionMoveEvent;
  DragAction ActionUpEvent;
  // The tap placer, made with this component and living as long as it (so its counters last
  // as long as the scene).
  EatRect fsScript;

  void on_press() override;

  static void describe(engine::TypeBuilder<EatScript>& t);
};

}  // namespace game
