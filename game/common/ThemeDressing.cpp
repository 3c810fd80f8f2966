/*
 * Switches a kitchen's three dressings by two theme flags, the scoop flag having the last word.
 */
#include "game/common/ThemeDressing.h"

#include "game/shell/GameManager.h"

namespace game {

void show_theme_dressing(engine::List<engine::Ref<engine::Object>>& dressings) {
  const GameManager& game = GameManager::Instance();
  // The unicorn dressing.
  if (game.Unicornbool) {
    dressings[0]->set_active(false);
    dressings[1]->set_active(true);
    dressings[2]->set_active(false);
  }
  // Then the scoop dressing.
  if (game.Scopebool) {
    dressings[0]->set_active(false);
    // With both flags set, dressing 1 was just switched on above and must go off again.
    dressings[1]->set_active(false);
    dressings[2]->set_active(true);
  }
}

}  // namespace game
