#include "game/state/GameManager.h"

namespace game {

GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
  // Made once and kept to the end of the process on purpose: scenes read it while they are torn
  // down, so it must outlive every one of them.
  if (!instance) instance = new GameManager();
  return *instance;
}

std::optional<Theme> GameManager::theme() const {
  if (NormalIcebool) return Theme::Plain;
  if (Scopebool) return Theme::Scoop;
  if (Unicornbool) return Theme::Unicorn;
  if (mermaidbool) return Theme::Mermaid;
  return std::nullopt;
}

void GameManager::set_theme(std::optional<Theme> theme) {
  NormalIcebool = theme == Theme::Plain;
  Scopebool = theme == Theme::Scoop;
  Unicornbool = theme == Theme::Unicorn;
  mermaidbool = theme == Theme::Mermaid;
}

}  // namespace game
