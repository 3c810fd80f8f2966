/*
 * Turns a press on the object into a call by name on another component. The name and argument are
 * read at the moment of the press, so a change made during play applies from the next one.
 */
#include "engine/input/PressButton.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"

namespace engine {

void PressButton::on_create() {
  if (!object().get<BoxCollider>()) {
    log_warning("INPUT: press button on \"{}\" has no BoxCollider, so nothing can press it",
                object().path());
  }
}

void PressButton::on_press() {
  if (press_down_action.empty()) return;
  // A target that was never set and one that has since been destroyed fail with different
  // messages.
  if (!target.is_set()) fail("press button has no target for \"{}\"", press_down_action);
  if (!target)
    fail("the target of press button action \"{}\" has been destroyed", press_down_action);
  runtime().invoke(*target, press_down_action, argument, "press button");
}

void PressButton::describe(TypeBuilder<PressButton>& t) {
  t.field("target", &PressButton::target);
  t.operation_field("press_down_action", &PressButton::press_down_action, "target");
  t.field("argument", &PressButton::argument);
}

}  // namespace engine
