// Per-theme lists: a component field with one entry for each theme, in theme order (plain,
// scoop, unicorn, mermaid). Describe such a field with theme_list() and the loader refuses a
// list of any other length; the shipped scenes' content test checks that each entry names its
// theme (or is plain's entry, shared by a theme with no look of its own there).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/List.h"
#include "engine/reflect/Type.h"
#include "game/state/Theme.h"

namespace game {

// The slot names of a per-theme list, in theme order.
inline std::vector<std::string> theme_slots() {
  std::vector<std::string> slots;
  for (const Theme theme : kThemes) slots.emplace_back(theme_name(theme));
  return slots;
}

// Describes `member` as a per-theme list field called `name`.
template <typename T, typename E>
void theme_list(engine::TypeBuilder<T>& t, std::string name, engine::List<E> T::*member) {
  t.slotted_list(std::move(name), member, theme_slots());
}

// The entry of `theme` in a per-theme list.
template <typename E>
E& theme_entry(engine::List<E>& list, Theme theme) {
  return list[theme_index(theme)];
}

}  // namespace game
