// The four ice creams a child can make, in the order of the theme buttons (button n is theme n).
//
// This is also the order of every per-theme list in the scene files: entry n of a list such as
// `AllBgs` or `theme_backgrounds` belongs to theme n (docs/SCENE_FORMAT.md, "Per-theme lists").
// Ask GameManager::Instance().theme() which one is being played; never read the flags yourself.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class Theme { Plain, Scoop, Unicorn, Mermaid };

// Every theme, in button order.
inline constexpr std::array<Theme, 4> kThemes{Theme::Plain, Theme::Scoop, Theme::Unicorn,
                                              Theme::Mermaid};

// The theme's position in a per-theme list, and its button number.
constexpr int theme_index(Theme theme) {
  return static_cast<int>(theme);
}

// The theme for a button number 0 to 3, nothing for any other number.
constexpr std::optional<Theme> theme_for_button(int number) {
  if (number < 0 || number >= static_cast<int>(kThemes.size())) return std::nullopt;
  return kThemes[static_cast<std::size_t>(number)];
}

// The theme's word in data and logs: "plain", "scoop", "unicorn", "mermaid".
constexpr std::string_view theme_name(Theme theme) {
  switch (theme) {
    case Theme::Plain:
      return "plain";
    case Theme::Scoop:
      return "scoop";
    case Theme::Unicorn:
      return "unicorn";
    case Theme::Mermaid:
      return "mermaid";
  }
  return "plain";
}

}  // namespace game
