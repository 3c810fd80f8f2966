/*
 * Keeps a button's click bindings in three parallel lists and calls them through the runtime. One
 * index across the lists makes one binding, and the operation list alone decides how many there
 * are. Editing first pads or trims the other two to that length, while click() copes with short
 * ones as it reads.
 */
#include "engine/ui/Button.h"

#include "engine/runtime/Runtime.h"

namespace engine {

void Button::add_click(Component& target, std::string op_name, int arg) {
  // Keep the three lists in step, whatever the scene gave.
  const auto n = static_cast<std::size_t>(on_click_ops.size());
  on_click_targets.resize(n);
  on_click_args.resize(n);
  on_click_targets.push_back(Ref<Component>(target));
  on_click_ops.push_back(std::move(op_name));
  on_click_args.push_back(arg);
}

int Button::remove_click(const Component& target, std::string_view op_name) {
  const auto n = static_cast<std::size_t>(on_click_ops.size());
  on_click_targets.resize(n);
  on_click_args.resize(n);
  int removed = 0;
  // Going backwards, an erase shifts only entries already checked. The test comes before the
  // decrement, so the unsigned index stops cleanly at 0 and an empty list is skipped.
  for (std::size_t i = n; i-- > 0;) {
    // A binding whose target is gone yields null here and so never matches; it stays in the list.
    if (on_click_targets.items()[i].get() != &target || on_click_ops.items()[i] != op_name) {
      continue;
    }
    const auto at = static_cast<std::ptrdiff_t>(i);
    on_click_targets.items().erase(on_click_targets.items().begin() + at);
    on_click_ops.items().erase(on_click_ops.items().begin() + at);
    on_click_args.items().erase(on_click_args.items().begin() + at);
    ++removed;
  }
  return removed;
}

bool Button::click() {
  if (!interactable || !is_live()) return false;
  Runtime& rt = runtime();
  for (int i = 0; i < on_click_ops.size(); ++i) {
    const std::string& op = on_click_ops[i];
    const int arg = i < on_click_args.size() ? on_click_args[i] : 0;
    Component* target = i < on_click_targets.size() ? on_click_targets[i].get() : nullptr;
    if (!target) {
      // Tells a reference that once had a target from one that was never filled in, for the error
      // text only; both are skipped.
      const bool was_set = i < on_click_targets.size() && on_click_targets[i].is_set();
      rt.report_error({&object(), this, "button " + op}, was_set
                                                             ? "the click target has been destroyed"
                                                             : "the click target is not set");
      continue;
    }
    rt.invoke(*target, op, arg, "button");
  }
  // True even with no bindings, or when some were skipped.
  return true;
}

bool Button::pressed() const {
  return held_ && pointer_over_ && interactable && is_live();
}

void Button::describe(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable);
  t.field("on_click_targets", &Button::on_click_targets);
  t.operation_field("on_click_ops", &Button::on_click_ops, "on_click_targets");
  t.field("on_click_args", &Button::on_click_args);
}

}  // namespace engine
