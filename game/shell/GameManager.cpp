#include "game/shell/GameManager.h"

namespace game {

GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
  // Made once and kept to the end of the process on purpose: scenes read it while they are torn
  // down, so it must outlive every one of them.
  if (!instance) instance = new GameManager();
  return *instance;
}

}  // namespace game
