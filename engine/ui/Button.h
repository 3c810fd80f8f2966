// A UI button. A press that begins on it (or on a UI element inside it) and is released over it
// clicks it, when it is interactable and live at that moment. A click calls its bindings in
// order: operation on_click_ops[i] of component on_click_targets[i] with on_click_args[i]
// (0 when the list is shorter), each through runtime.invoke, so one broken binding is logged
// and the rest still run.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace engine {

class Input;

class Button : public Component {
 public:
  ENGINE_COMPONENT(Button)

  // A button that is not interactable still takes the pointer (what is under it sees nothing),
  // but it does not look pressed and does not click.
  bool interactable = true;
  List<Ref<Component>> on_click_targets;
  List<std::string> on_click_ops;
  List<int> on_click_args;

  // Appends a binding.
  void add_click(Component& target, std::string op_name, int arg = 0);
  // Removes every binding of this operation on this target; returns how many there were.
  int remove_click(const Component& target, std::string_view op_name);
  int click_count() const { return on_click_ops.size(); }
  // Calls the bindings, as a tap would: nothing happens unless interactable and live.
  // Returns whether it clicked.
  bool click();
  // The pressed look: a press that began on this button is held over it.
  bool pressed() const;

  static void describe(TypeBuilder<Button>& t);

 private:
  friend class Input;

  // Kept by Input for the press that began on this button.
  bool held_ = false;
  bool pointer_over_ = false;
};

}  // namespace engine
