// The sprite button of the 2D toolkit: a press on its object's BoxCollider starts the named
// operation on a target component (a Sequence operation starts as a sequence). The operation's
// name is a plain string, so game code can point the button at another step as play goes on.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {

class PressButton : public Component {
 public:
  ENGINE_COMPONENT(PressButton)

  // The component whose operation a press starts; any kind.
  Ref<Component> target;
  // The operation's name on the target; empty does nothing.
  std::string press_down_action;
  // Passed to operations that take an int; others ignore it.
  int argument = 0;

  // Warns when there is no BoxCollider to be pressed on.
  void on_create() override;
  // Starts the operation through runtime.invoke (site "press button").
  void on_press() override;

  static void describe(TypeBuilder<PressButton>& t);
};

}  // namespace engine
