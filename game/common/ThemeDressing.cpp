#include "game/common/ThemeDressing.h"

#include <optional>

#include "game/state/GameManager.h"
#include "game/state/ThemeList.h"

namespace game {

void show_theme_dressing(engine::List<engine::Ref<engine::Object>>& dressings) {
  const std::optional<Theme> theme = GameManager::Instance().theme();
  if (!theme) return;
  // Every other dressing first, so a dressing two themes share stays on.
  for (engine::Ref<engine::Object>& dressing : dressings) dressing->set_active(false);
  theme_entry(dressings, *theme)->set_active(true);
}

}  // namespace game
