#include "game/common/ThemeDressing.h"

#include "game/state/GameManager.h"

namespace game {

void show_theme_dressing(engine::List<engine::Ref<engine::Object>>& dressings) {
  const std::optional<Theme> theme = GameManager::Instance().theme();
  // The unicorn dressing.
  if (theme == Theme::Unicorn) {
    dressings[0]->set_active(false);
    dressings[1]->set_active(true);
    dressings[2]->set_active(false);
  }
  // Then the scoop dressing.
  if (theme == Theme::Scoop) {
    dressings[0]->set_active(false);
    dressings[1]->set_active(false);
    dressings[2]->set_active(true);
  }
}

}  // namespace game
