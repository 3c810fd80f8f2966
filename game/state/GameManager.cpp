/*
 * Turns the four theme flags into one optional value and back, on a record that the current
 * runtime holds.
 */
#include "game/state/GameManager.h"

namespace game {

GameManager& GameManager::Instance() {
  return engine::Runtime::current().run_state<GameManager>();
}

std::optional<Theme> GameManager::theme() const {
  if (NormalIcebool) return Theme::Plain;
  if (Scopebool) return Theme::Scoop;
  if (Unicornbool) return Theme::Unicorn;
  if (mermaidbool) return Theme::Mermaid;
  return std::nullopt;
}

void GameManager::set_theme(std::optional<Theme> theme) {
  // An empty optional equals no Theme value, so nullopt clears all four flags; Theme::Scoop leaves
  // only Scopebool true.
  NormalIcebool = theme == Theme::Plain;
  Scopebool = theme == Theme::Scoop;
  Unicornbool = theme == Theme::Unicorn;
  mermaidbool = theme == Theme::Mermaid;
}

}  // namespace game
